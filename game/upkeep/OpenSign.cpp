/*
 * Checks the save every frame but rewrites the sign only when the state differs from the one
 * shown.
 */
#include "game/upkeep/OpenSign.h"

#include "game/gameplay/LiveGame.h"
#include "game/gameplay/Texts.h"
#include "game/upkeep/Shop_Open_Close.h"

namespace qm {

void OpenSign::show() {
    GameData* d = LiveGame::Data();
    // With no save data the sign reads as closed.
    const int open = d && d->shop_Status ? 1 : 0;
    // The initial -1 matches neither state, so the first call writes the sign.
    if (open == shown_) return;
    shown_ = open;
    const std::string word =
        Texts::Translate(open ? Shop_Open_Close::kOpenTerm : Shop_Open_Close::kClosedTerm);
    for (const Ref<WorldText>& t : {outside, inside})
        if (WorldText* w = t.get()) {
            w->text = word;
            w->color = open ? kLitColour : kDarkColour;
        }
    if (tube) {
        tube->color = open ? kLitColour : kDarkColour;
        tube->emission = open ? kGlow : glm::vec3(0);
    }
}

}  // namespace qm
