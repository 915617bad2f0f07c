#pragma once
// The cinematic dialogue: a chain of lines, each with a speaker and a text revealed by a text
// animation, while the camera cuts to the speaker's virtual camera (or the general one).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/CameraBlend.h"

namespace qm {
class CameraBrain;
class TextAnimator;
namespace ui {
class Button;
class Text;
}  // namespace ui

// One line of a conversation (content: content/story/dialogues.json).
struct DialogueScriptable {
    std::string Person;       // speaker, shown as written; also finds the speaker's camera
    std::string description;  // the line, shown as written
    std::shared_ptr<const DialogueScriptable> nextDialogue;  // empty at the end
};
using DialogueLine = std::shared_ptr<const DialogueScriptable>;

struct DialogueData {
    DialogueLine dialogueScriptable;  // any line of the speaker: only its Person is used
    Ref<GameObject> dialogue_Cam;     // may be empty: the general camera then
    CameraBlend blend;                // the blend of the cut away from this speaker
    Event<> dialogueStartEvent;
    Event<> dialogueEndEvent;
};

class Dialogue : public Component {
public:
    Event<> dialogueStartEvent;
    Event<> dialogueCompletedEvent;
    std::vector<DialogueData> dialogueData;
    Ref<GameObject> generalCam;
    int currentDialogueIndex = 0;
    int previousDialogueIndex = 0;

    // The camera cut for the line `current` after `previous`.
    void Cam_Activations(const DialogueScriptable& current, const DialogueScriptable* previous);
    void ActivateCam();
    void SetCamera(const CameraBlend& blend);
    int IndexOf(const std::string& person) const;  // first entry of that speaker, -1 if none
};

class DialogueManager : public Component {
public:
    static DialogueManager* Instance();

    DialogueLine currentDialogues, previousDialogues;
    Ref<Dialogue> dialogueData;
    Ref<GameObject> dialoguePanel;
    Ref<ui::Text> dialoguePersonText, dialogueDescriptionText;  // the description carries a TextAnimator
    Ref<ui::Button> continueDialogueBtn;
    Ref<CameraBrain> cameraBrain;

    void StartDialogue(DialogueLine line);
    void NextDialogue();
    // Ends the conversation at once, as its last line would.
    void Skip();

    // The story's conversations by name (from the content); scene events start them by name.
    std::map<std::string, DialogueLine> conversations;
    bool StartConversation(const std::string& name);

protected:
    void awake() override;
    void start() override;

private:
    void LineRevealed();
    TextAnimator* Animator() const;
    int finishedListener_ = -1;
};

}  // namespace qm
