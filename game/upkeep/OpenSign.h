#pragma once
// The lit sign in the shop window: its word glows while the shop is open for customers and goes
// dark, reading "Closed", while it is shut. It follows the save's shop_Status however that
// changes (the door sign, a save loaded), so it can never tell the street the wrong thing.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/WorldText.h"

namespace qm {

class OpenSign : public Component {
public:
    Ref<WorldText> outside, inside;  // the word, read from the street and from the shop
    MaterialPtr tube;                // the glowing border: this sign's own material

    static constexpr glm::vec4 kLitColour{1.0f, 0.3f, 0.42f, 1};
    static constexpr glm::vec4 kDarkColour{0.32f, 0.2f, 0.22f, 1};
    static constexpr glm::vec3 kGlow{1.0f, 0.22f, 0.35f};

    bool lit() const { return shown_ == 1; }

protected:
    void start() override { show(); }
    void update() override { show(); }

private:
    void show();
    int shown_ = -1;  // the state on the sign: -1 none yet, 0 closed, 1 open
};

}  // namespace qm
