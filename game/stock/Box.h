#pragma once
// A deliverable product's templates: the full delivery box (an ItemInBox with its items as
// children) and one item as it stands on a rack (used to rebuild rack contents from the save).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/ProductType.h"

namespace qm {

struct Box {
    ProductType productType = ProductType::CARD_PACK_1;
    ObjectTemplate itemBoxPrefab;
    ObjectTemplate itemPrefab;
    Ref<GameObject> horizontalItems;  // carried by the content, not used
};

}  // namespace qm
