#pragma once
// Text drawn in the world on an object: price tags, signs, the card terminal's screen, card
// names. The text lies in the object's XY plane and reads correctly from its -Z side (a camera
// looking along the object's +Z), centred on the object by default.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Font.h"

namespace qm {

class WorldText : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string t, float size = 0.1f, glm::vec4 c = glm::vec4(0, 0, 0, 1))
        : text(std::move(t)), fontSize(size), color(c) {}

    std::string text;
    float fontSize = 0.1f;  // line height in metres
    glm::vec4 color{0, 0, 0, 1};
    TextAlign alignment = TextAlign::Center;
    bool verticallyCentred = true;  // else the first line's baseline sits on the origin
    // Metres the text may span (0: no limit); a longer one is drawn smaller to fit, as a sign
    // painter would letter a long name.
    float maxWidth = 0;
    // Glyphs shown from the start (a typewriter reveal; spaces have none); negative shows all.
    int maxVisibleCharacters = -1;

    // Layout in em units, rebuilt when the text changes; empty without a font.
    const TextLayout& layout() const;
    // The line height it is drawn at: `fontSize`, less where `maxWidth` asks.
    float drawnSize() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    mutable std::string laidOut_;
    mutable TextAlign laidOutAlign_ = TextAlign::Left;
    mutable bool hasLayout_ = false;
    mutable TextLayout layout_;
};

}  // namespace qm
