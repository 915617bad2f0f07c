/*
 * Runs dialog requests one at a time through a single panel. Show only queues; update opens the
 * front request once the panel is inactive, and Answer hides the panel and calls that request's
 * callback. The panel's own active flag tells whether a box is open, so no second flag has to be
 * kept in step.
 */
#include "game/services/GameDialogs.h"

#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"

namespace qm {

GameDialogs* GameDialogs::Instance() {
    return InstanceSlot<GameDialogs>::get();
}

void GameDialogs::awake() {
    InstanceSlot<GameDialogs>::set(this);
}


void GameDialogs::Show(DialogRequest request) {
    queue_.push_back(std::move(request));
}

bool GameDialogs::Showing() const {
    GameObject* p = panel.get();
    return p && p->activeSelf();
}

void GameDialogs::update() {
    if (Showing() || queue_.empty()) return;
    DialogRequest next = std::move(queue_.front());
    queue_.pop_front();
    Open(std::move(next));
}

void GameDialogs::Open(DialogRequest request) {
    current_ = std::move(request);
    Log::info("services", "dialog \"" + current_.title + "\": " + current_.message);
    if (ui::Text* t = titleText.get()) t->text = current_.title;
    if (ui::Text* t = messageText.get()) t->text = current_.message;
    // Walks the scene's buttons, not the labels: two labels on three buttons hide the third, and
    // labels beyond the last button are dropped.
    for (size_t i = 0; i < buttons.size(); ++i) {
        ui::Button* b = buttons[i].get();
        if (!b) continue;
        const bool used = i < current_.buttons.size();
        b->gameObject().setActive(used);
        if (ui::Text* label = used ? b->gameObject().getComponentInChildren<ui::Text>(true) : nullptr)
            label->text = current_.buttons[i];
    }
    show(panel, true);
    shownChanged.invoke(true);
}

void GameDialogs::Answer(int index) {
    // A second press on a box already hidden ends here, so its callback runs once.
    if (!Showing()) return;
    show(panel, false);
    shownChanged.invoke(false);
    // Taken out first: the answer may ask the next question.
    auto done = std::move(current_.onDone);
    current_ = {};
    if (done) done(index);
}

}  // namespace qm
