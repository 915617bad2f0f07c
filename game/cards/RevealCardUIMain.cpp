#include "game/cards/RevealCardUIMain.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/ui/Element.h"
#include "game/cards/RevealedCardUI.h"
#include "game/gameplay/LiveGame.h"

namespace qm {

void RevealCardUIMain::AssignData() {
    GameData* d = LiveGame::Data();
    bool any = false;
    std::set<ProductType> seen;
    if (d && d->revealCardSave)
        for (const RevealCardSave& c : *d->revealCardSave) {
            // The first entry of a type is the one reveals raise and placing lowers; an entry of a
            // type without a row (unknown to this build) is kept in the save but not offered.
            if (!seen.insert(c.productType).second) continue;
            for (const Ref<RevealedCardUI>& r : revealedCardUI) {
                RevealedCardUI* row = r.get();
                if (!row || !row->itemScriptable || row->itemScriptable->ProductType != c.productType)
                    continue;
                // No card of the type in hand: nothing to pick.
                row->gameObject().setActive(c.numberOfCards > 0);
                if (c.numberOfCards > 0) {
                    row->SetData(c.numberOfCards);
                    any = true;
                }
                break;
            }
        }
    int shownRows = 0;
    for (const Ref<RevealedCardUI>& r : revealedCardUI)
        if (RevealedCardUI* row = r.get(); row && row->gameObject().activeSelf()) {
            ui::Element& e = ui::Element::of(row->gameObject());
            e.setAnchoredPosition({e.anchoredPosition().x, -rowStep * float(shownRows++)});
        }
    if (GameObject* e = emptyText.get()) e->setActive(!any);
}

}  // namespace qm
