#include "game/ledger/ShopLedger.h"

#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/customers/AI_Manager.h"
#include "game/data/GameData.h"
#include "game/data/SaveLoadData.h"
#include "game/data/SaveWriter.h"
#include "game/gameplay/LiveGame.h"
#include "game/scenes/GameplayScene.h"

namespace qm {

ShopLedger::~ShopLedger() {
    // The run is over: the last figures go down before the data folder may be left (a quit waits
    // for the save the same way).
    if (!dirty_) return;
    save();
    SaveWriter::instance().flush();
}

ShopLedger& ShopLedger::of(Engine& engine) {
    return engine.service<ShopLedger>();
}

std::string ShopLedger::path() {
    return DataFolder::path() + "/" + kFileName;
}

Ledger& ShopLedger::open() {
    if (loaded_) return ledger_;
    loaded_ = true;
    const std::string file = path();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return ledger_;
    struct NextSave {
        double& at;
        const Ledger& books;
        ~NextSave() { at = books.playSeconds() + kSaveEverySeconds; }
    } nextSave{nextSave_, ledger_};
    std::string text, error;
    // A write still queued from this run is newer than the disk.
    if (auto queued = SaveWriter::instance().pending(file)) {
        text = *queued;
    } else if (!readWholeFile(file, text, &error)) {
        Log::error("ledger", "cannot read " + file + ": " + error + "; the books start again");
        return ledger_;
    }
    if (!ledger_.fromJson(text, error)) {
        const std::string aside = SaveLoadData::SetAside(file);
        Log::error("ledger", file + " is unreadable (" + error + "), kept as " +
                                 (aside.empty() ? std::string("it was") : aside) + "; the books start again");
        ledger_ = Ledger{};
    }
    return ledger_;
}

const Ledger& ShopLedger::books() {
    return open();
}

void ShopLedger::recordLevel() {
    const GameData* d = LiveGame::Data();
    if (!d || !d->game_Progress) return;
    const Game_Progress& p = *d->game_Progress;
    open().level(p.storeLevel, p.customerStart, p.customerEnd);
}

void ShopLedger::sale(double amount, ProductType product, int units, const GameObject* customer) {
    open().sale(amount, product, units);
    if (customer) served_.insert(customer);
    recordLevel();
    dirty_ = true;
}

void ShopLedger::purchase(double amount) {
    open().purchase(amount);
    dirty_ = true;
}

void ShopLedger::reward(double amount) {
    open().reward(amount);
    dirty_ = true;
}

void ShopLedger::save() {
    if (!loaded_) return;
    SaveWriter::instance().submit(path(), "", ledger_.toJson());
    dirty_ = false;
}

void ShopLedger::update(float dt) {
    if (engine_.activeSceneName() != kGameplaySceneName) {
        inside_.clear();
        served_.clear();
        return;
    }
    Ledger& books = open();
    books.advance(dt);
    if (dt > 0) dirty_ = true;
    // A customer who was inside and is gone again without paying was turned away (the queue
    // full, the racks empty, let go at the counter, or tired of a blocked way).
    std::set<const GameObject*> now;
    if (AI_Manager* m = AI_Manager::Instance())
        for (const Ref<GameObject>& r : m->current_Characters)
            if (r) now.insert(r.get());
    for (const GameObject* c : inside_) {
        if (now.contains(c)) continue;
        if (served_.erase(c) == 0) {
            books.turnedAway();
            dirty_ = true;
        }
    }
    inside_ = std::move(now);
    if (books.playSeconds() >= nextSave_) {
        nextSave_ = books.playSeconds() + kSaveEverySeconds;
        if (dirty_) save();
    }
}

}  // namespace qm
