#pragma once
// The open/closed sign at the door. Using it opens or closes the shop for customers; the state is
// the save's shop_Status, shown by turning the sign and writing "Open" or "Closed" on both faces.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/WorldText.h"
#include "game/interaction/I_NOT_PICKABLE.h"

namespace qm {

class Shop_Open_Close : public Component, public I_NOT_PICKABLE {
public:
    Ref<WorldText> text1, text2;        // both faces of the sign
    Ref<GameObject> shopOpenCloseMesh;  // the turning part

    static constexpr float kTurnSeconds = 0.25f;  // game seconds
    // The terms the shop's signs show for its state.
    static constexpr const char* kOpenTerm = "Open";
    static constexpr const char* kClosedTerm = "Closed";

    // Toggles the open state, shows it and saves.
    void IAction() override;
    // Shows the saved state on the sign (and hands it to the aim controller).
    void Door_Open_Close();
    bool HighlightOnAim() const override { return true; }

protected:
    void start() override;
};

}  // namespace qm
