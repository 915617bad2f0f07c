#pragma once
// The opening story's stage in the "Gameplay" scene: the seller and the player's double on the
// pavement, their cameras, the cinematic dialogue and the shop purchase conversation with their
// panels, and our conversations from content/story/dialogues.json. Nothing starts by itself:
// the story's scene events (activities, triggers) show "Seller" and call
// `ShopUnlock::StartDialogue()` or `DialogueManager::StartConversation(name)`.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qm {

struct StoryBuilder {
    static void Build(Scene& s, GameObject& managers);
};

}  // namespace qm
