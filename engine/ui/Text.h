#pragma once
// A text label. `fontSize` is in canvas units (pixels = fontSize x Element::pixelScale()). With
// `richText`, <color=...>, <b>, <i> and <size=...> tags style parts of it; runs() splits it.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace qm::ui {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextRun {
    std::string text;
    glm::vec4 color;
    bool bold = false;
    bool italic = false;
    float size = 0;  // canvas units
    bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let pointers through to the control they sit on

    std::string text;
    float fontSize = 36.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool richText = true;

    // The text split into styled runs (one run when there are no tags), colours before tint/alpha.
    std::vector<TextRun> runs() const;
    // The text without its tags.
    std::string plainText() const;
};

// Parses rich-text tags; unknown or malformed tags stay as written.
std::vector<TextRun> parseRichText(const std::string& text, glm::vec4 color, float size, bool bold);

}  // namespace qm::ui
