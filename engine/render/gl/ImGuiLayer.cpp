/*
 * Sets up an ImGui context with its SDL2 and OpenGL3 backends, loads the UI fonts, and passes
 * events and frames through. Within a frame, beginFrame() comes first, then the widgets, then
 * endFrame(), which renders them. The context is ImGui's global current one, so the methods reach
 * it without a member.
 */
#include "engine/render/gl/ImGuiLayer.h"

#include <filesystem>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/window/Window.h"

namespace qm {

namespace {
const char* const kUiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kUiBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Latin-1 and Latin Extended-A, general punctuation, the euro sign.
const ImWchar kRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x20AC, 0x20AC, 0};
}  // namespace

ImGuiLayer::ImGuiLayer(Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    // ImGui can assert on a font file it cannot open, so the path is tested first.
    if (std::filesystem::exists(kUiFont)) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        small_ = io.Fonts->AddFontFromFileTTF(kUiFont, 20, &cfg, kRanges);
        large_ = io.Fonts->AddFontFromFileTTF(kUiFont, 48, &cfg, kRanges);
    }
    if (small_ && std::filesystem::exists(kUiBoldFont)) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        boldSmall_ = io.Fonts->AddFontFromFileTTF(kUiBoldFont, 20, &cfg, kRanges);
        boldLarge_ = io.Fonts->AddFontFromFileTTF(kUiBoldFont, 48, &cfg, kRanges);
        // hasBold() looks only at boldSmall_, so clearing it makes bold count as found only when
        // both sizes loaded.
        if (!boldLarge_) boldSmall_ = nullptr;
    }
    if (!small_) {
        Log::warning("ui", "DejaVu Sans not found (install fonts-dejavu-core): using ImGui's own font");
        small_ = large_ = io.Fonts->AddFontDefault();
    }
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
    // The backends keep their state in the context, so they shut down before it is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::processEvent(const SDL_Event& e) {
    // ImGui sees the event whatever is returned; types outside the two groups below, such as
    // window events, give false.
    ImGui_ImplSDL2_ProcessEvent(&e);
    ImGuiIO& io = ImGui::GetIO();
    bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                 e.type == SDL_MOUSEWHEEL;
    bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void ImGuiLayer::beginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// A request for 28 px still gets the 20 px face; 29 px gets the 48 px one.
ImFont* ImGuiLayer::fontFor(float px, bool bold) const {
    if (bold && hasBold()) return px > 28 ? boldLarge_ : boldSmall_;
    return px > 28 ? large_ : small_;
}

}  // namespace qm
