#pragma once
// The customer spawner and the owner of the customer lists: it activates pooled characters one
// after another on its own clock, keeps the customers inside the shop in queue order, turns them
// away at the entrance when the racks are empty, and takes back every character that leaves.
//
// Lists hold the characters' objects. A character is in `npcs` (the pool) when the spawner may
// activate it, in `current_Characters` while it is admitted; index i of `current_Characters`
// stands at (or walks to) reception_Waypoint[i].
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace qm {

class AI_Manager : public Component {
public:
    static AI_Manager* Instance();

    Ref<GameObject> pass_Waypoint;  // outside: where passers-by, refused and leaving customers go
    Ref<GameObject> In_Waypoint;    // the shop entrance, first stop of an admitted customer
    std::vector<Ref<GameObject>> reception_Waypoint;  // queue slots; 0 is the place at the counter
    std::vector<Ref<GameObject>> totalNPC;            // every customer character of the scene
    std::vector<Ref<GameObject>> npcs;                // the pool the spawner activates from
    std::vector<Ref<GameObject>> current_Characters;  // admitted customers, in queue order
    Ref<GameObject> current_Customer;                 // the one at the counter; never cleared
    Ref<GameObject> shoppingBagOnTable;
    Ref<GameObject> bagTarget;
    int checkReceptionIndex = 0;  // next queue slot to hand out
    float duration = 2;           // spawner-clock seconds at which the next activation is due
    float currentTime = 0;        // the spawner's clock
    float speed = 1;              // rate of that clock
    int npc_Counter = 0;          // index in npcs of the next character to activate

    static constexpr int kQueueSlots = 4;  // slots 0..3 are handed out

    // Fired once per frame, after the updates, when current_Characters has become shorter
    // (whoever shortened it), with the number still inside. The scene lowers
    // checkReceptionIndex from it, so customers who leave unserved free their slots.
    Event<int> inShopCountChanged;

    // The shelves holding products, each at most once (filled by the racks, emptied by sales).
    std::vector<Ref<GameObject>>& shop_Waypoints();

    void TutorialNotEnded();
    // Starts the endless spawn routine (once; later calls do nothing).
    void Generate_NPC();
    bool IsSpawning() const { return spawning_; }
    void Set_ReceptionIndex(int index);
    void Current_NPC_In_Shop(GameObject* npc);
    void Re_Check_AI(GameObject* obj);
    void PassCustomer();

    bool InShop(const GameObject* npc) const;
    bool InPool(const GameObject* npc) const;
    void AddToPool(GameObject* npc);
    void RemoveFromShop(GameObject* npc);
    // Every remaining customer takes the slot of its place in the list (the last stop of its
    // route); one already past its shelf walks there now. When the racks are empty nobody moves
    // up: everyone inside but the customer being served at the counter is sent away (waiting in
    // the queue they would never reach the till, so never be turned away there).
    void Move_Queue_Up();
    // Back into the pool, out of the shop, switched off (which resets the character).
    void Recycle(GameObject* npc);

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    Routine SpawnLoop();
    void Prune();
    bool spawning_ = false;
    size_t lastInShop_ = 0;
};

}  // namespace qm
