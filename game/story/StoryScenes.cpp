/*
 * Plays the story conversations as coroutines after a cut-scene. AfterCutscene starts Tell, which
 * picks the conversations from the stored flags and then runs the callback. BuyTheShop and
 * Converse clear ended_, start their conversation and wait until a listener added in start sets
 * it.
 */
#include "game/story/StoryScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/story/DialogueManager.h"
#include "game/story/ShopUnlock.h"

namespace qm {

namespace {
ShopUnlock* shopUnlock(Engine& e) {
    auto all = e.findObjectsOfType<ShopUnlock>();
    return all.empty() ? nullptr : all.front();
}
}  // namespace

StoryScenes* StoryScenes::Instance() {
    return InstanceSlot<StoryScenes>::get();
}

void StoryScenes::awake() {
    InstanceSlot<StoryScenes>::set(this);
}

void StoryScenes::start() {
    // Either conversation's end, however it ended (its last line or the skip).
    if (DialogueManager* dm = DialogueManager::Instance())
        if (Dialogue* d = dm->dialogueData.get()) d->dialogueCompletedEvent.addListener([this] { ended_ = true; });
    if (ShopUnlock* su = shopUnlock(engine())) su->taskCompletedEvent.addListener([this] { ended_ = true; });
}

void StoryScenes::AfterCutscene(bool evening, std::function<void()> then) {
    // A later call is dropped together with its callback.
    if (asked_) return;
    asked_ = true;
    startRoutine(Tell(evening, std::move(then)));
}

Routine StoryScenes::Tell(bool evening, std::function<void()> then) {
    // A game already under way (or a tutorial already done) has had its opening.
    if (Prefs::getInt(PrefKeys::Intro) == 0 && !PrefKeys::tutorialDone()) {
        if (Prefs::getInt(PrefKeys::BuyShop) == 0) co_await BuyTheShop();
        co_await Converse(kOpening);
        // Stored only after the conversation, so a game left midway plays the opening again.
        Prefs::setInt(PrefKeys::Intro, 1);
    } else if (evening && Prefs::getInt(PrefKeys::FirstNight) == 0) {
        co_await Converse(kFirstNight);
        Prefs::setInt(PrefKeys::FirstNight, 1);
    }
    if (then) then();
}

Routine StoryScenes::BuyTheShop() {
    ShopUnlock* su = shopUnlock(engine());
    if (!su || su->dialogues.empty()) co_return;
    playing_ = true;
    // Cleared before the start, or an end from an earlier conversation would finish the wait at
    // once.
    ended_ = false;
    // StartDialogue activates only the player's double, so the seller is shown here.
    if (GameObject* seller = su->character_1.get()) seller->setActive(true);
    su->dialogueCounter = 0;
    su->StartDialogue();
    co_await until([this] { return ended_; });
    playing_ = false;
}

Routine StoryScenes::Converse(const char* name) {
    DialogueManager* dm = DialogueManager::Instance();
    playing_ = true;
    ended_ = false;
    // If nothing started, no end would come, so the wait is skipped and Tell goes on.
    if (dm && dm->StartConversation(name)) co_await until([this] { return ended_; });
    playing_ = false;
}

}  // namespace qm
