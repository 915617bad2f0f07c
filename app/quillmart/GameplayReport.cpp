/*
 * Passes scene registration on to the gameplay and flow modules, and formats figures from the live
 * game data as a JSON fragment.
 */
#include "app/quillmart/GameplayReport.h"

#include <cstdio>

#include "game/flow/FlowScenes.h"
#include "game/gameplay/LiveGame.h"
#include "game/scenes/GameplayScene.h"

void registerGameScenes(qm::Engine& engine) {
    qm::registerGameplayScene(engine);
    qm::registerFlowScenes(engine);
}

std::string gameplayReportFields() {
    const GameData* d = qm::LiveGame::Data();
    // The leading comma continues an object already begun; without data the same keys appear, each
    // with null.
    if (!d || !d->game_Progress) return ",\"cash\":null,\"store_level\":null,\"customers_served\":null";
    char buf[160];
    std::snprintf(buf, sizeof buf, ",\"cash\":%.2f,\"store_level\":%d,\"customers_served\":%d",
                  double(d->Cash), int(d->game_Progress->storeLevel), int(d->game_Progress->customerStart));
    return buf;
}
