#pragma once
// The headless shop with the real catalogue, plus what a stock scenario needs: furniture and
// boxes already in the save, a restart on the saved file, and a player who carries a box to a
// rack and fills it, takes packs by hand and works the price panel.
#include <string>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/TouchControl.h"
#include "engine/input/TouchInput.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DefaultData.h"
#include "game/data/GameDataCheck.h"
#include "game/interaction/Items_Manager.h"
#include "game/stock/Item.h"
#include "game/stock/ItemInBox.h"
#include "game/stock/PriceTag.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Rack.h"
#include "game/stock/SettingPriceCanvas.h"
#include "game/stock/Shelf_Main.h"
#include "tests/stock/StoreFixture.h"

namespace qm::testing {

class StockTest : public StoreTest {
protected:
    // Before play(): a placed piece of furniture in the save (its bought and placed counts too).
    void seedFurniture(ProductType kind, int id) {
        GameData& f = *save.file;
        Shelf_Data s;
        s.ID = id;
        s.furnitureType = kind;
        f.shelf_Data->push_back(s);
        Single_Product_Data& r = saved(kind);
        r.numberOfProducts_Bought += 1;
        r.placed_Objects += 1;
        *save.live = f;
    }
    // Before play(): a delivery box lying in the shop.
    void seedBox(ProductType t, int quantity, float x, float z) {
        GameData& f = *save.file;
        f.itemBoxMain->push_back(ItemBoxMain{t, f.counter, quantity, x, 0, z});
        f.counter += 1;
        *save.live = f;
    }
    // Before play(): the seeded save goes through the check every load of the game makes (the
    // in-memory save skips it).
    void checkedAsLoaded() {
        GameDataCheck::makePlayable(*save.file, DefaultData::shared().Get_Default_Data());
        *save.live = *save.file;
    }
    // Quits and starts the game again on what was saved.
    ScriptedPlayer& restart() {
        player.reset();
        engine.reset();
        *save.live = *save.file;
        return play();
    }

    // --- what the player does ---
    void goTo(glm::vec3 p) { GameManager::Instance()->player->transform().setPosition(p); }
    // Walks out to a box (from the street side for the ones at the marker) and picks it up.
    bool carry(const std::string& box) {
        GameObject* b = engine->find(box);
        if (!b) return false;
        glm::vec3 at = b->transform().position();
        if (at.z > 4.2f) goTo({at.x, 0, at.z + 1.5f});
        if (!player->standBefore(box, 1.2f) || !player->isShown("PickDropBtn")) return false;
        player->press("PickDropBtn");
        return pickup().isPicked && pickup().item_Box;
    }
    // Turns the view with the look pad, as lookAt does, until the aim ray rests on `target`
    // itself (a rack, not an item standing on it), looking at the world point `at`.
    bool lookAtPoint(glm::vec3 at, const GameObject* target) {
        GameManager* gm = GameManager::Instance();
        auto* pad = gm->player->getComponentInChildren<TouchLookPad>();
        if (pickup().aimed() == target) return true;
        const glm::vec2 screen = engine->service<TouchInput>().screenSize;
        glm::vec2 finger{(pad->rect.x + pad->rect.z * 0.97f) * screen.x,
                         (pad->rect.y + pad->rect.w * 0.98f) * screen.y};
        player->script().touchDown(finger, 7);
        player->frames(1);
        for (int i = 0; i < 120 && pickup().aimed() != target; ++i) {
            Transform& eye = pickup().cam->transform();
            glm::vec3 d = at - eye.position(), f = eye.forward();
            float yaw = std::remainder(glm::degrees(std::atan2(d.x, d.z) - std::atan2(f.x, f.z)), 360.0f);
            float pitch =
                glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)) - std::atan2(-f.y, std::hypot(f.x, f.z)));
            glm::vec2 step = glm::vec2(yaw, -pitch) / pad->degreesPerPixel;
            if (glm::length(step) > 60) step = glm::normalize(step) * 60.0f;
            finger += step;
            player->script().touchMove(finger, 7);
            player->frames(1);
        }
        player->script().touchUp(finger, 7);
        player->frames(1);
        return pickup().aimed() == target;
    }
    // Stands before the rack's shelf and aims at the rack itself, above the items on it.
    bool aimAtRack(const std::string& rackPath) {
        GameObject* r = engine->find(rackPath);
        if (!r) return false;
        GameObject& shelf = r->transform().parent()->gameObject();
        glm::vec3 front = shelf.transform().transformPoint({0, 0, -1.3f});
        goTo({front.x, 0, front.z});
        return lookAtPoint(r->transform().transformPoint({0, 0.02f, -0.12f}), r);
    }
    // Presses the item button `times` times while aiming at the rack; false if it was not offered.
    bool fill(const std::string& rackPath, int times) {
        if (!aimAtRack(rackPath)) return false;
        for (int i = 0; i < times; ++i) {
            if (!player->isShown("ItemActionBtn")) return false;
            player->press("ItemActionBtn");
        }
        player->wait(0.3f);  // the last item reaches its slot
        return true;
    }
    // Aims at an object and presses the action button (use the computer, pick a pack, open a tag).
    bool use(const std::string& path) {
        if (!player->lookAt(path) || !player->isShown("ActionBtn")) return false;
        return player->press("ActionBtn");
    }
    bool openPricePanel(const std::string& rackPath) {
        aimAtRack(rackPath);
        return use(rackPath + "/PriceTag") && player->isShown("PriceSetPanel");
    }
    // Holds a HUD button down for `seconds` of game time, then lets go.
    void hold(const std::string& name, float seconds) {
        auto& ui = engine->service<ui::UiSystem>();
        glm::vec2 at = player->button(name)->element().screenRect().center();
        ui.pointerDown(at, ui::UiSystem::kTestPointer);
        player->wait(seconds);
        ui.pointerUp(at, ui::UiSystem::kTestPointer);
        player->frames(1);
    }
    // Drags the price slider to `price` (as a finger would, to the exact spot).
    void dragPrice(float price) { canvas().m_Slider->setValue(price); }

    // --- what the player sees ---
    PhysicsPickup& pickup() { return *GameManager::Instance()->player->getComponent<PhysicsPickup>(); }
    Rack& rack(const std::string& path) { return *engine->find(path)->getComponent<Rack>(); }
    int itemsOn(const std::string& path) { return int(rack(path).Items().size()); }
    std::string tagText(const std::string& rackPath) { return rack(rackPath).priceTag->tagText->text; }
    std::string prompt() { return Texts::Get(Items_Manager::Instance()->promptText); }
    ItemInBox& box(const std::string& name) { return *engine->find(name)->getComponent<ItemInBox>(); }
    SettingPriceCanvas& canvas() {
        return *engine->find("PriceSetPanel")->getComponent<SettingPriceCanvas>();
    }
    // The saved record of a rack (null when the file has none).
    const Racks_Data* savedRack(int shelfId, int rackId) {
        for (const Shelf_Data& s : *save.file->shelf_Data)
            if (s.ID == shelfId)
                for (const Racks_Data& r : *s.racks)
                    if (r.rack_ID == rackId) return &r;
        return nullptr;
    }
    const ItemBoxMain* savedBox(int id) {
        for (const ItemBoxMain& b : *save.file->itemBoxMain)
            if (b.box_ID == id) return &b;
        return nullptr;
    }
};

}  // namespace qm::testing
