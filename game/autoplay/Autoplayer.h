#pragma once
// The autoplay player: plays the game from whatever state the data folder holds, through the
// player's inputs only (look-pad drags, the movement stick, taps on the world, clicks on HUD
// buttons; see PlayerInputs.h). It reads the scene to decide, as a person reads the screen (the
// hint shown, prompts, where things stand, what the counter shows), and never calls a game
// object to act. It lives on a persistent object, so it carries on across the menu, the loading
// screen and the shop.
//
// In the menu it presses Play (continuing a saved shop); in the shop it follows the tutorial's
// hints step by step (content/story/tutorial.json), then runs the shop: serves every customer at
// the counter (cash with exact change, card amounts keyed), carries delivered boxes to racks that
// take their product and fills them, prices a newly stocked rack, throws empty boxes away, orders
// stock before the racks run dry, buys furniture as cash allows and keeps the shop open.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/autoplay/ConsistencyChecker.h"
#include "game/data/ProductType.h"

namespace qm {
class ScriptedInput;
class Rack;
class ItemInBox;
class TouchLookPad;

namespace autoplay {

// What the player did and saw, for the report.
struct AutoplayStats {
    int served = 0;          // customers whose payment was accepted
    int orders = 0;          // store purchases (stock and furniture)
    int boxesDelivered = 0;  // delivery boxes that appeared in the shop
    int packsOpened = 0;
    int specialCardsSold = 0;
    int boxesThrownAway = 0;
    int racksFilled = 0;  // items put on racks
    int restarts = 0;     // rounds given up as stuck
    int adsClosed = 0;    // full-screen ads closed with their button
};

class Autoplayer : public Component {
public:
    static Autoplayer* Instance();
    // Creates the player on a persistent object of the engine (one per run).
    static Autoplayer& Create(Engine& engine);

    AutoplayStats stats;
    CashLedger ledger;  // the money seen moving, from the first shop frame
    bool ledgerStarted = false;
    std::string phase = "start";  // what it is doing now, for logs and tests
    std::string step_;            // the skill under way
    // What it is waiting for now, in words (the phase, the skill, the tutorial hint shown): the
    // chaos run's stuck check names it when the shop was not run within its time.
    std::string waitingFor() const;

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override { watchCardTables(); }
    void start() override;
    // Disabled, it lets go of every input; enabled again, it plays on from what the screen
    // shows (the chaos player hands the shop back and forth this way).
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Routine Run();
    Routine Menu();
    Routine Tutorial();
    Routine ShopRound();
    Routine Tidy(bool inTutorial);
    Routine ReopenStore();

    // --- skills (each leaves its result in ok_) ---
    // Along the customers' floor where it leads (`straight`: in a line, for a way it does not know).
    Routine WalkTo(glm::vec3 goal, float within, bool straight = false);
    Routine LookAtPoint(glm::vec3 point, std::string targetPath, int maxFrames = 90);
    Routine LookAt(std::string targetPath);
    Routine Press(std::string name);
    Routine Wait(float seconds);
    Routine UseObject(std::string path, float distance);
    Routine DragLookPad();
    Routine Serve(float patience);  // leaves after `patience` seconds without a customer
    Routine ServeOne();
    Routine Order(ProductType type, int count);
    Routine StockFromBox(int boxId);
    Routine CarryBox(int boxId);
    Routine FillRack(Rack* rack, int boxId);
    Routine SetPrice(Rack* rack);
    Routine ThrowCarriedBox();
    Routine DropCarried();
    Routine OpenShop();
    Routine OpenPack(size_t fromRackHolding = 4);
    Routine OpenHeldPack();
    Routine PlaceSpecialCard();
    Routine PickLitter();
    Routine BuyFurniture();

    // --- what the player sees ---
    bool clickNow(const std::string& name);
    bool buyNow(ProductType type);
    bool shown(const std::string& name) const;
    const char* shownConversationSkip() const;
    bool onScreen(const std::string& name) const;
    std::string label(const std::string& name) const;
    bool customerAtCounter() const;
    bool inCounterView() const;
    bool carrying() const;
    int hintStep() const;  // the tutorial step whose hint is on the panel, -1 for none
    glm::vec3 playerPosition() const;
    void releaseInputs();
    glm::vec2 landing(const TouchLookPad& pad, bool roomToTheRight = false) const;
    void watchDeliveries();
    void watchCardTables();    // cards gone from a card table were sold
    bool fullScreenAdShown() const;
    void waitOutAd();
    std::string task() const;  // the task on the task panel

    std::unique_ptr<ScriptedInput> script_;
    std::vector<std::string> hints_;  // the tutorial's steps as shown (translated)
    std::set<int> boxesSeen_;
    std::set<std::string> priced_;  // racks whose price the player set
    bool ok_ = false;
    bool idle_ = false;  // ServeOne found nothing on the counter
    double lastOrderAt_ = -1e9;
    int orderRound_ = 0;
    int onCardTables_ = 0;
    static constexpr double kStuckSeconds = 180;
    static constexpr double kBoxRetrySeconds = 120;
    std::map<int, double> avoidBoxUntil_;  // boxes out of reach, by ID: when to try again
    bool debug_ = false;                   // QM_AUTOPLAY_DEBUG: say what it does
    bool waitingOutAd_ = false;            // play stopped while a full-screen ad covers the shop
    bool playing_ = false;                 // Run() was started once
    double roundStartedAt_ = 0;
    double lastPackAt_ = -1e9, lastFurnitureAt_ = -1e9, lastCardAt_ = -1e9;
};

}  // namespace autoplay
}  // namespace qm
