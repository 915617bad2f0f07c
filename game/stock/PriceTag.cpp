/*
 * Draws a rack's price at a size that fits the tag and, on use, opens the price panel for the
 * rack's product. The panel comes from Items_Manager and is handed this tag along with the
 * product's figures.
 */
#include "game/stock/PriceTag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/Items_Manager.h"
#include "game/stock/ProductArt.h"
#include "game/stock/Rack.h"
#include "game/stock/SettingPriceCanvas.h"
#include "game/stock/StockCommon.h"
#include "game/story/TaskManager.h"

namespace qm {

void PriceTag::ShowPrice(float price) {
    WorldText* t = tagText.get();
    if (!t) return;
    t->text = stock::Money(price);
    const TextLayout& lay = t->layout();
    // The text must be set before it is measured. A text 4 times as wide as its font size would
    // take 0.184, more than 0.138, so it is drawn at 0.046 * 0.138 / 0.184 = 0.0345.
    const float width = (lay.max.x - lay.min.x) * kTextSize;
    t->fontSize = width > kTextWidth ? kTextSize * kTextWidth / width : kTextSize;
}

void PriceTag::OnMouseDown() {
    Rack* rack = shelf.get();
    ItemScriptable* product = rack && rack->isItemAssigned ? rack->current_Hold_Item : nullptr;
    if (!product) {
        stock::Prompt("Don't have products in Rack");
        return;
    }
    Items_Manager* im = Items_Manager::Instance();
    // Leaves before the player is stopped, so nobody is held still without a panel.
    if (!im) return;
    auto* panel = dynamic_cast<SettingPriceCanvas*>(im->itemPriceUI.get());
    if (GameObject* p = im->priceSetPanel.get()) p->setActive(true);
    // While the panel is open the player stands still and the on-screen controls are away.
    if (UIManager* ui = UIManager::Instance()) ui->Controls_Fader(true);
    stock::PlayerCanMove(false);
    if (panel)
        panel->SetItemData(product->itemName, product->cost, product->marketPrice, this,
                           ProductArt::SpriteOf(*product), product->PriceTagCurrentValue);
    if (rack->OnCardTable())
        if (TaskManager* tm = TaskManager::Instance()) tm->TaskCompletion(4);
    if (!PrefKeys::tutorialDone()) {
        stock::TutorialStepDone(gameObject(), TutorialSteps::Done::PriceTagOpened);
        Items_Manager::SetShown(im->actionBtn, false);
    }
}

}  // namespace qm
