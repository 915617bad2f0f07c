#pragma once
// Paints the UI model's draw list with Dear ImGui (into the background draw list, so ImGui's
// own input capture is never triggered): images and fills, filled images (bars, radial rings),
// rotated and scaled elements, rich texts with wrapping and alignment, input carets, clipping
// (scroll views) and canvas-group alpha, all as the model resolved them. Call between
// ImGuiLayer::beginFrame and endFrame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

struct ImDrawList;

namespace qm {

class ImGuiLayer;

class UiDrawer {
public:
    explicit UiDrawer(ImGuiLayer& imgui) : imgui_(imgui) {}
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    // screenHeight: pixels, to turn the model's bottom-left world matrices into window pixels.
    void draw(const std::vector<ui::DrawItem>& items, float screenHeight);
    int itemsDrawn() const { return drawn_; }

private:
    struct GpuSprite {
        GLuint id = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;  // frame it was last drawn
    };
    GLuint texture(const ui::Sprite& s);
    void drawImage(ImDrawList& dl, const ui::DrawItem& d, float screenHeight);
    void drawText(ImDrawList& dl, const ui::DrawItem& d);

    ImGuiLayer& imgui_;
    std::unordered_map<std::uint64_t, GpuSprite> sprites_;
    std::uint64_t frame_ = 0;
    int drawn_ = 0;
};

}  // namespace qm
