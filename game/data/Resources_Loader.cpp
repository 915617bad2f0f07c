/*
 * Registers a template that builds the data object, then instantiates it from a start-up hook. The
 * DataManager is given the address of the shared default data.
 */
#include "game/data/Resources_Loader.h"

#include "engine/core/Engine.h"
#include "game/data/DataManager.h"
#include "game/data/DefaultData.h"
#include "game/data/DontDestroyResources.h"

void Resources_Loader::registerTemplate(qm::Engine& engine) {
    engine.registerTemplate({kTemplateName, [](qm::GameObject& g) {
                                 g.addComponent<DataManager>().m_DefaultData = &DefaultData::shared();
                                 g.addComponent<DontDestroyResources>();
                             }});
}

void Resources_Loader::Execute(qm::Engine& engine) {
    // Already true after registerDataStartup; the check lets Execute also work when called on its
    // own.
    if (!engine.findTemplate(kTemplateName)) registerTemplate(engine);
    engine.instantiate(kTemplateName);
}

void registerDataStartup(qm::Engine& engine) {
    Resources_Loader::registerTemplate(engine);
    engine.addStartupHook([](qm::Engine& e) { Resources_Loader::Execute(e); });
}
