#pragma once
// The shop purchase conversation: the player's double and the seller talk in turns while a fixed
// camera looks at them; at its end the blocker goes and taskCompletedEvent moves the story on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {
class Animator;
namespace ui {
class Button;
class Text;
}  // namespace ui

enum class Chars { DUMMY_PLAYER = 0, SELLER = 1 };

struct ShopPurchaseDialogues {
    std::string person;                     // term of the speaker's name
    std::string dialogueStr;                // term of the line
    Event<> currentDialogueStartEvent;      // carried for the scene; not invoked here
    Event<> currentDialogueCompletedEvent;  // carried for the scene; not invoked here
    Chars chars = Chars::SELLER;
};

class ShopUnlock : public Component {
public:
    Ref<GameObject> blocker;
    Ref<ui::Text> dialogueText, personText, continueText;
    Ref<ui::Button> continueBtn;
    Ref<GameObject> dialoguePanel;
    std::vector<ShopPurchaseDialogues> dialogues;
    int dialogueCounter = 0;
    Ref<GameObject> focusCam;
    Ref<GameObject> character_1;  // the seller
    Ref<GameObject> character_2;  // the player's double
    Event<> taskCompletedEvent;

    void StartDialogue();
    void Dialogues();
    // Ends the conversation at once, as its last line would.
    void Skip();
    void CurrentDialogueFinishTask();
    void PlayAnim(Chars chars);

protected:
    void start() override;

private:
    void ShowLine();
};

}  // namespace qm
