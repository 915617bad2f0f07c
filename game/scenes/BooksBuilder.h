#pragma once
// The ledger and the card album: their HUD buttons (under the top strip's right end), their keys
// (L, K; Esc closes them) and their panels over the HUD.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

struct BooksBuilder {
    static void Build(Scene& s, GameObject& canvas, GameObject& managers);
};

}  // namespace qm
