#include "game/scenes/StoreBuilder.h"


#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Element.h"
#include "game/data/DefaultData.h"
#include "game/data/ItemLibrary.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/UIManager.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudIcons.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/StockBuilder.h"
#include "game/stock/Mac.h"
#include "game/stock/ProductArt.h"
#include "game/stock/ProductManager.h"
#include "game/stock/Product_Store.h"
#include "game/stock/Products_Main.h"
#include "game/upkeep/ClothingMachineManager.h"
#include "game/upkeep/CountdownTimer.h"

namespace qm {

namespace {

const glm::vec4 kPanel = HudStyle::kPanelOpaque;  // the HUD does not show through the store

constexpr float kHeader = 100, kTabBar = 90, kMargin = 20, kGap = 18;

struct Group {
    ProductMainType type;
    const char* term;     // the tab's label
    const char* tabName;  // the tab button's object name
};
const Group kGroups[] = {{ProductMainType::FURNITURE, "FURNITURE", "FurnitureTabBtn"},
                         {ProductMainType::CARDS, "CARDS", "CardsTabBtn"},
                         {ProductMainType::DECORATION, "DECORATION", "DecorationTabBtn"}};

// Pack and box series follow the product numbers (CARD_PACK_1 and CARD_BOX_1 share colours).
ui::SpritePtr iconOf(const ItemScriptable& item) {
    if (item.productMainType == ProductMainType::FURNITURE) {
        if (ui::SpritePtr picture = HudIcons::Furniture(item.ProductType)) return picture;
        return ProceduralTextures::woodPlanks()->toSprite(item.sp);
    }
    return ProductArt::SpriteOf(item);
}

// The products a tab offers, in the order of the new game's group record.
std::vector<ItemScriptable*> productsOf(ProductMainType type) {
    std::vector<ItemScriptable*> out;
    const GameData& d = DefaultData::shared().Get_Default_Data();
    if (!d.products_Data) return out;
    for (const Products_Data& g : *d.products_Data) {
        if (g.productMainType != type || !g.single_Product_Data) continue;
        for (const Single_Product_Data& r : *g.single_Product_Data)
            if (ItemScriptable* item = ItemLibrary::shared().find(r.productType)) out.push_back(item);
    }
    return out;
}

ui::Text& leftLabel(GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                    const std::string& text, float font, glm::vec4 colour = {1, 1, 1, 1}) {
    ui::Text& t = HudBuilder::Label(parent, name, kTopLeft, pos, size, text, font, colour);
    t.alignment = ui::TextAlign::MiddleLeft;
    return t;
}

Product_Store& buildRow(GameObject& tab, ItemScriptable& item, glm::vec2 pos, glm::vec2 size) {
    const std::string type = productTypeName(item.ProductType);
    GameObject& row =
        HudBuilder::Panel(tab, StoreBuilder::RowName(type), kTopLeft, pos, size, HudStyle::kTile).gameObject();
    HudStyle::Tile(*row.getComponent<ui::Image>());
    auto& store = row.addComponent<Product_Store>();
    store.itemScriptable = &item;
    store.productType = item.ProductType;

    const float iconW = std::min(120.0f, size.y - 30), iconH = size.y - 30;
    // The picture on a lighter card, so dark wrappers stand out from the row.
    auto& card = HudBuilder::Panel(row, type + "_IconCard", kTopLeft, {15, -15}, {iconW, iconH}, HudStyle::kTrack);
    HudStyle::Tile(card);
    card.raycastTarget = false;
    auto& icon = HudBuilder::Panel(row, type + "_Icon", kTopLeft, {19, -19}, {iconW - 8, iconH - 8}, {1, 1, 1, 1});
    icon.sprite = iconOf(item);
    icon.cornerRadius = HudStyle::kTileRadius - 4;
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    store.item_Img = &icon;
    // How many units a box holds, on the box's picture: the unit price and the box total differ by it.
    if (ProductArt::IsPack(item.ProductType) || ProductArt::IsBox(item.ProductType)) {
        const int perBox =
            ProductArt::IsPack(item.ProductType) ? StockBuilder::kPackBoxSlots : StockBuilder::kCardBoxSlots;
        // Over the wrapper's crimped top, clear of the series name printed low on it.
        auto& badge = HudBuilder::Panel(icon.gameObject(), type + "_BoxBadge", kTopRight, {0, 0}, {64, 34},
                                        HudStyle::kPlate);
        HudStyle::Round(badge);
        badge.raycastTarget = false;
        HudStyle::Title(HudBuilder::Label(badge.gameObject(), type + "_BoxSize", kCentre, {0, 0}, {64, 34},
                                          "\u00d7" + std::to_string(perBox), HudStyle::kSmall, HudStyle::kAccent));
    }

    // Right of the icon: name, unit price, quantity (minus, amount, plus); along the bottom the
    // cart total and the add-to-cart button.
    const float x = iconW + 30, w = size.x - x - 12;
    store.itemNameText = &leftLabel(row, type + "_Name", {x, -6}, {w, 38}, item.itemName, 30);
    HudBuilder::TermLabel(row, type + "_UnitCaption", kTopLeft, {x, -44}, {w * 0.5f, 30}, "Unit price",
                          HudStyle::kSmall, HudStyle::kMuted)
        .alignment = ui::TextAlign::MiddleLeft;
    store.itemUnitPriceText =
        &leftLabel(row, type + "_UnitPrice", {x + w * 0.5f, -44}, {w * 0.5f, 30}, "$0.00", 28, HudStyle::kPrice);
    const float qy = -78, bs = 46;
    store.minusBtn =
        &HudBuilder::Button(row, StoreBuilder::RowButtonName(type, "Minus"), kTopLeft, {x, qy}, {bs, bs}, "",
                            HudStyle::kSecondary);
    Texts::Set(HudBuilder::LabelOf(*store.minusBtn.get()), "-");
    store.amountText = &HudBuilder::Label(row, type + "_Amount", kTopLeft, {x + bs, qy}, {60, bs}, "0", 30);
    store.plusBtn = &HudBuilder::Button(row, StoreBuilder::RowButtonName(type, "Plus"), kTopLeft,
                                        {x + bs + 60, qy}, {bs, bs}, "", HudStyle::kSecondary);
    Texts::Set(HudBuilder::LabelOf(*store.plusBtn.get()), "+");
    ui::Text& total = HudBuilder::Label(row, type + "_Total", kBottomLeft, {x, 8}, {w - 160, 50}, "$0.00", 30,
                                        HudStyle::kTotal);
    total.alignment = ui::TextAlign::MiddleLeft;
    store.totalPriceText = &total;
    store.addToCartBtn = &HudBuilder::Button(row, StoreBuilder::RowButtonName(type, "Buy"), kBottomRight,
                                             {-12, 8}, {150, 50}, "Buy", HudStyle::kConfirm);

    // The lock covers the whole row and takes its clicks.
    auto& lock = HudBuilder::Panel(row, type + "_Lock", kCentre, {0, 0}, size, {0.02f, 0.02f, 0.04f, 0.82f});
    HudStyle::Tile(lock);
    store.lock_Img = &lock.gameObject();
    store.unlockText = &HudBuilder::Label(lock.gameObject(), type + "_UnlockText", kCentre, {0, 0},
                                          {size.x - 20, 60}, "", 36, HudStyle::kAccent);
    lock.gameObject().setActive(false);
    return store;
}

void buildStorePanel(GameObject& canvas, ProductManager& pm, UIManager& ui) {
    auto& panelImg = HudBuilder::Box(canvas, "Store_Panel", kCentre, {0, 0},
                                       {StoreBuilder::kPanelWidth, StoreBuilder::kPanelHeight}, kPanel);
    GameObject& panel = panelImg.gameObject();
    ui.store_Panel = &panel;

    ui::Text& title = HudBuilder::TermLabel(panel, "StoreTitle", kTopLeft, {30, -20}, {400, 60}, "STORE", 48);
    title.alignment = ui::TextAlign::MiddleLeft;
    HudStyle::Title(title);
    pm.cashText = &HudBuilder::Label(panel, "StoreCashText", kTop, {0, -20}, {600, 60}, "$0.00", 48, HudStyle::kCash);
    HudStyle::Title(*pm.cashText.get());
    auto& close = HudBuilder::Button(panel, "StoreCloseBtn", kTopRight, {-20, -14}, {100, 80}, "X", HudStyle::kClose);
    ui.storeCloseBtn = &close.gameObject();
    Ref<UIManager> uiRef = &ui;
    close.onClick.bindPersistent([uiRef] {
        if (UIManager* u = uiRef.get()) u->StoreClose();
    });

    // Tabs, each with its highlight bar; the second cash label at the tab bar's right end.
    const float tabW = 320;
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        const Group& g = kGroups[i];
        auto& tab =
            HudBuilder::Button(panel, g.tabName, kTopLeft, {kMargin + float(i) * (tabW + 12), -kHeader},
                               {tabW, kTabBar - 14}, g.term, HudStyle::kSecondary);
        auto& bar = HudBuilder::Panel(tab.gameObject(), std::string(g.tabName) + "Highlight", kBottom, {0, 4},
                                      {tabW - 2 * HudStyle::kButtonRadius, 8}, HudStyle::kAccent);
        HudStyle::Round(bar);
        bar.raycastTarget = false;
        pm.mainHighlighters.push_back(&bar.gameObject());
        pm.itemMainBtns.push_back(&tab);
        Ref<ProductManager> pmRef = &pm;
        const int index = int(i);
        tab.onClick.bindPersistent([pmRef, index] {
            if (ProductManager* p = pmRef.get()) p->SelectItemMain(index);
        });
    }
    HudBuilder::TermLabel(panel, "StoreCashCaption", kTopRight, {-330, -kHeader}, {240, kTabBar - 14}, "Cash",
                          HudStyle::kBody, HudStyle::kMuted)
        .alignment = ui::TextAlign::MiddleRight;
    pm.cashText2 = &HudBuilder::Label(panel, "StoreCashText2", kTopRight, {-kMargin, -kHeader},
                                      {300, kTabBar - 14}, "$0.00", HudStyle::kHeading, HudStyle::kCash);

    // Tab pages: rows in a grid that always fits the page.
    const float top = kHeader + kTabBar;
    const glm::vec2 area{StoreBuilder::kPanelWidth - 2 * kMargin, StoreBuilder::kPanelHeight - top - kMargin};
    for (size_t i = 0; i < std::size(kGroups); ++i) {
        const Group& g = kGroups[i];
        GameObject& page =
            HudBuilder::Node(panel, std::string("Tab_") + g.term, kTopLeft, {kMargin, -top}, area);
        auto& tab = page.addComponent<Products_Main>();
        tab.productMainType = g.type;
        pm.items_Main_Panel.push_back(&page);
        std::vector<ItemScriptable*> items = productsOf(g.type);
        if (items.empty())
            HudBuilder::TermLabel(page, "EmptyText", kCentre, {0, 0}, {area.x, 80},
                                  "Nothing for sale here yet", HudStyle::kHeading, HudStyle::kMuted);
        const int cols = StoreBuilder::kColumns;
        const int rows = std::max(1, (int(items.size()) + cols - 1) / cols);
        const float w = (area.x - kGap * float(cols - 1)) / float(cols);
        const float h = std::min(200.0f, (area.y - kGap * float(rows - 1)) / float(rows));
        for (size_t k = 0; k < items.size(); ++k) {
            const int c = int(k) % cols, r = int(k) / cols;
            Product_Store& row =
                buildRow(page, *items[k], {float(c) * (w + kGap), -float(r) * (h + kGap)}, {w, h});
            tab.product_Store.push_back(&row);
        }
        page.setActive(i == 0);
        pm.mainHighlighters[i]->setActive(i == 0);
    }
    panel.setActive(false);
}

void buildCountdown(GameObject& canvas, CountdownTimer& ct) {
    // The panel hangs off the screen's right edge and slides in from there.
    GameObject& rail = HudBuilder::Node(canvas, "TimerRail", {1, 0.68f}, {0, 0}, {0, 0});
    constexpr float kW = 480, kH = 210;
    auto& panel = HudBuilder::Box(rail, "TimerPanel", kCentre, {0, 0}, {kW, kH}, kPanel);
    ct.timerPanel = &panel.gameObject();
    ct.InValue = -(kW / 2 + 20);
    ct.OutValue = kW / 2 + 40;
    panel.transform().localPosition.x = ct.OutValue;
    ui::Element::of(panel.gameObject()).setAnchoredPosition({ct.OutValue, 0});
    ct.statusText =
        &HudBuilder::Label(panel.gameObject(), "StatusText", kTop, {0, -16}, {kW - 30, 64}, "", 38);
    auto& video = HudBuilder::Button(panel.gameObject(), "FastDeliveryBtn", kBottom, {0, 18}, {380, 90},
                                     "FAST DELIVERY", HudStyle::kConfirm);
    ct.videoBtn = &video;
    auto& icon = HudBuilder::Panel(video.gameObject(), "VideoIcon", {0, 0.5f}, {10, 0}, {56, 40},
                                   {0.9f, 0.2f, 0.2f, 1});
    icon.cornerRadius = 8;
    icon.raycastTarget = false;
    HudBuilder::Label(icon.gameObject(), "VideoIconText", kCentre, {0, 0}, {56, 40}, "AD", 24).raycastTarget =
        false;
    ct.videoIcon = &icon.gameObject();
    icon.gameObject().setActive(false);
    Ref<CountdownTimer> ctRef = &ct;
    video.onClick.bindPersistent([ctRef] {
        if (CountdownTimer* c = ctRef.get()) c->FastDeliveryAds();
    });

    // Shown when the store is asked for while a delivery counts down.
    auto& prompt = HudBuilder::Box(canvas, "TimerPrompt", kCentre, {0, 0}, {900, 300}, kPanel);
    HudBuilder::TermLabel(prompt.gameObject(), "TimerPromptText", kTop, {0, -40}, {840, 120},
                          "Your order is on its way. Wait for the delivery.", 40);
    Ref<GameObject> promptRef = &prompt.gameObject();
    HudBuilder::Button(prompt.gameObject(), "TimerPromptOkBtn", kBottom, {0, 30}, {240, 90}, "OK", HudStyle::kConfirm)
        .onClick.bindPersistent([promptRef] {
            if (GameObject* o = promptRef.get()) o->setActive(false);
        });
    ct.timerPrompt = &prompt.gameObject();
    prompt.gameObject().setActive(false);
}

}  // namespace

std::string StoreBuilder::RowName(const std::string& product) {
    return "Row_" + product;
}
std::string StoreBuilder::RowButtonName(const std::string& product, const std::string& button) {
    return product + "_" + button + "Btn";
}

void StoreBuilder::Build(Scene& s, GameObject& canvas, GameObject& managers, UIManager& ui) {
    auto& pm = managers.addComponent<ProductManager>();
    auto& ct = managers.addComponent<CountdownTimer>();
    buildStorePanel(canvas, pm, ui);
    buildCountdown(canvas, ct);

    // Orders of card products are delivered together once the store is closed: by the machine
    // when it opened the store, otherwise after the countdown.
    Ref<CountdownTimer> ctRef = &ct;
    if (ui::Button* close = ui.storeCloseBtn ? ui.storeCloseBtn->getComponent<ui::Button>() : nullptr)
        close->onClick.bindPersistent([ctRef] {
            if (ClothingMachineManager* m = ClothingMachineManager::Instance(); m && m->TakeOrders()) return;
            if (CountdownTimer* c = ctRef.get()) c->StartCountDown();
        });
    Ref<ProductManager> pmRef = &pm;
    ct.timerCompletedAction.bindPersistent([pmRef] {
        if (ProductManager* p = pmRef.get()) p->GeneratePurchasedEatableBox();
    });

    if (GameObject* computer = s.find("Computer")) computer->addComponent<Mac>();
}

}  // namespace qm
