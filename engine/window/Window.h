#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (vsync, resizable, F11 toggles
// fullscreen), the event pump and the minimised state. Engine code only; the game never sees
// SDL. Works under X11 and, with SDL_VIDEODRIVER=offscreen, without any display (EGL).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

namespace qm {

struct WindowConfig {
    std::string title = "Quillmart";
    glm::ivec2 size{1280, 720};
    bool vsync = true;
    bool resizable = true;
    bool fullscreen = false;
};

class Window {
public:
    // Null, with the reason in `error`, when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> create(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains pending events: quit and window-state changes are handled here, F11 toggles
    // fullscreen, and every event goes to the listeners (UI, input) in the order added.
    void pollEvents();
    using Listener = std::function<void(const SDL_Event&)>;
    void addEventListener(Listener l) { listeners_.push_back(std::move(l)); }

    bool quitRequested() const { return quit_; }
    bool minimised() const { return minimised_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }

    glm::ivec2 drawableSize() const;
    void swap();

    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }
    std::string glRenderer() const;  // e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool quit_ = false;
    bool minimised_ = false;
    bool fullscreen_ = false;
    std::vector<Listener> listeners_;
};

}  // namespace qm
