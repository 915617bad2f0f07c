#pragma once
// Small lookups the stock components share: the player's aim and carried box, the prompt, the
// click sound, the live save and a product's purchase record.
#include <string>

#include "game/data/GameData.h"
#include "game/interaction/TutorialSteps.h"

namespace qm {

class GameObject;
class Rack;
class ItemInBox;
class PhysicsPickup;

namespace stock {

Rack* AimedRack();
ItemInBox* CarriedBox();
void Prompt(const std::string& term);
void ClickSound();
// Freezes (false) or releases (true) the player.
void PlayerCanMove(bool canMove);
// `what` done on `object` (a filled rack's box, an opened tag) while the tutorial runs: when the
// step shown asks for it, its colliders off, the next step shown and its object made usable, the
// controls back and the player free to move; otherwise nothing (a step moves on once).
void TutorialStepDone(GameObject& object, TutorialSteps::Done what);
// The live save (null without a data manager); re-read after every save.
GameData* Data();
void Save();
// The product's purchase record in its catalogue group (by main type, then product type).
Single_Product_Data* ProductRecord(GameData& d, ProductType t);
Shelf_Data* ShelfRecord(GameData& d, int shelfId);
std::string Money(float v);  // "$0.00"

}  // namespace stock
}  // namespace qm
