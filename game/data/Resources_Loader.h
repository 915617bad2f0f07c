#pragma once
// Creates the persistent data object "TillcardData" (data manager + DontDestroyResources)
// before the first scene loads.
namespace qm {
class Engine;
}

class Resources_Loader {
public:
    static constexpr const char* kTemplateName = "TillcardData";
    // Instantiates the "TillcardData" template (registering it first if needed).
    static void Execute(qm::Engine& engine);
    // Registers the template with the engine.
    static void registerTemplate(qm::Engine& engine);
};

// The app's one call: registers the template and the start-up hook that runs Execute once,
// before the first scene. Call before Engine::boot.
void registerDataStartup(qm::Engine& engine);
