#include "game/scenes/StoryBuilder.h"

#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/HumanoidRenderer.h"
#include "engine/render/TextAnimator.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/UIManager.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudStyle.h"
#include "game/story/DialogueContent.h"
#include "game/story/DialogueManager.h"
#include "game/story/ShopUnlock.h"
#include "game/story/StoryScenes.h"

namespace qm {

namespace {

const glm::vec4 kStoryPanelColour = HudStyle::kPanelOpaque;  // opaque: nothing shows through the lines

GameObject& camera(Scene& s, const std::string& name, glm::vec3 at, GameObject* lookAt) {
    GameObject& o = s.createObject(name);
    o.transform().localPosition = at;
    auto& vc = o.addComponent<VirtualCamera>();
    vc.priority = 30;  // over the player's own view
    vc.fieldOfView = 45;
    vc.lookAt = lookAt;
    o.setActive(false);
    return o;
}

// The two of the purchase talk, animated in place: the seller talks with his hands, the double
// listens.
GameObject& person(Scene& s, const std::string& name, glm::vec3 at, float yaw, Pose pose,
                   const std::function<void(HumanoidRenderer&)>& dress) {
    GameObject& o = s.createObject(name);
    o.transform().localPosition = at;
    o.transform().setLocalEulerAngles({0, yaw, 0});
    dress(o.addComponent<HumanoidRenderer>());
    auto controller = std::make_shared<AnimatorController>();
    controller->addState({std::string(poseName(pose)), pose, 4});
    o.addComponent<Animator>().controller = std::move(controller);
    GameObject& head = s.createObject(name + "Head", &o.transform());
    head.transform().localPosition = {0, 1.6f, 0};
    o.setActive(false);
    return o;
}

struct Panel {
    GameObject* root;
    ui::Text* person;
    ui::Text* line;
    ui::Button* next;
    ui::Button* skip;
};

Panel panel(GameObject& canvas, const std::string& name) {
    GameObject& p =
        HudBuilder::Box(canvas, name, {0.5f, 0}, {0, 40}, {1500, 280}, kStoryPanelColour).gameObject();
    ui::Text& who =
        HudBuilder::Label(p, name + "Person", {0, 1}, {40, -20}, {600, 60}, "", 42, {1, 0.85f, 0.4f, 1});
    who.alignment = ui::TextAlign::MiddleLeft;
    ui::Text& line = HudBuilder::Label(p, name + "Line", {0, 0.5f}, {40, -10}, {1140, 150}, "", 38);
    line.alignment = ui::TextAlign::MiddleLeft;
    ui::Button& next = HudBuilder::Button(p, name + "NextBtn", {1, 0}, {-30, 30}, {260, 100}, "CONTINUE");
    ui::Button& skip =
        HudBuilder::Button(p, name + "SkipBtn", {1, 1}, {-30, -20}, {200, 70}, "SKIP", HudStyle::kSecondary);
    p.setActive(false);
    return {&p, &who, &line, &next, &skip};
}

}  // namespace

void StoryBuilder::Build(Scene& s, GameObject& managers) {
    DialogueContent content;
    DialogueContent::Load(DialogueContent::DefaultPath(), content);

    // On the pavement left of the door: the seller and, in the player's place, the double.
    GameObject& seller = person(s, "Seller", {-1.6f, 0, 5.3f}, 90, Pose::Talk, [](HumanoidRenderer& h) {
        h.height = 1.78f;
        h.build = 1.1f;
        h.skinColor = {0.84f, 0.64f, 0.5f, 1};
        h.hairColor = {0.75f, 0.75f, 0.72f, 1};
        h.beard = true;
        h.shirtColor = {0.55f, 0.25f, 0.2f, 1};
        h.longSleeves = true;
        h.trousersColor = {0.3f, 0.27f, 0.22f, 1};
        h.shoeColor = {0.3f, 0.18f, 0.1f, 1};
    });
    GameObject& dbl = person(s, "PlayerDouble", {-0.4f, 0, 5.3f}, -90, Pose::Idle, [](HumanoidRenderer& h) {
        h.height = 1.7f;
        h.figure = 0.8f;
        h.skinColor = {0.66f, 0.47f, 0.33f, 1};
        h.hairColor = {0.12f, 0.08f, 0.05f, 1};
        h.hair = HairStyle::Ponytail;
        h.shirtColor = {0.2f, 0.5f, 0.45f, 1};
        h.trousersColor = {0.22f, 0.3f, 0.5f, 1};
        h.shoeColor = {0.9f, 0.9f, 0.9f, 1};
    });
    GameObject& between = s.createObject("StoryFocusPoint");
    between.transform().localPosition = {-1.0f, 1.55f, 5.3f};
    GameObject& focus = camera(s, "ShopFocusCam", {-1.0f, 1.7f, 7.6f}, &between);
    // The purchase conversation hides the player object, and with it the player's camera: the
    // focus view carries a camera of its own for that time.
    focus.tag = "MainCamera";
    focus.addComponent<Camera>().fieldOfView = 45;
    focus.addComponent<CameraBrain>().defaultBlend = CameraBlend::cut();
    GameObject& general = camera(s, "DialogueGeneralCam", {-1.0f, 1.9f, 8.2f}, &between);
    GameObject& miraCam = camera(s, "DialogueMiraCam", {-1.5f, 1.65f, 6.6f}, s.find("PlayerDoubleHead"));
    GameObject& oskarCam = camera(s, "DialogueOskarCam", {-0.5f, 1.65f, 6.6f}, s.find("SellerHead"));
    GameObject& blocker = s.createObject("ShopBlocker");
    blocker.setActive(false);

    GameObject& canvas = HudBuilder::Canvas(s, "StoryCanvas", 15, false);

    // The cinematic dialogue.
    Panel dp = panel(canvas, "DialoguePanel");
    dp.line->gameObject().addComponent<TextAnimator>().charactersPerSecond = 45;
    auto& dialogue = s.createObject("Dialogue").addComponent<Dialogue>();
    dialogue.generalCam = &general;
    auto speaker = [&](const std::string& who, GameObject* cam, float blend) {
        DialogueData d;
        d.dialogueScriptable = DialogueContent::Chain({{who, ""}});
        d.dialogue_Cam = cam;
        d.blend = CameraBlend::easeInOut(blend);
        dialogue.dialogueData.push_back(std::move(d));
    };
    // The two stand on the pavement while they talk.
    Ref<GameObject> sellerRef = &seller, doubleRef = &dbl;
    dialogue.dialogueStartEvent.bindPersistent([sellerRef, doubleRef] {
        for (const Ref<GameObject>& o : {sellerRef, doubleRef})
            if (GameObject* g = o.get()) g->setActive(true);
    });
    dialogue.dialogueCompletedEvent.bindPersistent([sellerRef, doubleRef] {
        for (const Ref<GameObject>& o : {sellerRef, doubleRef})
            if (GameObject* g = o.get()) g->setActive(false);
    });
    // The player stands still while they talk, and a captured pointer is let go for CONTINUE.
    dialogue.dialogueStartEvent.bindPersistent([] {
        if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(true);
    });
    dialogue.dialogueCompletedEvent.bindPersistent([] {
        if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(false);
    });
    speaker("Mira", &miraCam, 0.5f);
    speaker("Oskar", &oskarCam, 0.5f);
    auto& dm = managers.addComponent<DialogueManager>();
    dm.dialogueData = &dialogue;
    dm.dialoguePanel = dp.root;
    dm.dialoguePersonText = dp.person;
    dm.dialogueDescriptionText = dp.line;
    dm.continueDialogueBtn = dp.next;
    if (GameObject* cam = s.find("MainCamera")) dm.cameraBrain = cam->getComponent<CameraBrain>();
    dm.conversations = content.conversations;
    Ref<DialogueManager> dmRef = &dm;
    dp.skip->onClick.bindPersistent([dmRef] {
        if (DialogueManager* m = dmRef.get()) m->Skip();
    });

    // The shop purchase conversation.
    Panel sp = panel(canvas, "ShopDialoguePanel");
    auto& su = s.createObject("ShopUnlock").addComponent<ShopUnlock>();
    su.dialoguePanel = sp.root;
    su.personText = sp.person;
    su.dialogueText = sp.line;
    su.continueBtn = sp.next;
    su.continueText = HudBuilder::LabelOf(*sp.next);
    su.focusCam = &focus;
    su.character_1 = &seller;
    su.character_2 = &dbl;
    su.blocker = &blocker;
    su.dialogues = std::move(content.shopPurchase);
    // The shop is bought: the story's flag for the next step.
    su.taskCompletedEvent.bindPersistent([] { Prefs::setInt(PrefKeys::BuyShop, 1); });
    Ref<ShopUnlock> suRef = &su;
    sp.skip->onClick.bindPersistent([suRef] {
        if (ShopUnlock* u = suRef.get()) u->Skip();
    });
    managers.addComponent<StoryScenes>();
}

}  // namespace qm
