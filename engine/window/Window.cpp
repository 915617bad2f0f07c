/*
 * Wraps one SDL window and its OpenGL context from creation to teardown. `create` hands out a
 * window only once a sufficient context is current. After that the caller pumps events, which
 * update the quit, minimised and fullscreen state before listeners see them, and swaps buffers
 * after drawing.
 */
#include "engine/window/Window.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace qm {

std::unique_ptr<Window> Window::create(const WindowConfig& cfg, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why + ": " + SDL_GetError();
        return std::unique_ptr<Window>();
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video init failed");

    // These attributes apply to windows and contexts made later, so they must come before
    // `SDL_CreateWindow`.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the outline highlight draws through the stencil

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here on the destructor undoes a failed creation, including the video subsystem started
    // above.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  cfg.size.x, cfg.size.y, flags);
    if (!w->window_) return fail("could not create the window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("could not create an OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The version is encoded as major times ten plus minor, so 3.3 reads as 33. The query needs
    // the context made current above.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(cfg.vsync ? 1 : 0);
    w->fullscreen_ = cfg.fullscreen;
    Log::info("render", "OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) +
                            " on " + w->glRenderer());
    return w;
}

Window::~Window() {
    // The context goes before its window and the subsystem last; either pointer may be null after
    // a failed `create`.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::glRenderer() const {
    const GLubyte* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "unknown";
}

void Window::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    minimised_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    minimised_ = false;
                break;
            case SDL_KEYDOWN:
                // Ignoring key repeats keeps a held F11 from switching back and forth.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
                break;
            default:
                break;
        }
        // A listener must not add another one from inside this loop, as growing the vector
        // invalidates the iteration.
        for (auto& l : listeners_) l(e);
    }
}

void Window::setFullscreen(bool on) {
    // The desktop variant keeps the current display mode. The flag changes only on success, so the
    // next toggle starts from the real state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        Log::warning("render", std::string("fullscreen switch failed: ") + SDL_GetError());
}

glm::ivec2 Window::drawableSize() const {
    // Measured in pixels, which can exceed the window's size on high-density displays.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace qm
