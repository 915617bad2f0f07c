/*
 * Moves resting boxes aside by a timed poll: update goes through the ItemInBox objects found and
 * KeepClear decides for each whether to push it. Clear is the single test of a spot, used both for
 * where the box lies and for each candidate, with the box taken as a circle on the floor plane. A
 * box that finds no free spot stays put and is tried again at the next look.
 */
#include "game/customers/Walkways.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Shelf_Main.h"

namespace qm {

namespace {
constexpr float kRestSpeed = 0.05f;  // m/s: slower than this, a box lies still
constexpr int kCustomerLayer = 2;    // customers and the player's rig: they step round a box
constexpr float kSearchStep = 0.15f;  // m between the rings of spots tried
constexpr int kRings = 16, kDirections = 16;

// Half the diagonal of the box's floor footprint, in metres.
float footprintRadius(const GameObject& o) {
    const auto* c = o.getComponent<BoxCollider>();
    // Without a collider the box counts as 0.5 m on a side, which gives 0.5 * hypot(0.5, 0.5),
    // about 0.35 m.
    const glm::vec3 s = c ? c->size() * o.transform().lossyScale() : glm::vec3(0.5f);
    return 0.5f * std::hypot(s.x, s.z);
}

glm::vec2 flat(glm::vec3 p) {
    return {p.x, p.z};
}
}  // namespace

bool Walkways::Clear(glm::vec2 at, float radius) const {
    // An empty reference blocks nothing. With the default placeRadius of 0.5, a box of radius 0.35
    // must lie at least 0.85 m from a place.
    auto placeFree = [&](const GameObject* p) {
        return !p || glm::distance(at, flat(p->transform().position())) >= placeRadius + radius;
    };
    for (const Ref<GameObject>& p : places)
        if (!placeFree(p.get())) return false;
    if (ProductManager* pm = ProductManager::Instance())
        for (const Ref<Shelf_Main>& s : pm->shelf_Main)
            if (s && !placeFree(s->waypoint.get())) return false;
    // Here the box counts as a square of half side radius; touching a lane's edge is still clear.
    for (const Lane& l : lanes)
        if (at.x + radius > l.min.x && at.x - radius < l.max.x && at.y + radius > l.min.y &&
            at.y - radius < l.max.y)
            return false;
    return true;
}

bool Walkways::KeepClear(ItemInBox& box) {
    GameObject& o = box.gameObject();
    if (!o.activeInHierarchy() || o.transform().parent() || o.layer == PhysicsPickup::kCarriedLayer) return false;
    auto* body = o.getComponent<Rigidbody>();
    // A box still falling or sliding is left for a later look.
    if (!body || body->isKinematic() || glm::length(body->velocity()) > kRestSpeed) return false;
    const float r = footprintRadius(o);
    const glm::vec3 at = o.transform().position();
    if (Clear(flat(at), r)) return false;
    // The nearest free spot on the floor: rings of growing radius, each tried all round.
    auto& world = engine().service<PhysicsWorld>();
    const LayerMask solids =
        kAllLayers & ~layerBit(kCustomerLayer) & ~layerBit(PhysicsPickup::kCarriedLayer);
    const float lift = r + 0.03f;  // the test sphere clears the floor it lies on
    for (int ring = 1; ring <= kRings; ++ring)
        for (int d = 0; d < kDirections; ++d) {
            // The directions lie 22.5 degrees apart; the rings reach from 0.15 m to 2.4 m.
            const float a = 6.2831853f * float(d) / float(kDirections);
            const glm::vec2 spot = flat(at) + float(ring) * kSearchStep * glm::vec2(std::cos(a), std::sin(a));
            // The extra gap keeps a pushed box off the very limit, where rounding could have it
            // pushed again.
            if (!Clear(spot, r + kGap)) continue;
            const glm::vec3 to{spot.x, at.y, spot.y};
            if (world.checkSphere({to.x, lift, to.z}, r, solids, QueryTriggers::Ignore, &o)) continue;
            o.transform().setPosition(to);
            body->setVelocity(glm::vec3(0));
            body->setAngularVelocity(glm::vec3(0));
            box.Position_Wait();
            ++pushes;
            return true;
        }
    // The search repeats at each look, so the ID is remembered to log a box once.
    if (std::find(stuck_.begin(), stuck_.end(), box.ID) == stuck_.end()) {
        stuck_.push_back(box.ID);
        Log::warning("nav", "box " + std::to_string(box.ID) + " lies in the customers' way with no free spot near");
    }
    return false;
}

void Walkways::update() {
    const double now = engine().time().time;
    if (now < nextCheck_) return;
    nextCheck_ = now + kCheckSeconds;
    for (ItemInBox* b : engine().findObjectsOfType<ItemInBox>()) KeepClear(*b);
}

}  // namespace qm
