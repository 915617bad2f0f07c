#pragma once
// Checks that what the shop shows, what its objects hold and what the save says agree: racks
// (the items on each rack against its saved count and product), delivery boxes (each box object
// against its saved record, both ways), cash (against the start plus the sales and minus the
// purchases the player made, when a ledger is kept), the queue (the admitted customers against the
// characters in the shop and the queue's slots) and the card collection (one entry per card type,
// no negative count), the world (the player and every carried or loose object above the ground
// the scene stands on) and the HUD against the save (cash, store level, served count, the task).
// Each call returns the faults found in that state; run it between frames.
#include <optional>
#include <string>
#include <vector>

struct GameData;

namespace qm {
class Engine;

namespace autoplay {

// The money the player saw go in and out since the start of the run.
struct CashLedger {
    double start = 0;      // the cash when the run began
    double sales = 0;      // totals charged at the counter
    double purchases = 0;  // totals paid in the store
    double rewards = 0;    // cash the game gave (the menus' +100)
    double expected() const { return start + sales + rewards - purchases; }
};

class ConsistencyChecker {
public:
    // The faults of the current state, one sentence each ("rack Shelf_0/Rack_1 holds 7 items, the
    // save says 8"). Nothing is checked outside the shop scene.
    std::vector<std::string> check(Engine& engine,
                                   const std::optional<CashLedger>& ledger = std::nullopt) const;

    static std::vector<std::string> checkRacks(Engine& engine, const GameData& data);
    static std::vector<std::string> checkBoxes(Engine& engine, const GameData& data);
    static std::vector<std::string> checkCash(const GameData& data, const CashLedger& ledger);
    static std::vector<std::string> checkQueue(Engine& engine);
    static std::vector<std::string> checkCollection(const GameData& data);
    static std::vector<std::string> checkWorld(Engine& engine);
    // The HUD's cash may lag the save for its half-second count-up: a caller confirms a fault a
    // moment later before counting it.
    static std::vector<std::string> checkHud(Engine& engine, const GameData& data);
};

}  // namespace autoplay
}  // namespace qm
