#pragma once
// A development view (quillmart --view NAME): one of the fixed pictures the shop's look is
// compared by, before and after a change of its art. From the prepared shop it waits until the
// view's state is on screen (a customer's goods on the counter, players at a card table, a pack
// in the opening view, the store panel), shows it from a fixed pose, then says the picture may be
// taken. Never part of normal play: only --view creates it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/GameData.h"

namespace qm {

class DevView : public Component {
public:
    // The views in the order of the sheet.
    static const std::vector<std::string>& Names();
    static bool Known(std::string_view name);
    // The one-line refusal of an unknown name, listing the known ones.
    static std::string UnknownMessage(std::string_view name);
    // The shop every view is taken in: the tutorial done, the shop open, two stocked shelves, two
    // card tables. Written into the data folder unless it already holds a save.
    static GameData PreparedShop();
    static bool PrepareDataFolder();

    // Game seconds a view may take to reach its state before it gives up.
    static constexpr double kLimitSeconds = 240;

    std::string view;

    bool ready() const { return ready_; }          // the picture may be taken this frame
    const std::string& failure() const { return failure_; }  // why the state never came

protected:
    void update() override;

private:
    void pose(glm::vec3 eye, glm::vec3 target);
    bool settled(double seconds);  // true once `seconds` passed since the last step
    void next() { ++step_, stepStart_ = -1; }

    int step_ = 0;
    int taps_ = 0;
    double stepStart_ = -1;
    double start_ = -1;
    double lastSkip_ = -100;
    double counterSeen_ = -100;  // game time the counter view's panel was last on screen
    bool ready_ = false;
    std::string failure_;
    Ref<GameObject> camera_;
};

}  // namespace qm
