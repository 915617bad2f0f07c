#include "game/stock/Product_Store.h"

#include <string>

#include "engine/core/Log.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Products_Main.h"
#include "game/story/TaskManager.h"
#include "game/upkeep/CountdownTimer.h"
#include "game/ledger/ShopLedger.h"

namespace qm {

namespace {
void click() {
    if (MusicManager* m = MusicManager::Instance()) m->BtnClickSound();
}
// The index of the record of `t` in group `group` of the live save, or -1.
int indexOf(const GameData& d, ProductMainType group, ProductType t) {
    const int g = int(group);
    if (!d.products_Data || g < 0 || g >= d.products_Data->size()) return -1;
    const auto& records = (*d.products_Data)[g].single_Product_Data;
    if (!records) return -1;
    for (int i = 0; i < records->size(); ++i)
        if ((*records)[i].productType == t) return i;
    return -1;
}
// Cash labels: both store labels, the HUD display and what it remembers.
void showCash(float cash) {
    if (ProductManager* pm = ProductManager::Instance()) pm->UpdateStoreCashTexts();
    if (Progress_Manager* p = Progress_Manager::Instance()) {
        Texts::Set(p->coinsText, Texts::Money(cash));
        p->savedValue = cash;
        p->UpdateCashText();
    }
}
}  // namespace

Single_Product_Data* Product_Store::record() const {
    GameData* d = LiveGame::Data();
    if (!d || !products_Main) return nullptr;
    int i = currentProductIndex;
    const int g = int(products_Main->productMainType);
    auto valid = [&](int idx) {
        if (idx < 0 || !d->products_Data || g < 0 || g >= d->products_Data->size()) return false;
        const auto& records = (*d->products_Data)[g].single_Product_Data;
        return records && idx < records->size() && (*records)[idx].productType == productType;
    };
    if (!valid(i)) i = indexOf(*d, products_Main->productMainType, productType);
    if (!valid(i)) return nullptr;
    return &(*(*d->products_Data)[g].single_Product_Data)[i];
}

void Product_Store::onEnable() {
    Init();
    products_Main = gameObject().getComponentInParent<Products_Main>();
    GameData* d = LiveGame::Data();
    currentProductIndex = d && products_Main ? indexOf(*d, products_Main->productMainType, productType) : -1;
    if (Single_Product_Data* r = record()) {
        furnitureCounter_Placed = r->placed_Objects;
        tempCounter = r->numberOfProducts_Bought;
    } else {
        // A save without this product: the row cannot be ordered from.
        furnitureCounter_Placed = tempCounter = 0;
        setInteractable(plusBtn, false);
        setInteractable(minusBtn, false);
    }
}

void Product_Store::start() {
    Ref<Product_Store> self = this;
    auto bind = [self](const Ref<ui::Button>& b, auto fn) {
        if (ui::Button* btn = b.get())
            btn->onClick.addListener([self, fn] {
                if (Product_Store* s = self.get()) fn(*s);
            });
    };
    bind(addToCartBtn, [](Product_Store& s) { s.Buy(); });
    bind(plusBtn, [](Product_Store& s) { s.PlusMinusItem(true); });
    bind(minusBtn, [](Product_Store& s) { s.PlusMinusItem(false); });
    BuyBtnStatus();
    if (itemScriptable)
        SetProductData(itemScriptable->itemName, itemScriptable->cost, itemScriptable->boxCost);
}

void Product_Store::Init() {
    itemCounter = 0;
    calculateTotal = 0;
    setInteractable(addToCartBtn, false);
    Texts::Set(amountText, "0");
    Texts::Set(totalPriceText, Texts::Money(0));
    CheckProductUnlocked();
}

void Product_Store::SetProductData(const std::string& itemName, float itemUnitPrice, float boxPrice) {
    Texts::Set(itemNameText, Texts::Translate(itemName));
    Texts::Set(itemUnitPriceText, Texts::Money(itemUnitPrice));
    unit_Price = itemUnitPrice;
    box_Price = boxPrice;
}

void Product_Store::CheckProductUnlocked() {
    if (!itemScriptable || itemScriptable->productMainType != ProductMainType::CARDS) return;
    GameData* d = LiveGame::Data();
    const int level = d && d->game_Progress ? d->game_Progress->storeLevel : 0;
    const bool unlocked = level >= itemScriptable->storeLvl;
    if (GameObject* lock = lock_Img.get()) lock->setActive(!unlocked);
    if (!unlocked)
        Texts::Set(unlockText, Texts::Translate("Store Level") + std::to_string(itemScriptable->storeLvl));
}

void Product_Store::PlusMinusItem(bool status) {
    click();
    if (status) {
        itemCounter += 1;
        calculateTotal += box_Price;
        Check_Product(true);
    } else if (itemCounter > 0) {
        itemCounter -= 1;
        calculateTotal -= box_Price;
        Check_Product(false);
    }
    BuyBtnStatus();
    WriteCartLabels();
}

void Product_Store::Check_Product(bool status) {
    tempCounter += status ? 1 : -1;
    const Single_Product_Data* r = record();
    setInteractable(plusBtn, r && tempCounter < r->max_Product_Buy);
}

void Product_Store::BuyBtnStatus() {
    setInteractable(addToCartBtn, itemCounter > 0);
}

void Product_Store::WriteCartLabels() {
    Texts::Set(amountText, std::to_string(itemCounter));
    Texts::Set(totalPriceText, Texts::Money(calculateTotal));
}

void Product_Store::Buy() {
    click();
    GameData* d = LiveGame::Data();
    Single_Product_Data* r = record();
    if (!d || !r || itemCounter <= 0) {
        if (!r) Log::warning("store", "no saved record for product " + std::to_string(int(productType)));
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (d->Cash < calculateTotal) {
        // Not enough cash: the warning's add-cash button grants this cart's total, after which
        // the same cart can be bought.
        if (ui) {
            if (ui::Button* add = ui->addCashBtn_WarningPanel.get()) {
                add->onClick.removeAllListeners();
                Ref<Product_Store> self = this;
                Ref<GameObject> warning = ui->cashWarningPanel;
                add->onClick.addListener([self, warning] {
                    if (Product_Store* s = self.get()) s->AddCash(s->calculateTotal);
                    if (GameObject* w = warning.get()) w->setActive(false);
                });
            }
            if (GameObject* w = ui->cashWarningPanel.get()) w->setActive(true);
        }
        return;
    }
    if (ui) ui->Controls_Fader(false);
    r->numberOfProducts_Bought += itemCounter;
    d->Cash -= calculateTotal;
    showCash(d->Cash);
    ShopLedger::of(engine()).purchase(calculateTotal);

    const ProductMainType mainType =
        products_Main ? products_Main->productMainType : itemScriptable->productMainType;
    if (mainType == ProductMainType::FURNITURE)
        if (ProductManager* pm = ProductManager::Instance()) pm->Place_Furniture(0, productType, this);
    // Placing furniture may have saved: the record is read afresh.
    r = record();
    if (r && r->numberOfProducts_Bought >= r->max_Product_Buy) {
        setInteractable(addToCartBtn, false);
        setInteractable(plusBtn, false);
        setInteractable(minusBtn, false);
        if (TaskManager* tm = TaskManager::Instance()) {
            if (productType == ProductType::CARD_TABLE_1) tm->TaskCompleteForcefully(2);
            if (productType == ProductType::TABLE_1) tm->TaskCompleteForcefully(6);
        }
    }
    calculateTotal = 0;
    itemCounter = 0;
    WriteCartLabels();
    BuyBtnStatus();
    if (itemScriptable && itemScriptable->productMainType == ProductMainType::CARDS)
        if (CountdownTimer* ct = CountdownTimer::Instance()) ct->isPurchased = true;
    LiveGame::SaveAndLoad();
}

void Product_Store::AddCash(float cash) {
    GameData* d = LiveGame::Data();
    if (!d) return;
    d->Cash += cash;
    ShopLedger::of(engine()).reward(cash);
    // The HUD display follows too, so closing the store does not leave it on the old amount.
    showCash(d->Cash);
    LiveGame::SaveAndLoad();
}

}  // namespace qm
