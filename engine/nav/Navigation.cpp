/*
 * Turns the physics world's static colliders into a tiled Detour navigation mesh and walks a crowd
 * of agents over it. A bake lays out the tile grid, builds the tiles on worker threads, then
 * creates the query and the crowd on top; it runs on request or at first use. Each update rebuilds
 * tiles touched by static changes, brings agent transforms and parameters into the crowd, steps
 * it, and copies positions, headings and path state back. An agent's index_ links both sides: its
 * crowd slot, or -1 while it has none.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>
#include <set>
#include <thread>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"

namespace qm {
namespace {

// buildTileData gives this bit to walkable polygons and the query filter demands it, so both must
// use the same value.
constexpr unsigned short kWalkFlag = 1;
constexpr float kQueryExtents[3] = {2.0f, 1.0f, 2.0f};  // m: how far a point may lie off the mesh

// Recast and Detour objects freed by their own functions.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Recast reports through a context; ours logs errors only.
class NavContext : public rcContext {
public:
    NavContext() : rcContext(false) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Log::error("nav", msg);
    }
};

glm::vec3 v3(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// Holds the mesh, the crowd and the registered agents behind the public Navigation class. Methods
// here work on cfg, the copy of the settings the current mesh was baked with.
struct Navigation::Impl {
    Engine& engine;
    // The query and the crowd keep raw pointers to the mesh. Members are destroyed in reverse
    // order, so declaring the mesh first makes it outlive both.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    NavMeshSettings cfg;
    glm::vec3 origin{0};
    // World length of a tile's side, tileSize times cellSize: 48 cells of 0.1 m give 4.8 m. bake
    // recomputes it.
    float tileWorld = 4.8f;
    int tilesX = 0, tilesZ = 0;
    float minY = -1, maxY = 3;
    // bakeFailed is set when a bake finds no static colliders. It stops ensure from trying again,
    // and the warning from repeating, until Navigation::bake clears it.
    bool baked = false, bakeFailed = false;
    // Not owned: agents add themselves in onEnable and take themselves out in onDisable.
    std::vector<NavMeshAgent*> agents;

    explicit Impl(Engine& e) : engine(e) {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }

    // One tile's Recast input: its grid and the static geometry it overlaps, copied out of the
    // physics world so that the tile can be built away from the main thread.
    struct TileInput {
        rcConfig c{};
        NavMeshSettings cfg;
        int tx = 0, tz = 0;
        std::vector<glm::vec3> verts;
        std::vector<int> tris;
    };
    // A built tile (null data: nothing walkable there).
    struct TileOutput {
        unsigned char* data = nullptr;
        int size = 0;
    };

    // Fills the Recast configuration for tile (tx, tz) and copies its geometry. It reads the
    // physics world, so placeTiles calls it on its own thread and only hands the result to a
    // worker.
    TileInput gatherTile(int tx, int tz) {
        TileInput in;
        in.cfg = cfg;
        in.tx = tx;
        in.tz = tz;
        rcConfig& c = in.c;
        c.cs = cfg.cellSize;
        c.ch = cfg.cellHeight;
        c.walkableSlopeAngle = cfg.agentMaxSlope;
        // Metres become voxels, each rounded to the cautious side: clearance and radius up, climb
        // down. With the defaults, 1.8 m gives 18 cells, 0.4 m of climb gives 4, and a 0.35 m
        // radius gives 4 cells (3.5 rounded up).
        c.walkableHeight = int(std::ceil(cfg.agentHeight / c.ch));
        c.walkableClimb = int(std::floor(cfg.agentMaxClimb / c.ch));
        c.walkableRadius = int(std::ceil(cfg.agentRadius / c.cs));
        c.maxEdgeLen = int(12 / c.cs);
        c.maxSimplificationError = 1.3f;
        // Areas count cells. At 0.1 m per cell, isolated patches under 64 cells (0.64 m²) are
        // dropped, and regions under 400 cells (4 m²) are merged into a neighbour where possible.
        c.minRegionArea = 8 * 8;
        c.mergeRegionArea = 20 * 20;
        c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        c.tileSize = cfg.tileSize;
        // The grid reaches past the tile on every side so that walls just outside still erode it
        // and neighbouring tiles agree along their seam. With the defaults the border is 4 + 3 = 7
        // cells, which makes the grid 48 + 14 = 62 cells wide.
        c.borderSize = c.walkableRadius + 3;
        c.width = c.tileSize + c.borderSize * 2;
        c.height = c.tileSize + c.borderSize * 2;
        c.detailSampleDist = 6 * c.cs;
        c.detailSampleMaxError = c.ch;
        // The box covers the tile plus its border in x and z, and the full height of the baked
        // world in y, because there is a single layer of tiles.
        c.bmin[0] = origin.x + float(tx) * tileWorld - float(c.borderSize) * c.cs;
        c.bmin[1] = minY;
        c.bmin[2] = origin.z + float(tz) * tileWorld - float(c.borderSize) * c.cs;
        c.bmax[0] = origin.x + float(tx + 1) * tileWorld + float(c.borderSize) * c.cs;
        c.bmax[1] = maxY;
        c.bmax[2] = origin.z + float(tz + 1) * tileWorld + float(c.borderSize) * c.cs;

        Bounds area{{c.bmin[0], c.bmin[1], c.bmin[2]}, {c.bmax[0], c.bmax[1], c.bmax[2]}};
        engine.service<PhysicsWorld>().staticGeometry(cfg.bakeLayers, area, in.verts, in.tris);
        return in;
    }

    // The Recast pipeline on one tile's input; touches nothing shared, so it runs on any thread.
    static TileOutput buildTile(TileInput in) {
        TileOutput out;
        out.data = buildTileData(in, out.size);
        return out;
    }

    // Runs the stages in the order Recast needs, each reading the previous one's result. Returns a
    // buffer the caller must pass on or release with dtFree, with its length in size; null means a
    // stage failed or nothing is walkable. The smart pointers free the intermediate objects on
    // every early return.
    static unsigned char* buildTileData(TileInput& in, int& size) {
        NavContext ctx;
        rcConfig& c = in.c;
        const NavMeshSettings& cfg = in.cfg;
        const int tx = in.tx, tz = in.tz;
        std::vector<glm::vec3>& verts = in.verts;
        std::vector<int>& tris = in.tris;
        if (tris.empty()) return nullptr;
        int nv = int(verts.size()), nt = int(tris.size() / 3);
        // A glm::vec3 is three packed floats, so the vertex array can be handed over as a plain
        // float array. The check for empty triangles comes first because verts[0] needs an
        // element.
        const float* vp = &verts[0].x;

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
        // Zero is Recast's null area, so a triangle counts as unwalkable until the next call marks
        // it as gentle enough in slope.
        std::vector<unsigned char> areas(size_t(nt), 0);
        rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, vp, nv, tris.data(), nt, areas.data());
        if (!rcRasterizeTriangles(&ctx, vp, nv, tris.data(), areas.data(), nt, *solid, c.walkableClimb))
            return nullptr;
        // These filters work on the solid spans and must run before the compact heightfield is
        // built from them. The first lets agents step over low obstacles within the climb limit,
        // the second removes spans beside a drop, the third those without enough headroom.
        rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
        if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return nullptr;
        // The compact heightfield no longer needs the solid one, so its memory goes back before
        // the heavier stages; several tiles are built at the same time.
        solid.reset();
        // Pulls the walkable area back by the agent radius. Afterwards an agent can be treated as
        // a point: wherever its centre is on the mesh, its body clears the walls.
        if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return nullptr;
        // The region step below grows its regions from this distance field, so the order is fixed.
        if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
        if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return nullptr;

        std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
        if (!rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) return nullptr;
        if (cset->nconts == 0) return nullptr;
        std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
        if (!rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh)) return nullptr;
        std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
        if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh))
            return nullptr;
        if (pmesh->npolys == 0) return nullptr;
        // Polygons outside the walkable area get no flag, which makes them invisible to every
        // lookup through the filter.
        for (int i = 0; i < pmesh->npolys; ++i)
            pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

        dtNavMeshCreateParams p{};
        p.verts = pmesh->verts;
        p.vertCount = pmesh->nverts;
        p.polys = pmesh->polys;
        p.polyAreas = pmesh->areas;
        p.polyFlags = pmesh->flags;
        p.polyCount = pmesh->npolys;
        p.nvp = pmesh->nvp;
        p.detailMeshes = dmesh->meshes;
        p.detailVerts = dmesh->verts;
        p.detailVertsCount = dmesh->nverts;
        p.detailTris = dmesh->tris;
        p.detailTriCount = dmesh->ntris;
        // These are in metres, unlike the voxel counts of the same names in rcConfig.
        p.walkableHeight = cfg.agentHeight;
        p.walkableRadius = cfg.agentRadius;
        p.walkableClimb = cfg.agentMaxClimb;
        p.tileX = tx;
        p.tileY = tz;
        p.tileLayer = 0;
        // Recast has already taken the border off these bounds, so the tile covers exactly its own
        // square of the grid.
        std::memcpy(p.bmin, pmesh->bmin, sizeof(p.bmin));
        std::memcpy(p.bmax, pmesh->bmax, sizeof(p.bmax));
        p.cs = c.cs;
        p.ch = c.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
        return data;
    }

    // Replaces one tile of the live mesh. The old tile must go first, since a grid position holds
    // one tile per layer; with null data the position simply stays empty.
    void swapIn(int tx, int tz, const TileOutput& built) {
        if (dtTileRef old = mesh->getTileRefAt(tx, tz, 0)) mesh->removeTile(old, nullptr, nullptr);
        if (!built.data) return;
        // With DT_TILE_FREE_DATA the mesh owns the buffer once addTile succeeds and frees it on
        // removal. When addTile fails the buffer is still ours to free.
        if (dtStatusFailed(mesh->addTile(built.data, built.size, DT_TILE_FREE_DATA, 0, nullptr)))
            dtFree(built.data);
    }

    // Builds the tiles side by side on worker threads, a few at a time, from geometry copied here,
    // and swaps them in in the order given, so the mesh is the same as one tile after the other;
    // the frame waits for the slowest tile of a batch, not for their sum. Returns how many.
    int placeTiles(const std::vector<glm::ivec2>& tiles) {
        // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into
        // 2. With 8 workers, 20 tiles go in batches of 8, 8 and 4.
        const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8);
        for (size_t first = 0; first < tiles.size(); first += workers) {
            const size_t last = std::min(first + workers, tiles.size());
            std::vector<std::future<TileOutput>> built;
            // The gatherTile argument is evaluated here, before the task starts, so only buildTile
            // runs on the worker. All mesh changes happen in the loop below, on the calling
            // thread.
            for (size_t i = first; i < last; ++i)
                built.push_back(
                    std::async(std::launch::async, buildTile, gatherTile(tiles[i].x, tiles[i].y)));
            for (size_t i = first; i < last; ++i) swapIn(tiles[i].x, tiles[i].y, built[i - first].get());
        }
        return int(tiles.size());
    }

    // Lays the grid, builds every tile and starts a fresh query and crowd. Agents already
    // registered join the new crowd and ask again for their destinations.
    bool bake() {
        PhysicsWorld& physics = engine.service<PhysicsWorld>();
        physics.takeStaticChanges();  // everything there now goes into this bake
        Bounds b = physics.staticBounds(cfg.bakeLayers);
        if (!b.valid()) {
            if (!bakeFailed) Log::warning("nav", "nothing to bake: no static colliders");
            bakeFailed = true;
            return false;
        }
        tileWorld = float(cfg.tileSize) * cfg.cellSize;
        // The margin widens the grid in x and z only. Its lowest corner is the origin from which
        // tile indices count, so gatherTile, rebuild and the Detour parameters all have to use
        // this same value.
        origin = b.min - glm::vec3(cfg.margin, 0, cfg.margin);
        glm::vec3 extent = b.max + glm::vec3(cfg.margin, 0, cfg.margin) - origin;
        tilesX = std::max(1, int(std::ceil(extent.x / tileWorld)));
        tilesZ = std::max(1, int(std::ceil(extent.z / tileWorld)));
        // Leaves a metre below the lowest collider and, above the highest, room for an agent to
        // stand on top of it.
        minY = b.min.y - 1;
        maxY = b.max.y + cfg.agentHeight + 1;

        dtNavMeshParams params{};
        params.orig[0] = origin.x;
        params.orig[1] = origin.y;
        params.orig[2] = origin.z;
        params.tileWidth = tileWorld;
        params.tileHeight = tileWorld;
        // Detour packs the tile and polygon indices into one reference, and this splits 22 bits
        // between them. A grid of 5 by 4 tiles needs 20 slots, rounded up to 32: 5 bits for tiles,
        // leaving 17, or 131072 polygons per tile. The cap of 14 keeps at least 8 bits for
        // polygons.
        int tileBits = std::min(int(dtIlog2(dtNextPow2(unsigned(tilesX * tilesZ)))), 14);
        params.maxTiles = 1 << tileBits;
        params.maxPolys = 1 << (22 - tileBits);
        mesh.reset(dtAllocNavMesh());
        if (dtStatusFailed(mesh->init(&params))) {
            Log::error("nav", "navigation mesh init failed");
            mesh.reset();
            return false;
        }
        std::vector<glm::ivec2> tiles;
        for (int z = 0; z < tilesZ; ++z)
            for (int x = 0; x < tilesX; ++x) tiles.push_back({x, z});
        placeTiles(tiles);
        query.reset(dtAllocNavMeshQuery());
        query->init(mesh.get(), 2048);
        crowd.reset(dtAllocCrowd());
        // The second argument is the largest agent radius the crowd plans for. With the default
        // 0.35 m, twice the radius is 0.7, so the floor of 1 m applies.
        crowd->init(cfg.maxAgents, std::max(cfg.agentRadius * 2, 1.0f), mesh.get());
        // Must be set before the joins below, because join does nothing while baked is false.
        baked = true;
        // The old slots belonged to the previous crowd. Without this reset, join would take the
        // agents for seated and skip them.
        for (NavMeshAgent* a : agents) a->index_ = -1;
        for (NavMeshAgent* a : agents) join(*a);
        return true;
    }

    // Bakes on first need. Returns whether there is a mesh to work with.
    bool ensure() {
        if (!baked && !bakeFailed) bake();
        return baked;
    }

    // Rebuilds the tiles whose build could be affected by the given area and returns how many were
    // handled, including those that come out empty; 0 before the first bake.
    int rebuild(const Bounds& area) {
        if (!baked) return 0;
        float pad = cfg.agentRadius + 3 * cfg.cellSize;  // a tile's border reaches this far
        // With the defaults the pad is 0.65 m. An area from x = 5 to 6 with the origin at 0 gives
        // floor(4.35 / 4.8) = 0 and floor(6.65 / 4.8) = 1, so tile 0 is rebuilt too, although the
        // area lies wholly inside tile 1.
        int x0 = int(std::floor((area.min.x - pad - origin.x) / tileWorld));
        int x1 = int(std::floor((area.max.x + pad - origin.x) / tileWorld));
        int z0 = int(std::floor((area.min.z - pad - origin.z) / tileWorld));
        int z1 = int(std::floor((area.max.z + pad - origin.z) / tileWorld));
        std::vector<glm::ivec2> tiles;
        // Clamping to the grid leaves out whatever lies beyond the baked extent; an area wholly
        // outside yields no tiles.
        for (int z = std::max(z0, 0); z <= std::min(z1, tilesZ - 1); ++z)
            for (int x = std::max(x0, 0); x <= std::min(x1, tilesX - 1); ++x) tiles.push_back({x, z});
        return placeTiles(tiles);
    }

    dtCrowdAgentParams paramsOf(const NavMeshAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = a.radius;
        p.height = a.height;
        p.maxAcceleration = a.acceleration;
        p.maxSpeed = a.speed;
        // Both ranges scale with the radius: at 0.35 m, neighbours and edges count within 4.2 m
        // and paths are straightened over 10.5 m.
        p.collisionQueryRange = a.radius * 12;
        p.pathOptimizationRange = a.radius * 30;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        (a.obstacleAvoidance ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
        p.obstacleAvoidanceType = (unsigned char)std::clamp(cfg.avoidanceQuality, 0, 3);
        // No separation: Detour spreads it over the whole collision query range, so a standing
        // agent would push a walker metres off a stop beside it (a queue slot, a seat). Avoidance
        // and the crowd's overlap resolution keep agents apart.
        p.separationWeight = 0;
        return p;
    }

    // Gives the agent a crowd slot at its transform's position. Does nothing without a mesh or
    // when it already has one. On failure index_ stays -1, and update tries again on its next run.
    void join(NavMeshAgent& a) {
        if (!baked || a.index_ >= 0) return;
        glm::vec3 pos = a.transform().position();
        dtCrowdAgentParams p = paramsOf(a);
        a.index_ = crowd->addAgent(&pos.x, &p);
        if (a.index_ < 0) {
            Log::warning("nav", "'" + a.gameObject().name + "' could not join the crowd (full?)");
            return;
        }
        const dtCrowdAgent* ag = crowd->getAgent(a.index_);
        // The crowd hands out a slot even when no walkable polygon is near. It is given back so
        // that index_ >= 0 keeps meaning "on the mesh".
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
            crowd->removeAgent(a.index_);
            a.index_ = -1;
            Log::warning("nav", "'" + a.gameObject().name + "' is not on the navigation mesh");
            return;
        }
        a.lastPosition_ = v3(ag->npos);
        a.paramSpeed_ = a.speed;
        a.paramAccel_ = a.acceleration;
        a.paramRadius_ = a.radius;
        a.paramAvoid_ = a.obstacleAvoidance;
        // Re-seating loses the crowd's target, so an agent that had a path asks for it again.
        // index_ is already valid here, so requestMove does not call join a second time.
        if (a.hasPath_) requestMove(a, a.destination_);
    }

    // Re-seats the crowd agent at the transform now (not at the next update), so the same frame's
    // path queries, remaining distance and velocity start from the new place; the destination stays.
    bool warp(NavMeshAgent& a) {
        // Without a mesh there is nothing to re-seat; the agent will join from its transform
        // later.
        if (!baked) return true;
        if (a.index_ >= 0) {
            crowd->removeAgent(a.index_);
            a.index_ = -1;
        }
        join(a);
        return a.index_ >= 0;
    }

    // Snaps the target to the mesh and hands it to the crowd, baking and joining first if needed.
    // The path itself is worked out during later crowd updates.
    bool requestMove(NavMeshAgent& a, glm::vec3 target) {
        if (!ensure()) return false;
        if (a.index_ < 0) join(a);
        if (a.index_ < 0) return false;
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&target.x, kQueryExtents, &filter, &ref, nearest);
        // No walkable polygon within 2 m sideways and 1 m up or down: the former path is dropped
        // as well, so the agent does not go on to its old destination.
        if (!ref) {
            a.hasPath_ = false;
            a.moving_ = false;
            a.status_ = PathStatus::Invalid;
            crowd->resetMoveTarget(a.index_);
            return false;
        }
        a.destination_ = v3(nearest);
        // update compares this polygon with the end of the path found, to tell a complete path
        // from a partial one.
        a.targetRef_ = ref;
        a.hasPath_ = true;
        a.moving_ = true;
        // Keeps the path reading as pending until the next update, so remaining returns infinity
        // and a caller asking in the same frame cannot mistake the start for an arrival.
        a.requested_ = true;
        a.status_ = PathStatus::Complete;
        crowd->requestMoveTarget(a.index_, ref, nearest);
        return true;
    }

    bool pending(const NavMeshAgent& a) const {
        if (a.index_ < 0 || !crowd) return false;
        if (a.requested_) return true;
        unsigned char s = crowd->getAgent(a.index_)->targetState;
        return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
               s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }

    float remaining(const NavMeshAgent& a) const {
        if (!a.hasPath_ || a.index_ < 0) return 0;
        if (pending(a)) return std::numeric_limits<float>::infinity();
        const dtCrowdAgent* ag = const_cast<dtCrowd*>(crowd.get())->getAgent(a.index_);
        glm::vec3 at = v3(ag->npos);
        // Once stopped, or with no corners to steer by, the straight line is the distance. update
        // uses it to measure how far a standing agent has been pushed.
        if (!a.moving_ || ag->ncorners == 0) return glm::length(a.destination_ - at);
        // Through the steering corners; past the last one (not yet in sight, or the end of a partial
        // path) the rest is taken as straight.
        float d = 0;
        // From (0,0,0) over corners (3,0,0) and (3,0,4) to a destination at (3,0,6), the sum is 3
        // + 4 + 2 = 9 m.
        glm::vec3 prev = at;
        for (int i = 0; i < ag->ncorners; ++i) {
            glm::vec3 c = v3(&ag->cornerVerts[i * 3]);
            d += glm::length(c - prev);
            prev = c;
        }
        d += glm::length(a.destination_ - prev);
        return d;
    }

    void update(float dt) {
        // With no agents registered nothing is baked here, so a scene without them does not pay
        // for a mesh.
        if (!agents.empty()) ensure();
        if (!baked) return;
        // Furniture placed, moved or removed: rebuild the tiles it touches.
        std::vector<StaticChange> changes = engine.service<PhysicsWorld>().takeStaticChanges();
        bool any = false;
        Bounds dirty{glm::vec3(1), glm::vec3(-1)};
        for (const StaticChange& c : changes) {
            if (!inMask(cfg.bakeLayers, c.layer)) continue;
            // All changes merge into one box, so two pieces moved at opposite ends of a room also
            // rebuild the tiles between them. The starting box is never read, because any is false
            // for the first change.
            dirty = any ? dirty.merged(c.bounds) : c.bounds;
            any = true;
        }
        double rebuiltMs = -1;
        if (any) {
            auto t0 = std::chrono::steady_clock::now();
            rebuild(dirty);
            rebuiltMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }

        // Everything agents changed since the last frame goes into the crowd before it steps:
        // missing slots, moved transforms, then parameters.
        for (NavMeshAgent* a : agents) {
            if (a->index_ < 0) {
                join(*a);
                if (a->index_ < 0) continue;
            }
            glm::vec3 pos = a->transform().position();
            if (glm::length(pos - a->lastPosition_) > 1e-4f) {
                // Moved by code: warp, keeping the destination.
                crowd->removeAgent(a->index_);
                a->index_ = -1;
                join(*a);
                if (a->index_ < 0) continue;
            }
            // The param fields remember what the crowd was last given, so unchanged agents skip
            // the call.
            if (a->speed != a->paramSpeed_ || a->acceleration != a->paramAccel_ ||
                a->radius != a->paramRadius_ || a->obstacleAvoidance != a->paramAvoid_) {
                dtCrowdAgentParams p = paramsOf(*a);
                crowd->updateAgentParameters(a->index_, &p);
                a->paramSpeed_ = a->speed;
                a->paramAccel_ = a->acceleration;
                a->paramRadius_ = a->radius;
                a->paramAvoid_ = a->obstacleAvoidance;
            }
        }
        if (dt > 0) crowd->update(dt, nullptr);

        for (NavMeshAgent* a : agents) {
            if (a->index_ < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(a->index_);
            // Cleared before the pending checks below, so they now go by the crowd's own target
            // state.
            a->requested_ = false;
            // Read from the corridor, not the steering corners: standing at the end of a cut-off
            // way there are no corners left, and the path must still read partial.
            if (a->moving_ && !pending(*a) && ag->corridor.getPathCount() > 0) {
                dtPolyRef last = ag->corridor.getLastPoly();
                a->status_ = last == a->targetRef_ ? PathStatus::Complete : PathStatus::Partial;
            }
            // Stopping and restarting use different thresholds so that an agent does not flicker
            // between them. With a stoppingDistance of 0.5 it brakes at 0.501 m and walks back
            // only beyond 0.75 m. hasPath_ stays set, which is what allows the walk back.
            if (a->moving_ && !pending(*a) && remaining(*a) <= a->stoppingDistance + 1e-3f) {
                crowd->resetMoveTarget(a->index_);  // brake: the crowd lets the velocity fall to zero
                a->moving_ = false;
            } else if (!a->moving_ && a->hasPath_ && a->status_ == PathStatus::Complete &&
                       glm::length(a->destination_ - v3(ag->npos)) > a->stoppingDistance + 0.25f) {
                requestMove(*a, a->destination_);  // pushed away from its stop: walk back
            }
            glm::vec3 p = v3(ag->npos);
            Transform& t = a->transform();
            t.setPosition(p);
            // Read back from the transform rather than taken from p, so that rounding inside the
            // transform is not mistaken for a move by code next frame.
            a->lastPosition_ = t.position();
            glm::vec3 v = v3(ag->vel);
            v.y = 0;
            // Below 0.1 m/s the direction is too unsteady to turn towards, so the agent keeps its
            // heading.
            if (a->updateRotation && glm::length(v) > 0.1f && dt > 0) {
                float want = glm::degrees(std::atan2(v.x, v.z));
                float have = t.eulerAngles().y;
                // Takes the shorter way round. Wanting 170 from -170 is a difference of 340, which
                // becomes -20; at 120 degrees/s and a 0.016 s frame the step is -1.92.
                float diff = std::remainder(want - have, 360.0f);
                float step = std::clamp(diff, -a->angularSpeed * dt, a->angularSpeed * dt);
                t.setEulerAngles({0, have + step, 0});
            }
        }
        if (rebuiltMs >= 0) lastRebuild = rebuiltMs;
    }
    // Milliseconds of the last rebuild made by update, handed to Navigation::update, which resets
    // it; negative means none since.
    double lastRebuild = -1;
};

Navigation::Navigation(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
}
// Agents may outlive the service. Clearing nav_ keeps their onDisable and queries from calling
// into a destroyed object.
Navigation::~Navigation() {
    for (NavMeshAgent* a : impl_->agents) {
        a->nav_ = nullptr;
        a->index_ = -1;
    }
}

// Takes over the current settings and allows a new attempt after one that found nothing to bake.
bool Navigation::bake() {
    impl_->cfg = settings;
    impl_->bakeFailed = false;
    auto t0 = std::chrono::steady_clock::now();
    bool ok = impl_->bake();
    lastRebuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return ok;
}
bool Navigation::isBaked() const {
    return impl_->baked;
}

int Navigation::rebuild(const Bounds& area) {
    auto t0 = std::chrono::steady_clock::now();
    int n = impl_->rebuild(area);
    lastRebuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return n;
}

int Navigation::tileCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh* m = impl_->mesh.get();
    // getMaxTiles counts slots, not tiles. A slot without a header is empty, as it is where
    // nothing is walkable.
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}
int Navigation::polygonCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh* m = impl_->mesh.get();
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

// The range applies sideways only; vertically the search always reaches 1 m. May bake on first use
// although the method is const, hence the cast.
std::optional<glm::vec3> Navigation::samplePosition(glm::vec3 p, float range) const {
    if (!const_cast<Impl&>(*impl_).ensure()) return std::nullopt;
    float ext[3] = {range, 1.0f, range};
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&p.x, ext, &impl_->filter, &ref, nearest);
    if (!ref) return std::nullopt;
    return v3(nearest);
}

// Returns the corner points from start to end, both snapped to the mesh, or nothing when either
// has no walkable point near it. complete may be null and becomes true only if the path reaches
// the target's polygon.
std::vector<glm::vec3> Navigation::findPath(glm::vec3 from, glm::vec3 to, bool* complete) const {
    std::vector<glm::vec3> out;
    if (complete) *complete = false;
    Impl& w = const_cast<Impl&>(*impl_);
    if (!w.ensure()) return out;
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    w.query->findNearestPoly(&from.x, kQueryExtents, &w.filter, &a, pa);
    w.query->findNearestPoly(&to.x, kQueryExtents, &w.filter, &b, pb);
    if (!a || !b) return out;
    dtPolyRef path[256];
    int n = 0;
    w.query->findPath(a, b, pa, pb, &w.filter, path, &n, 256);
    if (n == 0) return out;
    float end[3];
    std::memcpy(end, pb, sizeof(end));
    // When the target cannot be reached, Detour's path ends at the polygon it found closest to it.
    // The end then moves to the point of that polygon nearest the target, giving a partial path.
    if (path[n - 1] != b)
        w.query->closestPointOnPoly(path[n - 1], pb, end, nullptr);
    else if (complete)
        *complete = true;
    float straight[256 * 3];
    int ns = 0;
    w.query->findStraightPath(pa, end, path, n, straight, nullptr, nullptr, &ns, 256);
    for (int i = 0; i < ns; ++i) out.push_back(v3(&straight[i * 3]));
    return out;
}

void Navigation::update(float dt) {
    impl_->cfg.maxAgents = impl_->baked ? impl_->cfg.maxAgents : settings.maxAgents;
    // Settings are followed until the first bake. After that cfg stays as baked, since tile size
    // and agent dimensions must match the existing mesh; changes take effect at the next bake.
    if (!impl_->baked) impl_->cfg = settings;
    impl_->update(dt);
    if (impl_->lastRebuild >= 0) {
        lastRebuildMs_ = impl_->lastRebuild;
        impl_->lastRebuild = -1;
    }
}

void Navigation::addAgent(NavMeshAgent& a) {
    // Adding an agent twice is harmless: a second entry would have it processed twice per update.
    if (std::find(impl_->agents.begin(), impl_->agents.end(), &a) == impl_->agents.end())
        impl_->agents.push_back(&a);
    a.nav_ = this;
    // Before the first bake the agent only waits in the list; the bake then seats it.
    if (impl_->baked) impl_->join(a);
}
void Navigation::removeAgent(NavMeshAgent& a) {
    if (a.index_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.index_);
    a.index_ = -1;
    std::erase(impl_->agents, &a);
}
bool Navigation::requestMove(NavMeshAgent& a, glm::vec3 target) {
    // The call below may trigger the first bake, so the settings have to be in place before it.
    if (!impl_->baked) impl_->cfg = settings;
    return impl_->requestMove(a, target);
}
bool Navigation::warpAgent(NavMeshAgent& a) {
    return impl_->warp(a);
}
// Clears only the crowd's target; resetPath clears the agent's own flags.
void Navigation::stopAgent(NavMeshAgent& a) {
    if (a.index_ >= 0) impl_->crowd->resetMoveTarget(a.index_);
}
float Navigation::remainingDistance(const NavMeshAgent& a) const {
    return impl_->remaining(a);
}
glm::vec3 Navigation::agentVelocity(const NavMeshAgent& a) const {
    if (a.index_ < 0 || !impl_->crowd) return glm::vec3(0);
    glm::vec3 v = v3(impl_->crowd->getAgent(a.index_)->vel);
    // A standing agent reads exactly zero; avoidance sampling leaves crumbs below 1 mm/s.
    return glm::length(v) < 1e-3f ? glm::vec3(0) : v;
}
bool Navigation::agentPending(const NavMeshAgent& a) const {
    return impl_->pending(a);
}

// NavMeshAgent -----------------------------------------------------------------------------------

void NavMeshAgent::onEnable() {
    // Must come before addAgent, which may join the crowd at once: a path left set would send the
    // agent off to its old destination.
    hasPath_ = false;
    moving_ = false;
    status_ = PathStatus::Complete;
    engine().service<Navigation>().addAgent(*this);
}
void NavMeshAgent::onDisable() {
    if (nav_) nav_->removeAgent(*this);
    nav_ = nullptr;
    hasPath_ = moving_ = requested_ = false;
    status_ = PathStatus::Complete;
}

bool NavMeshAgent::setDestination(glm::vec3 target) {
    if (!nav_) {
        Log::warning("nav", "setDestination on inactive agent '" + gameObject().name + "'");
        return false;
    }
    return nav_->requestMove(*this, target);
}
void NavMeshAgent::resetPath() {
    if (nav_) nav_->stopAgent(*this);
    // Unlike an arrival, this also drops hasPath_, so update will not walk the agent back if it is
    // pushed.
    hasPath_ = moving_ = requested_ = false;
    status_ = PathStatus::Complete;
}
bool NavMeshAgent::warp(glm::vec3 position) {
    // The transform goes first because warpAgent re-seats the agent from it. A disabled agent is
    // just moved.
    transform().setPosition(position);
    return nav_ ? nav_->warpAgent(*this) : true;
}
bool NavMeshAgent::pathPending() const {
    return nav_ && nav_->agentPending(*this);
}
float NavMeshAgent::remainingDistance() const {
    return nav_ ? nav_->remainingDistance(*this) : 0.0f;
}
glm::vec3 NavMeshAgent::velocity() const {
    return nav_ ? nav_->agentVelocity(*this) : glm::vec3(0);
}

}  // namespace qm
