/*
 * Builds the album view by joining the card catalogue in CardOpenManager with the counts in the
 * save. Refresh takes a sorted list from Entries, writes the total, colours the sort buttons and
 * rebuilds the grid's cells; Sort changes the order and then refreshes. Nothing here watches the
 * save, so the view follows a changed count only when Refresh runs again.
 */
#include "game/cards/CardAlbum.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "game/cards/CardArt.h"
#include "game/cards/CardOpenManager.h"
#include "game/data/GameData.h"
#include "game/gameplay/LiveGame.h"
#include "game/gameplay/Texts.h"

namespace qm {
namespace {

Ref<CardAlbum> g_instance;

const glm::vec4 kSilhouette{0.05f, 0.06f, 0.08f, 1};
const glm::vec4 kChosen{0.2f, 0.55f, 0.35f, 1}, kOther{0.2f, 0.24f, 0.3f, 1};

// Neither this text nor the card face is a raycast target, so they do not catch the pointer.
ui::Text& cellText(GameObject& cell, const std::string& name, float y, const std::string& text, float size) {
    GameObject& o = cell.scene().createObject(name, &cell.transform());
    ui::Element::of(o).place({0.5f, 0}, {0.5f, 0}, {0, y}, {CardAlbum::kCellSize.x, 40});
    auto& t = o.addComponent<ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

}  // namespace

CardAlbum* CardAlbum::Instance() {
    return g_instance.get();
}

void CardAlbum::awake() {
    g_instance = this;
}

void CardAlbum::onDestroy() {
    // Only the registered album clears the pointer, so an older one destroyed late does not
    // unregister its successor.
    if (g_instance.get() == this) g_instance = nullptr;
}

// Gives an entry for each catalogue card that has a definition, with count 0 if the save is null
// or does not list it. Without a CardOpenManager the list is empty.
std::vector<CardAlbum::Entry> CardAlbum::Entries(const GameData* data, Order order) {
    std::vector<Entry> out;
    CardOpenManager* cards = CardOpenManager::Instance();
    if (!cards) return out;
    for (const RevealedCards_Data& c : cards->revealedCards_Data) {
        if (!c.itemScriptable) continue;
        Entry e;
        e.card = c.itemScriptable->ProductType;
        e.name = c.itemScriptable->itemName;
        e.value = c.itemScriptable->marketPrice;
        // Repeated records of a card add up and negative counts add nothing: 3 and -1 give 3.
        if (data && data->revealCardSave)
            for (const RevealCardSave& s : *data->revealCardSave)
                if (s.productType == e.card) e.count += std::max(0, int(s.numberOfCards));
        out.push_back(std::move(e));
    }
    // Collected cards first in both orders; the catalogue's order breaks ties.
    if (order == Order::Value)
        std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
            // Ranks by the worth of all copies: three cards at 2.00 come before one at 5.00. The
            // first test keeps a collected card with a price of zero ahead of those not collected.
            return (a.count > 0) != (b.count > 0) ? a.count > 0 : a.value * a.count > b.value * b.count;
        });
    if (order == Order::Count)
        std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.count > b.count; });
    return out;
}

float CardAlbum::CollectionValue(const std::vector<Entry>& entries) {
    float sum = 0;
    for (const Entry& e : entries) sum += e.value * float(e.count);
    return sum;
}

void CardAlbum::Sort(Order order) {
    order_ = order;
    Refresh();
}

void CardAlbum::Refresh() {
    shown_ = Entries(LiveGame::Data(), order_);
    int collected = 0;
    // The comparison adds 1 for each card type owned, however many copies there are.
    for (const Entry& e : shown_) collected += e.count > 0;
    Texts::Set(totalText, Texts::Translate("Collection value") + " " + Texts::Money(CollectionValue(shown_)) +
                              "   " + std::to_string(collected) + " / " + std::to_string(shown_.size()));
    for (auto [button, o] : {std::pair{byValueButton, Order::Value}, std::pair{byCountButton, Order::Count}})
        if (ui::Button* b = button.get())
            if (auto* img = b->gameObject().getComponent<ui::Image>()) img->color = o == order_ ? kChosen : kOther;
    // The total and the button colours are already set, so they stay current even without a grid.
    GameObject* g = grid.get();
    if (!g) return;
    for (Transform* c : g->transform().children()) engine().destroy(&c->gameObject());
    CardOpenManager* cards = CardOpenManager::Instance();
    for (const Entry& e : shown_) {
        GameObject& cell = g->scene().createObject(std::string("Album_") + productTypeName(e.card), &g->transform());
        ui::Element::of(cell).place({0, 1}, {0, 1}, {0, 0}, kCellSize);
        GameObject& face = g->scene().createObject("Face", &cell.transform());
        ui::Element::of(face).place({0.5f, 1}, {0.5f, 1}, {0, 0}, {kCellSize.x, 280});
        auto& img = face.addComponent<ui::Image>();
        img.raycastTarget = false;
        img.preserveAspect = true;
        const ItemScriptable* def = nullptr;
        if (cards)
            for (const RevealedCards_Data& c : cards->revealedCards_Data)
                if (c.itemScriptable && c.itemScriptable->ProductType == e.card) def = c.itemScriptable;
        // The face needs the definition as well as a count; a card lacking either is drawn as an
        // outline.
        if (e.count > 0 && def) {
            img.sprite = CardArt::SpriteOf(*def);
            cellText(cell, "Name", 44, Texts::Translate(e.name), 28);
            cellText(cell, "Count", 8, "x" + std::to_string(e.count) + "   " + Texts::Money(e.value), 26);
        } else {
            // Not collected yet: the card's outline without its face or name.
            img.color = kSilhouette;
            cellText(cell, "Name", 44, "?", 34);
        }
    }
}

}  // namespace qm
