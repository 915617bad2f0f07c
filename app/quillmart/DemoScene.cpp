#include "app/quillmart/DemoScene.h"

#include "engine/core/Log.h"

namespace {
// Turns its object and says hello every few game seconds.
class Spinner : public qm::Component {
protected:
    void start() override { startRoutine(greet()); }
    void update() override {
        float dt = engine().time().deltaTime;
        transform().localRotation = glm::angleAxis(dt, glm::vec3(0, 1, 0)) * transform().localRotation;
    }

private:
    qm::Routine greet() {
        for (;;) {
            co_await qm::wait(5.0f);
            qm::Log::info("demo", gameObject().name + " still spinning");
        }
    }
};
}  // namespace

void registerDemoScene(qm::Engine& engine) {
    engine.registerScene(kDemoSceneName, [](qm::Scene& scene) {
        for (int i = 0; i < 3; ++i) {
            qm::GameObject& g = scene.createObject("Cube " + std::to_string(i));
            g.transform().localPosition = {float(i) * 2.0f, 0.5f, 0.0f};
            g.addComponent<Spinner>();
        }
    });
}
