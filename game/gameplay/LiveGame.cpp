/*
 * Sends each data call to the connected backend if it supplies that function, and otherwise to the
 * DataManager, doing nothing without one. The choice is made per function, so a backend that
 * supplies only `data` still saves through the manager.
 */
#include "game/gameplay/LiveGame.h"

#include "game/data/DataManager.h"
#include "game/data/SaveLoadData.h"

namespace qm {

GameData* LiveGame::Data() {
    if (backend().data) return backend().data();
    DataManager* dm = DataManager::Instance();
    return dm ? dm->Data.get() : nullptr;
}

void LiveGame::SaveAndLoad() {
    if (backend().saveAndLoad) return backend().saveAndLoad();
    if (DataManager* dm = DataManager::Instance(); dm && dm->Data) dm->SaveAndLoad();
}

void LiveGame::RebuildFromDefaults() {
    if (backend().rebuildFromDefaults) return backend().rebuildFromDefaults();
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    SaveLoadData::ClearAllData();
    dm->Initialized();
}

}  // namespace qm
