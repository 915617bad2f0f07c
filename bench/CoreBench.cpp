// Frame cost of the runtime itself: update lists, routines, the fixed-step loop.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {
class Counter : public qm::Component {
public:
    int ticks = 0;

protected:
    void update() override { ++ticks; }
};

class Waiter : public qm::Component {
protected:
    void start() override { startRoutine(loop()); }

private:
    qm::Routine loop() {
        for (;;) co_await qm::wait(3600.0f);
    }
};
}  // namespace

// One frame with 1,000 active objects x 3 components doing trivial work, plus 1,000 waiting routines.
static void BM_Frame_1000Components(benchmark::State& state) {
    qm::Engine engine;
    engine.registerScene("Bench", [](qm::Scene& scene) {
        for (int i = 0; i < 1000; ++i) {
            qm::GameObject& g = scene.createObject("obj");
            g.addComponent<Counter>();
            g.addComponent<Counter>();
            g.addComponent<Waiter>();
        }
    });
    engine.boot("Bench");
    engine.step(1.0f / 60.0f);
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.counters["routines"] = double(engine.routines().count());
}
BENCHMARK(BM_Frame_1000Components)->Unit(benchmark::kMicrosecond);
