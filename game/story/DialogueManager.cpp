/*
 * Plays a conversation one line per NextDialogue call, fed by the continue button. A chain enters
 * through StartDialogue or StartConversation. currentDialogues then holds the line still to come,
 * not the one on screen, and a call that finds it empty closes the conversation. For a shown line
 * the manager fills the texts and asks Dialogue to cut the cameras. The button stays locked until
 * LineRevealed, called by the text animation or directly when there is none.
 */
#include "game/story/DialogueManager.h"

#include "engine/core/InstanceSlot.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/TextAnimator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Texts.h"

namespace qm {

namespace {
void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

int Dialogue::IndexOf(const std::string& person) const {
    for (size_t i = 0; i < dialogueData.size(); ++i)
        if (dialogueData[i].dialogueScriptable && dialogueData[i].dialogueScriptable->Person == person)
            return int(i);
    return -1;
}

// Sets the brain's default blend, so it has to run before the cameras are switched for the cut to
// use it. Without a manager or a brain the blend stays as it was.
void Dialogue::SetCamera(const CameraBlend& blend) {
    if (DialogueManager* m = DialogueManager::Instance())
        if (CameraBrain* brain = m->cameraBrain.get()) brain->defaultBlend = blend;
}

void Dialogue::Cam_Activations(const DialogueScriptable& current, const DialogueScriptable* previous) {
    // The cut away from the speaker on screen until now uses that speaker's blend.
    if (currentDialogueIndex >= 0 && currentDialogueIndex < int(dialogueData.size()))
        SetCamera(dialogueData[size_t(currentDialogueIndex)].blend);
    if (previous) previousDialogueIndex = IndexOf(previous->Person);
    // A speaker without an entry gives -1, which ActivateCam and NextDialogue both take as no
    // entry: the general camera shows and no speaker event fires.
    currentDialogueIndex = IndexOf(current.Person);
    ActivateCam();
}

void Dialogue::ActivateCam() {
    const DialogueData* entry = currentDialogueIndex >= 0 && currentDialogueIndex < int(dialogueData.size())
                                    ? &dialogueData[size_t(currentDialogueIndex)]
                                    : nullptr;
    const bool own = entry && entry->dialogue_Cam;
    setActive(generalCam, !own);
    // All speaker cameras go off before the chosen one goes on, so a camera shared by two entries
    // still ends up on.
    for (const DialogueData& d : dialogueData) setActive(d.dialogue_Cam, false);
    if (own) setActive(entry->dialogue_Cam, true);
}

DialogueManager* DialogueManager::Instance() {
    return InstanceSlot<DialogueManager>::get();
}

void DialogueManager::awake() {
    InstanceSlot<DialogueManager>::set(this);
}

void DialogueManager::start() {
    if (ui::Button* b = continueDialogueBtn.get()) b->onClick.addListener([this] { NextDialogue(); });
    if (TextAnimator* a = Animator())
        finishedListener_ = a->onFinished.addListener([this] { LineRevealed(); });
}

TextAnimator* DialogueManager::Animator() const {
    ui::Text* t = dialogueDescriptionText.get();
    return t ? t->gameObject().getComponent<TextAnimator>() : nullptr;
}

// Both pointers start at the first line, so that line counts as its own predecessor. An empty line
// goes straight to the closing branch of NextDialogue.
void DialogueManager::StartDialogue(DialogueLine line) {
    currentDialogues = line;
    previousDialogues = line;
    NextDialogue();
}

// Returns false for an unknown name or an empty chain and starts nothing, so no completed event
// will follow; a caller that waits for the end must check the result.
bool DialogueManager::StartConversation(const std::string& name) {
    auto it = conversations.find(name);
    if (it == conversations.end() || !it->second) return false;
    StartDialogue(it->second);
    return true;
}

void DialogueManager::NextDialogue() {
    Dialogue* d = dialogueData.get();
    if (!currentDialogues) {
        if (d) {
            d->dialogueCompletedEvent.invoke();
            setActive(d->generalCam, false);
            // Every speaker's camera, not only the last entry's: a conversation that ends (or is
            // skipped) on another speaker's line would keep the view on that speaker for good.
            for (DialogueData& e : d->dialogueData) setActive(e.dialogue_Cam, false);
        }
        setActive(dialoguePanel, false);
        return;
    }
    setActive(dialoguePanel, true);
    // Fires for each line shown, not once per conversation.
    if (d) d->dialogueStartEvent.invoke();
    if (ui::Button* b = continueDialogueBtn.get()) b->interactable = false;
    const DialogueLine line = currentDialogues;
    Texts::Set(dialoguePersonText, line->Person);
    Texts::Set(dialogueDescriptionText, line->description);
    if (TextAnimator* a = Animator()) {
        a->stop();
        a->play();
    }
    if (d) {
        d->Cam_Activations(*line, previousDialogues.get());
        // Cam_Activations has just set this index, so the event belongs to the speaker of the new
        // line.
        if (d->currentDialogueIndex >= 0 && d->currentDialogueIndex < int(d->dialogueData.size()))
            d->dialogueData[size_t(d->currentDialogueIndex)].dialogueStartEvent.invoke();
    }
    // Moves on while the line is still on screen. With a chain A, B: the first call shows A and
    // keeps B, the second shows B and keeps nothing, the third closes.
    if (line->nextDialogue) {
        previousDialogues = line;
        currentDialogues = line->nextDialogue;
    } else {
        currentDialogues = nullptr;
    }
    // Without a text animation the line shows whole at once.
    if (!Animator()) LineRevealed();
}

void DialogueManager::Skip() {
    GameObject* panel = dialoguePanel.get();
    // With the panel hidden there is nothing to end, and going on would fire
    // dialogueCompletedEvent for no conversation.
    if (!panel || !panel->activeSelf()) return;
    if (TextAnimator* a = Animator()) a->stop();
    currentDialogues = nullptr;
    NextDialogue();
}

void DialogueManager::LineRevealed() {
    // The second speaker entry's end event, whoever spoke (the scene hangs its talking
    // animation's stop there).
    if (Dialogue* d = dialogueData.get(); d && d->dialogueData.size() > 1)
        d->dialogueData[1].dialogueEndEvent.invoke();
    if (ui::Button* b = continueDialogueBtn.get()) b->interactable = true;
}

}  // namespace qm
