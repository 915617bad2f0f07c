/*
 * Splits a tagged string into runs of uniform style in one pass from left to right. Open colours
 * and sizes sit on stacks, while bold and italic are counted, so closing a nested tag brings back
 * the outer style. Characters gather in a pending buffer that is flushed before each style change.
 * Text::runs and Text::plainText share this parser when rich text is on, so a tag it rejects stays
 * visible in both.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <optional>

namespace qm::ui {
namespace {

// Accepts a listed name, #rrggbb or #rrggbbaa, in any letter case and optionally in matching
// quotes. Anything else gives nullopt, which makes the parser keep the tag as text.
std::optional<glm::vec4> parseColor(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    // The cast matters because tolower is undefined for negative char values, which bytes outside
    // ASCII can be.
    for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
    struct Named {
        const char* name;
        glm::vec4 c;
    };
    static const Named kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (const Named& n : kNames)
        if (v == n.name) return n.c;
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    // Starts at 1 so that the six-digit form, which never writes the fourth component, is opaque.
    glm::vec4 out(1.0f);
    for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        // Both digits are checked first, since std::stoi would read "1g" as 1 and throw on "gg".
        // For "#ff8000" the result is 1, about 0.502, 0 and 1.
        if (!std::isxdigit(static_cast<unsigned char>(v[i])) ||
            !std::isxdigit(static_cast<unsigned char>(v[i + 1])))
            return std::nullopt;
        out[int(k)] = float(std::stoi(v.substr(i, 2), nullptr, 16)) / 255.0f;
    }
    return out;
}

}  // namespace

std::vector<TextRun> parseRichText(const std::string& text, glm::vec4 color, float size, bool bold) {
    std::vector<glm::vec4> colorStack;
    // Counted rather than flagged: in "<b><b>x</b>y</b>" the y is still bold.
    int boldDepth = 0, italicDepth = 0;
    std::vector<float> sizeStack;
    auto current = [&] {
        // Reads the style in force at the moment of the call. Tags can add bold to a label that is
        // not bold, but cannot remove it from one that is.
        return TextRun{"", colorStack.empty() ? color : colorStack.back(), bold || boldDepth > 0,
                       italicDepth > 0, sizeStack.empty() ? size : sizeStack.back()};
    };
    std::vector<TextRun> runs;
    std::string pending;
    auto flush = [&] {
        // Tags with nothing between them create no empty run.
        if (pending.empty()) return;
        TextRun r = current();
        r.text = std::move(pending);
        pending.clear();
        // Joins neighbours of equal style, so "a<b></b>b" comes out as the single run "ab".
        if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold &&
            runs.back().italic == r.italic && runs.back().size == r.size)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // A '<' with no '>' after it is ordinary text.
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.rfind("color=", 0) == 0) {
                    if (auto c = parseColor(tag.substr(6))) {
                        // The flush has to come before the stack changes, or the text before the
                        // tag would take on the new style. The other tags follow the same order.
                        flush();
                        colorStack.push_back(*c);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color" && !colorStack.empty()) {
                    flush();
                    colorStack.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else if (tag == "i") {
                    flush();
                    ++italicDepth;
                } else if (tag == "/i" && italicDepth > 0) {
                    flush();
                    --italicDepth;
                } else if (tag.rfind("size=", 0) == 0 && tag.size() > 5 &&
                           tag.find_first_not_of("0123456789.", 5) == std::string::npos) {
                    flush();
                    sizeStack.push_back(std::stof(tag.substr(5)));
                } else if (tag == "/size" && !sizeStack.empty()) {
                    flush();
                    sizeStack.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a rejected tag only the '<' is copied and scanning resumes right after it. In
        // "<<b>x" the first '<' is kept and "<b>" is still recognised.
        pending += text[i++];
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::runs() const {
    // Gives one run even for an empty string, where the parser would return none.
    if (!richText) return {TextRun{text, color, bold, false, fontSize}};
    return parseRichText(text, color, fontSize, bold);
}

std::string Text::plainText() const {
    if (!richText) return text;
    std::string out;
    for (const TextRun& r : parseRichText(text, color, fontSize, bold)) out += r.text;
    return out;
}

}  // namespace qm::ui
