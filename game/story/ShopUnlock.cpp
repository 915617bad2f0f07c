/*
 * Steps through the purchase lines by dialogueCounter. StartDialogue sets the scene and shows the
 * line at the counter, each continue click calls Dialogues for the next one, and running past the
 * last line restores player and controls and fires taskCompletedEvent. The caller sets the counter
 * before starting.
 */
#include "game/story/ShopUnlock.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"

namespace qm {

namespace {
void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
void setTalking(const Ref<GameObject>& character, bool on) {
    if (GameObject* c = character.get())
        if (Animator* a = c->getComponentInChildren<Animator>(true)) a->setBool("Talk", on);
}
GameObject* playerObject() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}
}  // namespace

void ShopUnlock::start() {
    if (ui::Button* b = continueBtn.get()) b->onClick.addListener([this] { Dialogues(); });
}

void ShopUnlock::PlayAnim(Chars chars) {
    setTalking(character_1, chars == Chars::SELLER);
    setTalking(character_2, chars == Chars::DUMMY_PLAYER);
}

// Does not reset the counter. After a finished conversation it equals the number of lines, so
// another start does nothing, and fires no event, until it is set back.
void ShopUnlock::StartDialogue() {
    if (dialogueCounter < 0 || dialogueCounter >= int(dialogues.size())) return;
    PlayAnim(dialogues[size_t(dialogueCounter)].chars);
    setActive(focusCam, true);
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(true);
    if (GameObject* p = playerObject()) p->setActive(false);
    setActive(character_2, true);
    setActive(dialoguePanel, true);
    ShowLine();
}

// Needs a valid dialogueCounter. The line appears whole, so the button is unlocked again before
// this returns.
void ShopUnlock::ShowLine() {
    Texts::Set(continueText, Texts::Translate("WAIT..."));
    if (ui::Button* b = continueBtn.get()) b->interactable = false;
    Texts::Set(dialogueText, "");
    Texts::Set(personText, "");
    const ShopPurchaseDialogues& d = dialogues[size_t(dialogueCounter)];
    Texts::Set(personText, Texts::Translate(d.person));
    Texts::Set(dialogueText, Texts::Translate(d.dialogueStr));
    CurrentDialogueFinishTask();
}

void ShopUnlock::CurrentDialogueFinishTask() {
    Texts::Set(continueText, Texts::Translate("CONTINUE"));
    if (ui::Button* b = continueBtn.get()) b->interactable = true;
}

void ShopUnlock::Skip() {
    GameObject* panel = dialoguePanel.get();
    if (!panel || !panel->activeSelf()) return;
    // Dialogues adds one first: with 5 lines the counter goes to 4, then 5, and the closing branch
    // runs.
    dialogueCounter = int(dialogues.size()) - 1;
    Dialogues();
}

void ShopUnlock::Dialogues() {
    dialogueCounter += 1;
    if (dialogueCounter < int(dialogues.size())) {
        PlayAnim(dialogues[size_t(dialogueCounter)].chars);
        ShowLine();
        return;
    }
    // Undoes what StartDialogue set up, and also removes the seller and the blocker. The event
    // comes last, so its listeners find the player active and the panel closed.
    if (GameObject* p = playerObject()) p->setActive(true);
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
    setActive(focusCam, false);
    setActive(character_1, false);
    setActive(character_2, false);
    setActive(blocker, false);
    if (ui::Button* b = continueBtn.get()) b->interactable = false;
    setActive(dialoguePanel, false);
    taskCompletedEvent.invoke();
}

}  // namespace qm
