#pragma once
// The card album: every creature card of the catalogue in a grid, the collected ones with their
// count and market value, the rest as silhouettes, and the whole collection's value. It reads
// the collection the save holds and changes nothing.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ProductType.h"
#include "game/gameplay/HudPanel.h"

struct GameData;

namespace qm {

class CardAlbum : public HudPanel {
public:
    enum class Order { Catalogue, Value, Count };
    struct Entry {
        ProductType card = ProductType::Embermole;
        std::string name;
        int count = 0;      // 0: not collected, shown as a silhouette
        float value = 0;    // market value of one card
    };
    static constexpr glm::vec2 kCellSize{260, 370};

    static CardAlbum* Instance();

    Ref<GameObject> grid;    // a GridLayout; one cell per catalogue card is made under it
    Ref<ui::Text> totalText;
    Ref<ui::Button> byValueButton, byCountButton;

    void Sort(Order order);

    // The catalogue with the save's counts, in the order shown.
    static std::vector<Entry> Entries(const GameData* data, Order order);
    // The market value of every collected card together.
    static float CollectionValue(const std::vector<Entry>& entries);
    const std::vector<Entry>& shown() const { return shown_; }

protected:
    void awake() override;
    void onDestroy() override;

    void Refresh() override;

private:

    Order order_ = Order::Catalogue;
    std::vector<Entry> shown_;
};

}  // namespace qm
