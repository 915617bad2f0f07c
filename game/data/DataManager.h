#pragma once
// Owns the one live GameData and its copy on disk. Carried by the persistent "TillcardData"
// object, which exists before the first scene and survives every scene change.
//
//   auto* dm = DataManager::Instance();
//   dm->Data->Cash += 5;
//   dm->SaveAndLoad();   // writes, then swaps in a fresh copy: re-read dm->Data afterwards
//
// Copies replaced by a save stay alive until the end of the frame, so a reference taken
// earlier in the same frame reads stale values but never freed memory. Do not keep one longer.
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/DefaultData.h"
#include "game/data/GameData.h"

class DataManager : public qm::Component {
public:
    // The registered instance; if it is empty or destroyed, the first DataManager found in the
    // loaded scenes (or nullptr).
    static DataManager* Instance();

    const DefaultData* m_DefaultData = nullptr;  // set by the template; the content asset if left empty
    std::shared_ptr<GameData> Data;

    // Registers this instance if none is, writes the defaults when there is no save, then
    // loads the save (falling back to the backup, else to a fresh default game).
    void Initialized();
    void Save();
    void Load();
    void SaveAndLoad();

protected:
    void awake() override { Initialized(); }
    void lateUpdate() override { retired_.clear(); }
    void onDestroy() override;

private:
    std::shared_ptr<GameData> freshDefault() const;
    void retire(std::shared_ptr<GameData> old);

    static qm::Ref<DataManager> _Instance;
    std::deque<std::shared_ptr<GameData>> retired_;
    static constexpr size_t kMaxRetired = 256;  // for callers that save many times without frames
};
