/*
 * Keeps the shop signs, the name field and the saved name in step. The start copies the save to
 * the signs and field; an edit goes the other way, to the signs first and then the save.
 */
#include "game/gameplay/ChangeShopName.h"

#include "engine/core/InstanceSlot.h"
#include "game/gameplay/LiveGame.h"

namespace qm {

ChangeShopName* ChangeShopName::Instance() {
    return InstanceSlot<ChangeShopName>::get();
}

void ChangeShopName::awake() {
    InstanceSlot<ChangeShopName>::set(this);
}

void ChangeShopName::start() {
    GameData* d = LiveGame::Data();
    if (!d) return;
    const std::string name = d->shopName.value_or(std::string());
    forEachSign([&](WorldText& w) { w.text = name; });
    // Filling in the saved name is not an edit, so the field's listeners are not told.
    if (ui::InputField* f = inputField.get()) f->setTextWithoutNotify(name);
    if (ui::ColorPicker* p = picker.get())
        if (WorldText* t = shopText1.get()) p->setColor(t->color);
}

void ChangeShopName::Change_Name() {
    ui::InputField* f = inputField.get();
    if (!f) return;
    const std::string name = f->text();
    forEachSign([&](WorldText& w) { w.text = name; });
    // Without game data the signs still change, but nothing is stored.
    GameData* d = LiveGame::Data();
    if (!d) return;
    d->shopName = name;
    LiveGame::SaveAndLoad();
}

// The letters' colour is how the sign looks this visit; only the name is part of the save.
void ChangeShopName::Change_Color(glm::vec4 c) {
    forEachSign([&](WorldText& w) { w.color = c; });
}

}  // namespace qm
