#pragma once
// Dear ImGui on the window: context, the SDL2 and OpenGL3 backends, and the UI fonts (DejaVu
// Sans and DejaVu Sans Bold with Latin-1, the euro sign and typographic punctuation; ImGui's own
// font if DejaVu is missing). One per window; frame() brackets the UI drawing of a frame.
#include <SDL.h>

struct ImFont;

namespace qm {

class Window;

class ImGuiLayer {
public:
    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Returns true when ImGui wants the event for itself (typing into a debug window, say).
    bool processEvent(const SDL_Event& e);
    void beginFrame();
    void endFrame();  // draws into the current framebuffer

    // The font baked closest to a pixel size (UI texts scale from it), bold or regular.
    ImFont* fontFor(float pixelSize, bool bold = false) const;
    // A bold face was found; without one, bold text is drawn twice, a pixel apart.
    bool hasBold() const { return boldSmall_ != nullptr; }

private:
    ImFont* small_ = nullptr;  // 20 px
    ImFont* large_ = nullptr;  // 48 px
    ImFont* boldSmall_ = nullptr;
    ImFont* boldLarge_ = nullptr;
};

}  // namespace qm
