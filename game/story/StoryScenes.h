#pragma once
// Where the story's conversations meet the player, once a level's cut-scene is over. A new game's
// first start plays the shop purchase talk (the shop is bought) and then "opening" (inside, with
// the key), and only then lets the tutorial begin. The first evening (the evening level) brings
// "firstNight", once. Every conversation can be skipped from its panel.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace qm {

class StoryScenes : public Component {
public:
    static StoryScenes* Instance();

    static constexpr const char* kOpening = "opening";
    static constexpr const char* kFirstNight = "firstNight";

    // After a level's cut-scene: the first start's conversations (when this is a new game), the
    // first evening's (on the `evening` level, once), then `then`; at most once per scene.
    void AfterCutscene(bool evening, std::function<void()> then);
    // A conversation of the story is on screen.
    bool Playing() const { return playing_; }

protected:
    void awake() override;
    void start() override;

private:
    Routine Tell(bool evening, std::function<void()> then);
    Routine Converse(const char* name);
    Routine BuyTheShop();
    bool asked_ = false, playing_ = false, ended_ = false;
};

}  // namespace qm
