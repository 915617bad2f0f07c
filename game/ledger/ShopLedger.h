#pragma once
// The shop's books as a service of the run: the ledger of the data folder in use, fed by the
// counter, the store and the rewards, with the customers who left unserved counted as they go.
// Its file ("ledger.json", beside the save) is its own: the save's format does not change, and a
// ledger that cannot be read is set aside with one log line while the save is left alone. Written
// through the background save writer every game minute of play and when the run ends.
#include <set>
#include <string>

#include "engine/core/System.h"
#include "game/data/ProductType.h"
#include "game/ledger/Ledger.h"

namespace qm {
class Engine;
class GameObject;

class ShopLedger : public System {
public:
    static constexpr const char* kFileName = "ledger.json";
    static constexpr double kSaveEverySeconds = 60;  // play seconds

    explicit ShopLedger(Engine& engine) : engine_(engine) {}
    ~ShopLedger() override;
    static ShopLedger& of(Engine& engine);

    // The books, read from the data folder on first use.
    const Ledger& books();

    void sale(double amount, ProductType product, int units, const GameObject* customer);
    void purchase(double amount);
    void reward(double amount);

    // Queues the file to the background writer (it never waits on the disk).
    void save();
    static std::string path();

    void update(float dt) override;

private:
    Ledger& open();
    void recordLevel();

    Engine& engine_;
    Ledger ledger_;
    bool loaded_ = false;
    bool dirty_ = false;
    double nextSave_ = kSaveEverySeconds;
    std::set<const GameObject*> inside_;  // customers in the shop at the last frame
    std::set<const GameObject*> served_;  // of those, the ones who paid
};

}  // namespace qm
