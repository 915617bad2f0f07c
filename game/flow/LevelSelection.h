#pragma once
// The level selection screen: the open levels (from "UnlockedLevel", set back to 2 each time the
// screen starts), the chosen one written to "Activity", the video button that opens one more
// level, and the coin button. Next() starts the level last chosen with SelectLevel (the first
// one until a level is pressed): a player expects the level they picked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

class LevelSelection : public Component {
public:
    std::vector<Ref<ui::Button>> levels;
    std::vector<Ref<GameObject>> lockImgs;  // one per level
    Ref<ui::Text> cashText;
    Ref<GameObject> levelVideoBtn;               // the button's object
    std::vector<Ref<GameObject>> selectedMarks;  // optional: one per level, shown on the chosen one

    static constexpr int kUnlockedAtStart = 2;
    static constexpr int kVideoButtonLastLevel = 3;  // above this the video button hides

    void SelectLevel(int index);
    void Next();
    void Back();
    void AddCoins();
    void Levels_Video_Btn();
    int currentActivityIndex() const { return currentActivityIndex_; }

protected:
    void onEnable() override;

private:
    void UnlockLevels();
    void ShowCash();
    int currentActivityIndex_ = 0;
};

}  // namespace qm
