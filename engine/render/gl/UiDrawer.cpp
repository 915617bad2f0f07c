#include "engine/render/gl/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <glm/gtc/constants.hpp>

#include "engine/render/gl/ImGuiLayer.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

namespace {
ImU32 toColor(glm::vec4 c) {
    c = glm::clamp(c, 0.0f, 1.0f);
    return IM_COL32(int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f),
                    int(c.a * 255 + 0.5f));
}

// The element's corners in window pixels (origin top-left): bottom-left, bottom-right,
// top-right, top-left of its own rectangle, rotation and scale included.
struct Corners {
    ImVec2 p[4];
};
Corners cornersOf(const ui::DrawItem& d, float screenHeight) {
    ui::Element& e = *d.element;
    glm::vec2 size = e.cachedSize();
    glm::vec2 lo = -e.pivot * size, hi = (glm::vec2(1.0f) - e.pivot) * size;
    glm::vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    Corners c;
    for (int i = 0; i < 4; ++i) {
        glm::vec4 w = d.world * glm::vec4(local[i], 0, 1);
        c.p[i] = ImVec2(w.x, screenHeight - w.y);
    }
    return c;
}

ImVec2 lerp(ImVec2 a, ImVec2 b, float t) {
    return ImVec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}
// Bilinear point of the element's quad at (u, v): u left->right, v bottom->top.
ImVec2 at(const Corners& c, float u, float v) {
    return lerp(lerp(c.p[0], c.p[1], u), lerp(c.p[3], c.p[2], u), v);
}

// A triangle fan from the quad's centre through (u, v) points, textured by the same (u, v).
void fan(ImDrawList& dl, const Corners& c, const std::vector<glm::vec2>& uvs, ImTextureID tex, ImU32 col,
         glm::vec4 uvRect) {
    if (uvs.size() < 2) return;
    dl.PushTextureID(tex);
    int tris = int(uvs.size()) - 1;
    dl.PrimReserve(tris * 3, tris * 3);
    auto uvOf = [&](glm::vec2 p) {
        return ImVec2(uvRect.x + (uvRect.z - uvRect.x) * p.x, uvRect.y + (uvRect.w - uvRect.y) * (1 - p.y));
    };
    glm::vec2 centre(0.5f, 0.5f);
    for (int i = 0; i < tris; ++i)
        for (glm::vec2 p : {centre, uvs[size_t(i)], uvs[size_t(i) + 1]}) {
            dl.PrimWriteIdx(ImDrawIdx(dl._VtxCurrentIdx));
            dl.PrimWriteVtx(at(c, p.x, p.y), uvOf(p), col);
        }
    dl.PopTextureID();
}

// Boundary points of the unit square swept clockwise (or not) from an origin direction.
std::vector<glm::vec2> radialOutline(float amount, int origin, bool clockwise) {
    std::vector<glm::vec2> pts;
    const int steps = std::max(2, int(std::ceil(amount * 48)));
    // Origins: 0 bottom, 1 right, 2 top, 3 left -> starting angle (radians, 0 = +x, ccw).
    const float start[] = {-glm::half_pi<float>(), 0.0f, glm::half_pi<float>(), glm::pi<float>()};
    float a0 = start[std::clamp(origin, 0, 3)];
    float sweep = amount * glm::two_pi<float>() * (clockwise ? -1.0f : 1.0f);
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + sweep * float(i) / float(steps);
        glm::vec2 d(std::cos(a), std::sin(a));
        float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));  // onto the square's edge
        pts.push_back(glm::vec2(0.5f) + d * k);
    }
    return pts;
}

bool styled(const ui::Image& img) {
    return img.cornerRadius > 0 || img.outlineWidth > 0 || img.shadowOffset > 0;
}

// Not rotated (a pressed button's shrink keeps it upright): ImGui's rounded shapes are axis-aligned.
bool upright(const Corners& c) {
    return std::abs(c.p[0].y - c.p[1].y) < 0.5f && std::abs(c.p[0].x - c.p[3].x) < 0.5f;
}

// A filled rounded rectangle as three plain rectangles and a small fan per corner (`bottomOnly`:
// square top corners). ImGui's own rounded fill fans the whole shape out from one corner, long
// thin triangles across every panel that cost the software rasteriser about a millisecond a frame.
// The corner fans are drawn without ImGui's anti-aliased fringe, which would overlap the
// rectangles beside them and show as seams on a translucent panel.
void roundedFill(ImDrawList& dl, ImVec2 lo, ImVec2 hi, ImU32 col, float r, bool bottomOnly = false) {
    if (r < 1.0f) {
        dl.AddRectFilled(lo, hi, col);
        return;
    }
    const float top = bottomOnly ? 0.0f : r;
    dl.AddRectFilled(ImVec2(lo.x + r, lo.y), ImVec2(hi.x - r, hi.y), col);
    dl.AddRectFilled(ImVec2(lo.x, lo.y + top), ImVec2(lo.x + r, hi.y - r), col);
    dl.AddRectFilled(ImVec2(hi.x - r, lo.y + top), ImVec2(hi.x, hi.y - r), col);
    const ImDrawListFlags flags = dl.Flags;
    dl.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    const float pi = glm::pi<float>();
    struct Corner {
        ImVec2 centre;
        float from;  // radians, screen space: 0 = right, pi/2 = down
    };
    const Corner corners[] = {{ImVec2(hi.x - r, hi.y - r), 0.0f},
                              {ImVec2(lo.x + r, hi.y - r), 0.5f * pi},
                              {ImVec2(lo.x + r, lo.y + r), pi},
                              {ImVec2(hi.x - r, lo.y + r), 1.5f * pi}};
    for (int i = 0; i < (bottomOnly ? 2 : 4); ++i) {
        dl.PathLineTo(corners[i].centre);
        dl.PathArcTo(corners[i].centre, r, corners[i].from, corners[i].from + 0.5f * pi, 8);
        dl.PathFillConvex(col);
    }
    dl.Flags = flags;
}

// A rounded outline `width` thick inside [lo, hi]: straight strips as plain rectangles (crisp,
// being axis-aligned) and only the corner arcs as ImGui strokes, for the same reason as above.
void roundedOutline(ImDrawList& dl, ImVec2 lo, ImVec2 hi, ImU32 col, float r, float width) {
    r = std::max(r, width);
    dl.AddRectFilled(ImVec2(lo.x + r, lo.y), ImVec2(hi.x - r, lo.y + width), col);
    dl.AddRectFilled(ImVec2(lo.x + r, hi.y - width), ImVec2(hi.x - r, hi.y), col);
    dl.AddRectFilled(ImVec2(lo.x, lo.y + r), ImVec2(lo.x + width, hi.y - r), col);
    dl.AddRectFilled(ImVec2(hi.x - width, lo.y + r), ImVec2(hi.x, hi.y - r), col);
    const float pi = glm::pi<float>(), mid = r - width * 0.5f;
    const ImVec2 centres[] = {ImVec2(hi.x - r, hi.y - r), ImVec2(lo.x + r, hi.y - r), ImVec2(lo.x + r, lo.y + r),
                              ImVec2(hi.x - r, lo.y + r)};
    for (int i = 0; i < 4; ++i) {
        dl.PathArcTo(centres[i], mid, 0.5f * pi * float(i), 0.5f * pi * float(i + 1), 8);
        dl.PathStroke(col, 0, width);
    }
}

// The rounded look: shadow, face (colour or sprite), outline, each with the item's alpha.
void drawStyled(ImDrawList& dl, const ui::DrawItem& d, const Corners& c, ImTextureID tex, glm::vec4 uvRect) {
    const ui::Image& img = *d.image;
    ImVec2 lo(std::min(c.p[0].x, c.p[2].x), std::min(c.p[0].y, c.p[2].y));
    ImVec2 hi(std::max(c.p[0].x, c.p[2].x), std::max(c.p[0].y, c.p[2].y));
    const float radius =
        std::min(img.cornerRadius * d.pixelScale, 0.5f * std::min(hi.x - lo.x, hi.y - lo.y));
    const float alpha = d.color.a;
    if (img.shadowOffset > 0) {
        const float down = std::max(1.0f, img.shadowOffset * d.pixelScale);
        glm::vec4 sc = img.shadowColor;
        sc.a *= alpha;
        // Only the band that shows below the face: a whole rect under it doubled the fill of
        // every panel, and the software rasteriser is fill-bound.
        const float top = std::max(lo.y + down, hi.y - radius);
        roundedFill(dl, ImVec2(lo.x, top), ImVec2(hi.x, hi.y + down), toColor(sc), radius, true);
    }
    if (img.sprite && img.sprite->width() > 0)
        dl.AddImageRounded(tex, lo, hi, ImVec2(uvRect.x, uvRect.y), ImVec2(uvRect.z, uvRect.w), toColor(d.color),
                           radius);
    else
        roundedFill(dl, lo, hi, toColor(d.color), radius);
    if (img.outlineWidth > 0) {
        const float width = std::max(1.0f, img.outlineWidth * d.pixelScale);
        glm::vec4 oc = img.outlineColor;
        oc.a *= alpha;
        // Inside the edge, so neighbours a few pixels apart never touch.
        roundedOutline(dl, lo, hi, toColor(oc), radius, width);
    }
}

struct Word {
    std::string text;
    ImU32 color;
    float size;
    bool bold;
    bool newline = false;
    float width = 0;
};
}  // namespace

UiDrawer::~UiDrawer() {
    for (auto& [id, s] : sprites_) glDeleteTextures(1, &s.id);
}

GLuint UiDrawer::texture(const ui::Sprite& s) {
    auto [it, fresh] = sprites_.try_emplace(s.id());
    GpuSprite& g = it->second;
    if (fresh) glGenTextures(1, &g.id);
    g.lastUsed = frame_;
    if (g.revision != s.revision()) {
        g.revision = s.revision();
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width(), s.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     s.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return g.id;
}

void UiDrawer::drawImage(ImDrawList& dl, const ui::DrawItem& d, float screenHeight) {
    const ui::Image& img = *d.image;
    Corners c = cornersOf(d, screenHeight);
    // The font atlas has an opaque white pixel: plain fills use it like any sprite.
    ImTextureID tex = ImGui::GetIO().Fonts->TexID;
    ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    glm::vec4 uvRect(white.x, white.y, white.x, white.y);
    if (img.sprite && img.sprite->width() > 0) {
        tex = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture(*img.sprite)));
        uvRect = {0, 0, 1, 1};
        if (img.preserveAspect) {
            // Shrink the quad to the sprite's aspect, centred.
            float w = std::hypot(c.p[1].x - c.p[0].x, c.p[1].y - c.p[0].y);
            float h = std::hypot(c.p[3].x - c.p[0].x, c.p[3].y - c.p[0].y);
            float aspect = float(img.sprite->width()) / float(img.sprite->height());
            float fu = 1, fv = 1;
            if (h > 0 && w / h > aspect)
                fu = aspect * h / w;
            else if (w > 0)
                fv = w / aspect / h;
            Corners s;
            s.p[0] = at(c, 0.5f - fu / 2, 0.5f - fv / 2);
            s.p[1] = at(c, 0.5f + fu / 2, 0.5f - fv / 2);
            s.p[2] = at(c, 0.5f + fu / 2, 0.5f + fv / 2);
            s.p[3] = at(c, 0.5f - fu / 2, 0.5f + fv / 2);
            c = s;
        }
    }
    ImU32 col = toColor(d.color);
    float fill = img.type == ui::ImageType::Filled ? img.clampedFill() : 1.0f;
    if (fill <= 0) return;
    if (fill >= 1 && styled(img) && upright(c)) {
        drawStyled(dl, d, c, tex, uvRect);
        return;
    }
    auto quad = [&](float u0, float v0, float u1, float v1) {
        auto uvOf = [&](float u, float v) {
            return ImVec2(uvRect.x + (uvRect.z - uvRect.x) * u, uvRect.y + (uvRect.w - uvRect.y) * (1 - v));
        };
        dl.PushTextureID(tex);
        dl.PrimReserve(6, 4);
        ImDrawIdx base = ImDrawIdx(dl._VtxCurrentIdx);
        dl.PrimWriteVtx(at(c, u0, v0), uvOf(u0, v0), col);
        dl.PrimWriteVtx(at(c, u1, v0), uvOf(u1, v0), col);
        dl.PrimWriteVtx(at(c, u1, v1), uvOf(u1, v1), col);
        dl.PrimWriteVtx(at(c, u0, v1), uvOf(u0, v1), col);
        for (int i : {0, 1, 2, 0, 2, 3}) dl.PrimWriteIdx(ImDrawIdx(base + i));
        dl.PopTextureID();
    };
    if (fill >= 1 || img.type == ui::ImageType::Simple) {
        quad(0, 0, 1, 1);
    } else if (img.fillMethod == ui::FillMethod::Horizontal) {
        if (img.fillOrigin == 1)
            quad(1 - fill, 0, 1, 1);
        else
            quad(0, 0, fill, 1);
    } else if (img.fillMethod == ui::FillMethod::Vertical) {
        if (img.fillOrigin == 1)
            quad(0, 1 - fill, 1, 1);
        else
            quad(0, 0, 1, fill);
    } else {
        fan(dl, c, radialOutline(fill, img.fillOrigin, img.fillClockwise), tex, col, uvRect);
    }
}

void UiDrawer::drawText(ImDrawList& dl, const ui::DrawItem& d) {
    const ui::Text& t = *d.text;
    std::vector<ui::TextRun> runs =
        t.richText ? t.runs() : std::vector<ui::TextRun>{{t.text, t.color, t.bold, false, t.fontSize}};
    // Run colours are before the control's tint and the groups' alpha.
    glm::vec4 factor(glm::vec3(t.tint), t.tint.a * d.alpha);
    std::vector<Word> words;
    for (const ui::TextRun& r : runs) {
        float px = (r.size > 0 ? r.size : t.fontSize) * d.pixelScale;
        ImU32 col = toColor(r.color * factor);
        size_t i = 0;
        while (i < r.text.size()) {
            char ch = r.text[i];
            if (ch == '\n') {
                words.push_back({"", col, px, r.bold, true});
                ++i;
                continue;
            }
            size_t j = i;
            bool space = ch == ' ';
            while (j < r.text.size() && r.text[j] != '\n' && (r.text[j] == ' ') == space) ++j;
            words.push_back({r.text.substr(i, j - i), col, px, r.bold});
            i = j;
        }
    }
    if (d.caret) words.push_back({"|", toColor(d.color), t.fontSize * d.pixelScale, false});
    if (words.empty()) return;
    for (Word& w : words)
        if (!w.newline) w.width = imgui_.fontFor(w.size, w.bold)->CalcTextSizeA(w.size, 1e9f, 0, w.text.c_str()).x;

    // Break into lines within the rectangle's width (when wrapping), then align.
    struct Line {
        size_t first, last;  // [first, last)
        float width = 0, height = 0;
    };
    std::vector<Line> lines;
    float maxW = d.rect.width;
    Line cur{0, 0};
    auto close = [&](size_t end) {
        cur.last = end;
        // Trailing spaces do not count for alignment.
        float w = 0;
        size_t endInk = end;
        while (endInk > cur.first && words[endInk - 1].text.find_first_not_of(' ') == std::string::npos &&
               !words[endInk - 1].newline)
            --endInk;
        for (size_t k = cur.first; k < endInk; ++k) w += words[k].width;
        cur.width = w;
        if (cur.height == 0) cur.height = words[std::min(cur.first, words.size() - 1)].size;
        lines.push_back(cur);
        cur = Line{end, end};
    };
    float x = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        Word& w = words[k];
        if (w.newline) {
            cur.height = std::max(cur.height, w.size);
            close(k + 1);
            x = 0;
            continue;
        }
        bool isSpace = w.text.find_first_not_of(' ') == std::string::npos;
        if (t.wrap && !isSpace && x > 0 && x + w.width > maxW + 0.5f) {
            close(k);
            x = 0;
        }
        if (x == 0 && isSpace && k > cur.first) continue;  // no leading space after a wrap
        x += w.width;
        cur.height = std::max(cur.height, w.size);
    }
    close(words.size());

    float total = 0;
    for (auto& l : lines) total += l.height;
    int a = int(t.alignment);
    int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = d.rect.y + (row == 0 ? 0 : row == 1 ? (d.rect.height - total) * 0.5f : d.rect.height - total);
    for (const Line& l : lines) {
        float lx = d.rect.x + (col == 0   ? 0
                               : col == 1 ? (d.rect.width - l.width) * 0.5f
                                          : d.rect.width - l.width);
        for (size_t k = l.first; k < l.last; ++k) {
            const Word& w = words[k];
            if (w.newline || w.text.empty()) continue;
            if (k == l.first && w.text.find_first_not_of(' ') == std::string::npos) continue;
            ImFont* font = imgui_.fontFor(w.size, w.bold);
            ImVec2 p(std::round(lx), std::round(y + l.height - w.size));
            dl.AddText(font, w.size, p, w.color, w.text.c_str());
            if (w.bold && !imgui_.hasBold())
                dl.AddText(font, w.size, ImVec2(p.x + std::max(1.0f, w.size / 28), p.y), w.color,
                           w.text.c_str());
            lx += w.width;
        }
        y += l.height;
    }
}

void UiDrawer::draw(const std::vector<ui::DrawItem>& items, float screenHeight) {
    // Sprites are made all the time (a promotion picture is decoded anew each time it shows) and
    // the cache hears nothing of their end: textures not drawn for a while are let go, and come
    // back with one upload if their sprite shows again.
    if (++frame_ % 120 == 0)
        std::erase_if(sprites_, [this](auto& entry) {
            if (entry.second.lastUsed + 600 >= frame_) return false;
            glDeleteTextures(1, &entry.second.id);
            return true;
        });
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    drawn_ = 0;
    for (const ui::DrawItem& d : items) {
        if (d.color.a <= 0.002f) continue;
        if (d.clipped) {
            if (d.clip.empty()) continue;
            dl.PushClipRect(ImVec2(d.clip.x, d.clip.y),
                            ImVec2(d.clip.x + d.clip.width, d.clip.y + d.clip.height), true);
        }
        if (d.image)
            drawImage(dl, d, screenHeight);
        else if (d.text)
            drawText(dl, d);
        if (d.clipped) dl.PopClipRect();
        ++drawn_;
    }
}

}  // namespace qm
