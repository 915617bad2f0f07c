#include "game/data/DataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/SaveLoadData.h"

qm::Ref<DataManager> DataManager::_Instance;

DataManager* DataManager::Instance() {
    if (!_Instance && qm::Engine::exists()) _Instance = qm::Engine::current().findObjectOfType<DataManager>();
    return _Instance.get();
}

std::shared_ptr<GameData> DataManager::freshDefault() const {
    const DefaultData& d = m_DefaultData ? *m_DefaultData : DefaultData::shared();
    return std::make_shared<GameData>(d.Get_Default_Data());
}

void DataManager::retire(std::shared_ptr<GameData> old) {
    if (!old) return;
    retired_.push_back(std::move(old));
    if (retired_.size() > kMaxRetired) retired_.pop_front();
}

void DataManager::Initialized() {
    if (!_Instance) _Instance = this;
    if (!SaveLoadData::FileCheck() && !SaveLoadData::BackupCheck()) {
        retire(std::move(Data));
        Data = freshDefault();
        SaveLoadData::SaveData(*Data);
    }
    Load();
    if (!Data) {
        // Neither the save nor its backup could be read (they were kept aside): start anew.
        qm::Log::error("save", "starting from the default game");
        Data = freshDefault();
        SaveLoadData::SaveData(*Data);
        Load();
    }
}

void DataManager::Save() {
    if (!Data) return qm::Log::error("save", "nothing to save: no game data is loaded");
    SaveLoadData::SaveData(*Data);
}

void DataManager::Load() {
    auto loaded = SaveLoadData::LoadData();
    if (!loaded && SaveLoadData::lastLoadOutcome() == SaveLoadData::LoadOutcome::NoFile && Data) {
        // The file is gone (deleted behind our back): keep playing on the live state, which the
        // next save writes again, rather than leaving every caller with nothing.
        return;
    }
    retire(std::move(Data));
    Data = std::move(loaded);
}

void DataManager::SaveAndLoad() {
    if (!Data) return qm::Log::error("save", "nothing to save: no game data is loaded");
    auto copy = SaveLoadData::SaveAndReadBack(*Data);
    if (!copy) return;  // logged; the live state stays as it is
    retire(std::move(Data));
    Data = std::move(copy);
}

void DataManager::onDestroy() {
    if (_Instance.get() == this) _Instance.reset();
    SaveLoadData::flush();
}
