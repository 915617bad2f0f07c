// Frame cost of the simulation services in a shop-sized world, and the navigation rebuild when
// one shelf is placed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerEvents.h"
#include "engine/tween/Tweens.h"

namespace {

// Walks between fixed points of the shop, taking the next one on arrival.
class Wanderer : public qm::Component {
public:
    std::vector<glm::vec3>* points = nullptr;
    int next = 0;

protected:
    void update() override {
        auto* a = gameObject().getComponent<qm::NavMeshAgent>();
        bool arrived = !a->pathPending() && a->remainingDistance() <= a->stoppingDistance &&
                       (!a->hasPath() || a->velocity() == glm::vec3(0)) &&
                       a->pathStatus() == qm::PathStatus::Complete;
        if (arrived) {
            a->setDestination((*points)[size_t(next)]);
            next = (next + 7) % int(points->size());
        }
    }
};

// A 24 x 24 m shop: floor, walls, 10 shelf rows of 18 colliders each plus counters and tables
// (200 static colliders in all), optional agents, boxes, triggers and tweens.
struct ShopWorld {
    qm::Engine engine;
    std::vector<glm::vec3> points;
    std::vector<qm::GameObject*> shelves;

    qm::GameObject& box(glm::vec3 pos, glm::vec3 size) {
        qm::GameObject& o = engine.createObject("Static");
        o.transform().localPosition = pos;
        o.addComponent<qm::BoxCollider>().setSize(size);
        return o;
    }

    explicit ShopWorld(int agents, int boxes, int tweens) {
        int statics = 0;
        box({0, -0.5f, 0}, {24, 1, 24});
        box({0, 1.5f, 12}, {24, 3, 0.2f});
        box({0, 1.5f, -12}, {24, 3, 0.2f});
        box({12, 1.5f, 0}, {0.2f, 3, 24});
        box({-12, 1.5f, 0}, {0.2f, 3, 24});
        statics += 5;
        // Shelf rows along x, each of 6 uprights and 12 boards.
        for (int row = 0; row < 10 && statics + 18 <= 200; ++row) {
            float z = -9 + float(row % 5) * 4.5f;
            float x0 = row < 5 ? -8.0f : 2.0f;
            for (int u = 0; u < 6; ++u) box({x0 + float(u) * 1.2f, 1, z}, {0.1f, 2, 0.6f});
            for (int b = 0; b < 12; ++b)
                box({x0 + 3, 0.2f + float(b % 4) * 0.5f, z + (b < 8 ? 0.0f : 0.0f)}, {6, 0.05f, 0.6f});
            statics += 18;
        }
        while (statics < 200) {  // counters, tables, bins
            float a = float(statics) * 0.7f;
            box({10.5f * std::cos(a), 0.4f, 10.5f * std::sin(a)}, {0.5f, 0.8f, 0.5f});
            ++statics;
        }
        for (int i = 0; i < 24; ++i) {
            float z = -10.8f + float(i % 6) * 4.5f;
            points.push_back(
                {i < 12 ? -9.0f + float(i % 3) * 8 : 9.0f - float(i % 3) * 8, 0, std::min(z, 10.0f)});
        }

        auto& tw = engine.service<qm::Tweens>();
        for (int i = 0; i < 4; ++i) {  // entrance, counter, exit, a table seat
            qm::GameObject& t = box({-10.0f + float(i) * 6.5f, 1, 10.5f}, {2, 2, 1.5f});
            t.getComponent<qm::BoxCollider>()->setIsTrigger(true);
            t.addComponent<qm::TriggerEvents>().TriggerTags = {"Customer"};
        }
        for (int i = 0; i < boxes; ++i) {
            qm::GameObject& b = engine.createObject("Box");
            b.transform().localPosition = {-10.0f + float(i % 10) * 0.6f, 0.15f + float(i / 10) * 0.31f,
                                           -11.0f};
            b.addComponent<qm::BoxCollider>().setSize({0.5f, 0.3f, 0.4f});
            b.addComponent<qm::Rigidbody>().mass = 2;
        }
        for (int i = 0; i < agents; ++i) {
            qm::GameObject& c = engine.createObject("Customer");
            c.tag = "Customer";
            c.transform().localPosition = points[size_t(i % int(points.size()))];
            auto& cap = c.addComponent<qm::CapsuleCollider>();
            cap.setRadius(0.3f);
            cap.setHeight(1.8f);
            cap.setCenter({0, 0.9f, 0});
            c.addComponent<qm::Rigidbody>().setIsKinematic(true);
            auto& agent = c.addComponent<qm::NavMeshAgent>();
            agent.speed = 2;
            agent.stoppingDistance = 0.5f;
            auto& w = c.addComponent<Wanderer>();
            w.points = &points;
            w.next = (i * 5 + 3) % int(points.size());
        }
        for (int i = 0; i < tweens; ++i) {
            qm::GameObject& card = engine.createObject("Card");
            tw.scaleTo(card.transform(), 0.15f, 0.25f + 0.01f * float(i))
                .setLoops(-1, qm::LoopType::Yoyo)
                .setEase(qm::Ease::OutBack);
        }
        engine.service<qm::Navigation>().bake();
    }
};

}  // namespace

// One 1/60 s frame: physics steps (5 steps every 6 frames), triggers, crowd update, 30 tweens.
static void BM_SimStep_30Agents50Boxes(benchmark::State& state) {
    ShopWorld w(30, 50, 30);
    for (int i = 0; i < 120; ++i) w.engine.step(1.0f / 60);  // boxes settle, agents get going
    for (auto _ : state) w.engine.step(1.0f / 60);
    state.counters["bodies"] = double(w.engine.service<qm::PhysicsWorld>().bodyCount());
    int walking = 0;  // proof that the crowd is busy, not idle
    for (auto* a : w.engine.findObjectsOfType<qm::NavMeshAgent>()) walking += a->velocity() != glm::vec3(0);
    state.counters["walking"] = walking;
}
BENCHMARK(BM_SimStep_30Agents50Boxes)->Unit(benchmark::kMicrosecond);

// Placing one shelf (a 3 x 2 x 0.6 m static collider) and letting the navigation rebuild the
// tiles it touches; the next iteration takes it away again (also a rebuild).
static void BM_NavMeshRebuild_OneShelf(benchmark::State& state) {
    ShopWorld w(0, 0, 0);
    auto& nav = w.engine.service<qm::Navigation>();
    qm::GameObject& shelf = w.box({0, 1, 3}, {3, 2, 0.6f});
    nav.update(0);
    bool on = true;
    double ms = 0;
    int n = 0;
    for (auto _ : state) {
        on = !on;
        shelf.getComponent<qm::BoxCollider>()->setEnabled(on);
        if (on) w.engine.service<qm::PhysicsWorld>().sync();
        nav.update(0);
        ms += nav.lastRebuildMilliseconds();
        ++n;
    }
    state.counters["tiles"] = double(nav.tileCount());
    state.counters["rebuild_ms"] = n ? ms / n : 0;
}
BENCHMARK(BM_NavMeshRebuild_OneShelf)->Unit(benchmark::kMillisecond);

// The whole shop baked from scratch, for comparison with the tile rebuild.
static void BM_NavMeshFullBake(benchmark::State& state) {
    ShopWorld w(0, 0, 0);
    auto& nav = w.engine.service<qm::Navigation>();
    for (auto _ : state) nav.bake();
    state.counters["tiles"] = double(nav.tileCount());
    state.counters["polys"] = double(nav.polygonCount());
}
BENCHMARK(BM_NavMeshFullBake)->Unit(benchmark::kMillisecond);
