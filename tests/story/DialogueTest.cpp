// The story's two conversation players on a small stage: the cinematic dialogue (lines revealed
// by the text animation, the camera cut to each speaker's camera with the blend of the speaker
// cut away from) and the shop purchase conversation; and the shipped conversations' file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/TextAnimator.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/HudBuilder.h"
#include "game/story/DialogueContent.h"
#include "game/story/DialogueManager.h"
#include "game/story/ShopUnlock.h"
#include "tests/data/DataFolderScope.h"

namespace qm::testing {
namespace {

// Builds one scene holding both conversation players and plays short talks on it by stepping the
// engine at 60 frames a second. The scene builder wires cameras, panels, labels and buttons into
// the two components and keeps references to them in the fixture, so these are usable only after
// the constructor has booted the scene. A test starts a talk, advances it by clicking the continue
// button as the UI would, and reads back texts, active flags and the camera blend. The last test
// needs no stage and parses the conversation content directly.
struct Stage {
    // Declared ahead of the engine, so it is in place before the engine is built and is released
    // only after the engine is destroyed.
    DataFolderScope folder;
    Engine engine;
    Ref<DialogueManager> manager;
    Ref<Dialogue> dialogue;
    Ref<ShopUnlock> shop;
    Ref<CameraBrain> brain;
    Ref<GameObject> general, camA, panel, blocker, focus;
    Ref<ui::Button> next, shopNext;
    Ref<ui::Text> person, line, shopLine, shopPerson, shopContinue;
    // Raised by event listeners added in the scene builder. Tests compare exact counts, so an
    // event fired twice fails just as a missing one does.
    int completed = 0, ended = 0, shopDone = 0;

    Stage() {
        engine.registerScene("Stage", [this](Scene& s) {
            Engine::ConstructionScope scope(s.engine());
            GameObject& cam = s.createObject("MainCamera");
            cam.tag = "MainCamera";
            cam.addComponent<Camera>();
            brain = &cam.addComponent<CameraBrain>();
            // These cameras start switched off, so one that a test finds on was switched on by the
            // conversation under test.
            auto vcam = [&](const char* name, glm::vec3 at) {
                GameObject& o = s.createObject(name);
                o.transform().localPosition = at;
                o.addComponent<VirtualCamera>().priority = 20;
                o.setActive(false);
                return Ref<GameObject>(&o);
            };
            general = vcam("GeneralCam", {0, 2, -4});
            camA = vcam("MiraCam", {1, 1.6f, 1});
            GameObject& canvas = HudBuilder::Canvas(s, "Canvas", 0, true);
            panel =
                &HudBuilder::Panel(canvas, "DialoguePanel", {0.5f, 0}, {0, 150}, {1400, 260}, {0, 0, 0, 0.8f})
                     .gameObject();
            person = &HudBuilder::Label(*panel, "Person", {0, 1}, {120, -30}, {400, 50}, "");
            line = &HudBuilder::Label(*panel, "Line", {0.5f, 0.5f}, {0, 0}, {1200, 120}, "");
            // At 60 characters a second and 60 steps a second, about one character appears per
            // frame. The 14 characters of "So this is it." therefore take around 14 frames, which
            // leaves time to catch the line half shown.
            line->gameObject().addComponent<TextAnimator>().charactersPerSecond = 60;
            next = &HudBuilder::Button(*panel, "Next", {1, 0}, {-20, 20}, {200, 80}, "CONTINUE");
            // Starts hidden, so a visible panel later shows that StartDialogue opened it.
            panel->setActive(false);
            auto& d = s.createObject("Dialogue").addComponent<Dialogue>();
            d.generalCam = general;
            d.dialogueData.resize(2);
            // The entry's own line is empty because the tests play chains of their own. What ties
            // a played line to its entry is the speaker's name, which has to match exactly.
            d.dialogueData[0].dialogueScriptable = DialogueContent::Chain({{"Mira", ""}});
            d.dialogueData[0].dialogue_Cam = camA;
            d.dialogueData[0].blend = CameraBlend::easeInOut(0.7f);
            d.dialogueData[1].dialogueScriptable = DialogueContent::Chain({{"Oskar", ""}});
            // No camera is set for this entry, which makes the general camera stand in for the
            // second speaker. The blend times 0.7 and 1.3 differ so that a test can tell whose
            // blend was applied.
            d.dialogueData[1].blend = CameraBlend::easeInOut(1.3f);
            // Only the second entry gets this listener, yet the three-line talk raises it three
            // times, the first speaker's line included.
            d.dialogueData[1].dialogueEndEvent.addListener([this] { ++ended; });
            d.dialogueCompletedEvent.addListener([this] { ++completed; });
            dialogue = &d;
            auto& m = s.createObject("DialogueManager").addComponent<DialogueManager>();
            m.dialogueData = &d;
            m.dialoguePanel = panel;
            m.dialoguePersonText = person;
            m.dialogueDescriptionText = line;
            m.continueDialogueBtn = next;
            m.cameraBrain = brain;
            manager = &m;

            // The purchase conversation on its own panel.
            GameObject& shopPanel =
                HudBuilder::Panel(canvas, "ShopPanel", {0.5f, 0}, {0, 150}, {1400, 260}, {0, 0, 0, 0.8f})
                    .gameObject();
            auto& su = s.createObject("ShopUnlock").addComponent<ShopUnlock>();
            su.dialoguePanel = &shopPanel;
            su.personText = &HudBuilder::Label(shopPanel, "ShopPerson", {0, 1}, {120, -30}, {400, 50}, "");
            su.dialogueText =
                &HudBuilder::Label(shopPanel, "ShopLine", {0.5f, 0.5f}, {0, 0}, {1200, 120}, "");
            // The label is built empty, so the "CONTINUE" a test reads later must have been
            // written by the purchase conversation.
            su.continueBtn = &HudBuilder::Button(shopPanel, "ShopNext", {1, 0}, {-20, 20}, {200, 80}, "");
            su.continueText = HudBuilder::LabelOf(*su.continueBtn.get());
            shopPanel.setActive(false);
            blocker = &s.createObject("Blocker");
            focus = vcam("FocusCam", {0, 1.7f, 2});
            su.blocker = blocker;
            su.focusCam = focus;
            su.taskCompletedEvent.addListener([this] { ++shopDone; });
            shop = &su;
            shopNext = su.continueBtn;
            shopLine = su.dialogueText;
            shopPerson = su.personText;
            shopContinue = su.continueText;
        });
        engine.boot("Stage");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
    }
    // Reads the object's own flag, not whether its parents are active too.
    bool on(const Ref<GameObject>& o) { return o->activeSelf(); }
    // Waits for the reveal, then presses continue through the UI; false when it was not usable.
    bool pressNext() {
        // Two seconds, enough for about 120 characters at the stage's reveal speed. A longer line
        // would still be revealing, and the click would be refused.
        frames(120);
        bool clicked = ui::click(*next.get());
        // One frame only, so the caller sees the next line while its reveal has barely begun.
        frames(1);
        return clicked;
    }
};

// The blend belongs to the speaker being left. Going from Mira to Oskar gives 0.7 from her entry,
// and going from Oskar to Oskar gives 1.3 from his, though the camera stays the same. The third
// press finds no further line, so it completes the talk and switches off the panel and both
// cameras.
TEST(Dialogue, AThreeLineConversationEndsOnTheThirdPressAndCutsToEachSpeaker) {
    Stage st;
    st.manager->StartDialogue(DialogueContent::Chain(
        {{"Mira", "So this is it."}, {"Oskar", "Every shop began so."}, {"Oskar", "Open the door."}}));
    st.frames(1);
    EXPECT_TRUE(st.on(st.panel));
    EXPECT_EQ(st.person->text, "Mira");
    EXPECT_FALSE(st.next->interactable) << "the line is still being revealed";
    EXPECT_TRUE(st.on(st.camA));
    EXPECT_FALSE(st.on(st.general));
    ASSERT_TRUE(st.pressNext());
    // Oskar has no camera of his own: the general camera, cut to with Mira's blend.
    EXPECT_EQ(st.person->text, "Oskar");
    // One frame after the press, far fewer than the 20 characters can be shown. Equal lengths
    // would mean that the new line skipped its reveal.
    EXPECT_LT(st.line->text.size(), std::string("Every shop began so.").size()) << "revealed anew";
    st.frames(120);
    EXPECT_EQ(st.line->text, "Every shop began so.");
    EXPECT_TRUE(st.on(st.general));
    EXPECT_FALSE(st.on(st.camA));
    EXPECT_FLOAT_EQ(st.brain->defaultBlend.time, 0.7f);
    ASSERT_TRUE(st.pressNext());
    // The same speaker again keeps his camera and uses his own entry's blend.
    EXPECT_TRUE(st.on(st.general));
    EXPECT_FLOAT_EQ(st.brain->defaultBlend.time, 1.3f);
    st.frames(120);
    EXPECT_EQ(st.line->text, "Open the door.");
    EXPECT_EQ(st.completed, 0);
    ASSERT_TRUE(st.pressNext());
    EXPECT_EQ(st.completed, 1);
    EXPECT_FALSE(st.on(st.panel));
    EXPECT_FALSE(st.on(st.general));
    EXPECT_FALSE(st.on(st.camA));
    EXPECT_EQ(st.ended, 3) << "every revealed line ends the second speaker's talk";
}

// Runs with one line and with two, since the first line is also the last in the shorter run. With
// one line the first press ends the talk. With two, the first press moves to Mira with the count
// still 0, and the second ends it.
TEST(Dialogue, ThePurchaseConversationTakesTurnsAndEndsOnceAfterItsLastLine) {
    for (int lines : {1, 2}) {
        SCOPED_TRACE(lines);
        Stage st;
        std::vector<ShopPurchaseDialogues> d(static_cast<size_t>(lines));
        d[0].person = "Oskar";
        d[0].dialogueStr = "The shop is yours.";
        d[0].chars = Chars::SELLER;
        if (lines > 1) {
            d[1].person = "Mira";
            d[1].dialogueStr = "I want it.";
            d[1].chars = Chars::DUMMY_PLAYER;
        }
        st.shop->dialogues = std::move(d);
        st.shop->StartDialogue();
        st.frames(1);
        EXPECT_TRUE(st.on(st.focus));
        EXPECT_EQ(st.shopPerson->text, "Oskar");
        // This label has no text animator, so the whole line stands there after a single frame and
        // the button is usable at once, without the wait that pressNext needs.
        EXPECT_EQ(st.shopLine->text, "The shop is yours.");
        EXPECT_EQ(st.shopContinue->text, "CONTINUE");
        EXPECT_TRUE(st.shopNext->interactable);
        if (lines > 1) {
            ASSERT_TRUE(ui::click(*st.shopNext.get()));
            st.frames(1);
            EXPECT_EQ(st.shopPerson->text, "Mira");
            EXPECT_EQ(st.shopDone, 0);
        }
        ASSERT_TRUE(ui::click(*st.shopNext.get()));
        st.frames(1);
        EXPECT_EQ(st.shopDone, 1);
        EXPECT_FALSE(st.on(st.focus));
        EXPECT_FALSE(st.on(st.blocker));
        EXPECT_FALSE(st.shop->dialoguePanel->activeSelf());
        // The click must be refused because its panel is off. The count staying at 1 confirms that
        // the end event was not raised again.
        EXPECT_FALSE(ui::click(*st.shopNext.get())) << "the panel is gone; nothing ends twice";
        EXPECT_EQ(st.shopDone, 1);
    }
}

// Follows the nextDialogue links until they run out, so the count covers the chain as linked by
// the loader.
TEST(Dialogue, TheShippedConversationsLoadAndThePurchaseTermsAreTranslated) {
    DialogueContent c;
    std::string error;
    ASSERT_TRUE(DialogueContent::Load(DialogueContent::DefaultPath(), c, &error)) << error;
    ASSERT_TRUE(c.conversations.count("opening"));
    int n = 0;
    for (DialogueLine l = c.conversations["opening"]; l; l = l->nextDialogue) ++n;
    EXPECT_EQ(n, 4);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(c.shopPurchase.empty());
    std::set<std::string> terms;
    std::ifstream list(ContentFolder::file("l10n/terms.txt"));
    // Terms are compared as whole lines, so a stray trailing space in the list counts as a missing
    // term. If the list cannot be opened the set stays empty and the lookups below fail.
    for (std::string t; std::getline(list, t);) terms.insert(t);
    for (const auto& d : c.shopPurchase) {
        EXPECT_TRUE(terms.count(d.person)) << d.person;
        EXPECT_TRUE(terms.count(d.dialogueStr)) << d.dialogueStr;
    }
    // In turn: an array where an object is expected, a conversation without lines, an unknown
    // speaker, and a number for a name.
    for (const char* bad :
         {"[]", "{\"conversations\": {\"a\": []}}",
          "{\"shopPurchase\": [{\"person\": \"A\", \"line\": \"B\", \"speaker\": \"CAT\"}]}",
          "{\"conversations\": {\"a\": [{\"person\": 1}]}}"}) {
        // A new object for each input, so anything found in it afterwards was left there by the
        // failed parse.
        DialogueContent out;
        EXPECT_FALSE(DialogueContent::Parse(bad, out, &error)) << bad;
        EXPECT_TRUE(out.conversations.empty() && out.shopPurchase.empty());
    }
}

}  // namespace
}  // namespace qm::testing
