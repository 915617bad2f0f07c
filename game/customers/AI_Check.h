#pragma once
// A customer's shopping state: whether it was sent past or let in, whether it has taken a
// product, the things it carries, and its route inside the shop (shelf, then queue slot) with the
// actions of each stop.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/customers/Waypoints_Data.h"

namespace qm {

class AiControllerWaypoints;

class AI_Check : public Component {
public:
    bool Is_Passed = false;       // sent past by the entry test; cleared on arrival
    bool is_In_Shop = false;      // admitted by the entry test
    bool collectProduct = false;  // has taken a product from a shelf: served at the counter
    Ref<GameObject> shopping_Bag;
    Ref<GameObject> cashMesh;
    Ref<GameObject> atmMesh;
    Ref<GameObject> playingCards;
    std::vector<Ref<GameObject>> waypoint_Sequence;  // after the entrance: shelf, queue slot
    std::vector<Waypoints_Data> waypoints_Data;      // actions per stop, by route position

    // The next target: In_Waypoint when the customer is let in, else pass_Waypoint.
    GameObject* Percentage_Check();
    // Builds the route of an admitted customer crossing the entrance.
    void Check_Inside_Shop_Waypoints();
    void Shopping_Bag_Status(bool status);
    void HaveProduct() { collectProduct = true; }

    AiControllerWaypoints* Controller() const;
};

}  // namespace qm
