/*
 * Runs the game in a window, one frame after another: events, window size, step, 3D, UI, swap,
 * then a wait for the target rate. Input reaches the game through the window's listener, which
 * runs inside pollEvents, so the step of the same frame already sees it. With a replay hook the
 * live input and size are shut out and the hook supplies the frame time. Each phase is timed into
 * FrameTimes, whose figures become report fields once the loop has ended.
 */
#include "app/quillmart/WindowedLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/quillmart/RunClock.h"
#include "app/quillmart/WindowInput.h"
#include "engine/core/Log.h"
#include "engine/device/AppFocus.h"
#include "engine/device/Screen.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/SdlInputAdapter.h"
#include "engine/input/TouchInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/ImGuiLayer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/UiDrawer.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

namespace {
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Where each frame's time goes, for --report. With the report on, each phase ends with glFinish
// so GPU work (llvmpipe runs on the CPU) is charged to the phase that issued it.
struct FrameTimes {
    // Milliseconds, one entry for each drawn frame after the warm-up; the lists grow together, so
    // an index means the same frame in all six.
    std::vector<double> total, sim, build, scene, ui, present;
    long shadowRedraws = 0;  // frames that redrew the still casters' shadow map
    long shadowShifts = 0;   // frames that moved it with the shadow box instead
    long shadowPatches = 0;  // frames that drew it again only under still casters that came or went
    std::vector<double> shadow, opaque, sky, transparent, text, outline, resolve;  // QM_RENDER_PASSES
    // Takes a copy because sorting would lose the frame order. With an even count it gives the
    // upper of the two middle values: of 4 samples, index 2.
    static double median(std::vector<double> v) {
        // A run that ends within the warm-up has no samples and reports 0.
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    static double max(const std::vector<double>& v) {
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    }
    // Picks a sample without interpolating: 50 samples at 0.95 give 47.5, cut to index 47. The min
    // keeps p = 1 on the last sample instead of one past it.
    static double percentile(std::vector<double> v, double p) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
    }
};
}  // namespace

int runWindowed(qm::Engine& engine, const Options& opt, const std::string& firstScene,
                const WindowedHooks& hooks) {
    std::string error;
    auto window = qm::Window::create({"Quillmart", {opt.width, opt.height}}, &error);
    if (!window) {
        if (hooks.windowError) *hooks.windowError = error;
        std::fprintf(stderr,
                     "quillmart: %s\n(no display? run with --headless, or SDL_VIDEODRIVER=offscreen)\n",
                     error.c_str());
        return 1;
    }
    if (!hooks.replayStep) engine.headless = false;  // a replay keeps the recording's
    qm::GlRenderer gl;
    // Developer switch: time each 3D pass (glFinish between them) and add the medians to --report.
    const char* passesEnv = std::getenv("QM_RENDER_PASSES");
    // Unset, empty and "0" all leave it off, and without --report it stays off, since the extra
    // glFinish calls would slow the frames for figures nobody prints.
    gl.profilePasses = opt.report && passesEnv && *passesEnv && std::string(passesEnv) != "0";
    qm::ImGuiLayer imgui(*window);
    qm::UiDrawer uiDrawer(imgui);
    auto& screen = engine.service<qm::Screen>();
    auto& ui = engine.service<qm::ui::UiSystem>();
    qm::DesktopInput desktop(engine.service<qm::TouchInput>());
    desktop.followOnScreenControls = true;
    qm::SdlInputAdapter controls(desktop);
    controls.openControllers();
    WindowInput router(ui, desktop, controls);
    // ImGui sees the events even in a replay; the router and the focus handling below do not,
    // because live input mixed with the recorded input would make the run differ.
    window->addEventListener([&](const SDL_Event& e) {
        imgui.processEvent(e);
        if (hooks.replayStep) return;
        router.handle(e, glm::vec2(window->drawableSize()));
        // The window's focus stands for the app being in front (the app-open ad waits for it).
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
            const bool lost = e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
            // A focus change acts on the game like an input, so it is recorded along with the
            // state it sets.
            engine.recordInput({.op = qm::InputOp::Focus, .i = lost ? 1 : 0});
            engine.service<qm::AppFocus>().setPaused(lost);
        }
    });
    // Zero matches no real window, so the first call records the size even if the window is never
    // resized; after that only changes are recorded.
    glm::vec3 recordedScreen{0};
    auto followWindowSize = [&] {
        if (hooks.replayStep) return;
        screen.updateFromWindow(window->sdlWindow());
        engine.service<qm::TouchInput>().screenSize = glm::vec2(window->drawableSize());
        // A replay lays the UI out at the size the player's window had.
        const glm::vec3 now(float(screen.width()), float(screen.height()), screen.dpi());
        if (now != recordedScreen) {
            recordedScreen = now;
            engine.recordInput({.op = qm::InputOp::ScreenSize, .a = now.x, .b = now.y, .c = now.z});
        }
    };

    auto& render = engine.service<qm::RenderSystem>();
    followWindowSize();
    // Unlike followWindowSize, this also runs in a replay: the picture is drawn at the real
    // window's size. Size and quality are both set before boot, so the first scene starts with
    // them.
    render.setScreenSize(window->drawableSize());
    if (opt.quality) render.settings().setQualityLevel(*opt.quality);

    engine.boot(firstScene);
    const double stopAt = opt.seconds.value_or(0);
    RunClock run;
    // A screenshot without --seconds also counts as timed, with stopAt 0, so the very first frame
    // is the last one and the one saved.
    const bool timed = opt.seconds.has_value() || !opt.screenshot.empty();
    qm::RenderFrame frame;
    FrameTimes times;
    auto last = Clock::now();
    bool first = true;
    int exitCode = 0;
    for (;;) {
        bool hookWantsMore = !hooks.beforeFrame || hooks.beforeFrame(*window);
        window->pollEvents();
        // After the events, so a resize or F11 lays this very frame out at the new size.
        followWindowSize();
        // Checked after the events and before the step, so closing the window ends the run without
        // another step. A quit the game asks for during its step is seen here one pass later,
        // after that frame was drawn.
        if (window->quitRequested()) engine.quit();
        if (engine.quitRequested()) break;

        auto frameStart = Clock::now();
        // The first frame has no measured predecessor; call it one 60 Hz frame.
        // Whole microseconds: a replay file keeps a window's frame times compactly and exactly.
        const double measured = first ? 1.0 / 60.0 : std::chrono::duration<double>(frameStart - last).count();
        // For example 1/60 s becomes 16667 microseconds, 0.016667 s. The game steps with this
        // rounded value too, not just the recording, so both have the same time.
        float dt = float(std::round(measured * 1e6) * 1e-6);
        // The start of this frame, not its end, so the next measured time covers the whole pass,
        // with drawing, swap and wait.
        last = frameStart;
        first = false;
        // May overwrite dt, so it comes before beforeStep and the step, which must both get the
        // final value. False leaves at once, with no step or picture for this pass.
        if (hooks.replayStep && !hooks.replayStep(dt)) break;
        if (hooks.beforeStep) hooks.beforeStep(dt);
        engine.step(dt);
        run.add(engine.time());
        controls.sync();  // mouse look may have switched, or the scene hidden the look pad
        double simMs = msSince(frameStart);
        // The small margin keeps rounding in the summed frame times from costing an extra frame:
        // 1.9999999999 s counts as 2. A hook that wants no more still gets this frame stepped and
        // drawn.
        bool lastFrame = (timed && run.seconds() >= stopAt - 1e-9) || !hookWantsMore;

        // The last frame is drawn even when minimised, or its screenshot would never be written.
        // Skipped frames reach neither afterFrame nor the figures.
        if (window->minimised() && !lastFrame) {
            SDL_Delay(16);  // nothing to draw; keep the simulation going without spinning
            continue;
        }
        auto t = Clock::now();
        render.setScreenSize(window->drawableSize());
        render.buildFrame(frame);
        double buildMs = msSince(t);
        t = Clock::now();
        gl.draw(frame);
        if (opt.report) glFinish();
        double sceneMs = msSince(t);
        t = Clock::now();
        imgui.beginFrame();
        uiDrawer.draw(ui.drawList(), float(frame.screenSize.y));
        imgui.endFrame();
        if (opt.report) glFinish();
        double uiMs = msSince(t);
        // Must come before the swap, after which the back buffer's content is undefined. A failed
        // save only sets the exit code; the frame and the report are still finished.
        if (lastFrame && !opt.screenshot.empty() && !qm::saveScreenshot(opt.screenshot, frame.screenSize))
            exitCode = 1;
        if (hooks.beforeSwap) hooks.beforeSwap(*window);
        t = Clock::now();
        window->swap();
        if (opt.report) glFinish();
        double presentMs = msSince(t);

        // Includes the screenshot and the beforeSwap hook, which belong to no phase, so the phases
        // can add up to less than the total.
        const double totalMs = msSince(frameStart);
        if (hooks.afterFrame) hooks.afterFrame(totalMs);
        if (engine.time().frameCount > 10) {  // skip warm-up (first uploads, shader compiles)
            times.shadowRedraws += gl.stats().shadowRedraws;
            times.shadowShifts += gl.stats().shadowShifts;
            times.shadowPatches += gl.stats().shadowPatches;
            times.total.push_back(totalMs);
            times.sim.push_back(simMs);
            times.build.push_back(buildMs);
            times.scene.push_back(sceneMs);
            times.ui.push_back(uiMs);
            times.present.push_back(presentMs);
            if (gl.profilePasses) {
                const auto& s = gl.stats();
                times.shadow.push_back(s.shadowMs);
                times.opaque.push_back(s.opaqueMs);
                times.sky.push_back(s.skyMs);
                times.transparent.push_back(s.transparentMs);
                times.text.push_back(s.textMs);
                times.outline.push_back(s.outlineMs);
                times.resolve.push_back(s.resolveMs);
            }
        }
        if (lastFrame) break;
        // Counted from the frame's start: at 50 fps a frame has 20 ms, so one that took 14 ms
        // waits about 6, and one that took longer does not wait. Zero or less means no wait here.
        if (int fps = engine.time().targetFrameRate; fps > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
    }
    if (opt.report && hooks.report) {
        // Draw calls, instances and triangles are those of the last drawn frame, while the times
        // and shadow counts cover the whole run after the warm-up.
        const auto& s = gl.stats();
        char buf[1024];
        std::snprintf(
            buf, sizeof buf,
            ",\"renderer\":\"%s\",\"size\":[%d,%d],\"buffer\":[%d,%d],\"quality\":%d,"
            "\"frame_ms_median\":%.2f,\"frame_ms_p95\":%.2f,\"frame_ms_max\":%.2f,\"sim_ms_max\":%.2f,"
            "\"sim_ms\":%.2f,\"build_ms\":%.2f,\"scene_ms\":%.2f,\"ui_ms\":%.2f,\"present_ms\":%.2f,"
            "\"draw_calls\":%d,\"instances\":%zu,\"triangles\":%zu,\"objects_culled\":%d,\"text_glyphs\":%zu,"
            "\"ui_items\":%d,"
            "\"shadow_redraws\":%ld,\"shadow_shifts\":%ld,\"shadow_patches\":%ld",
            window->glRenderer().c_str(), frame.screenSize.x, frame.screenSize.y, frame.bufferSize.x,
            frame.bufferSize.y, render.settings().qualityLevel(), FrameTimes::median(times.total),
            FrameTimes::percentile(times.total, 0.95), FrameTimes::max(times.total),
            FrameTimes::max(times.sim), FrameTimes::median(times.sim), FrameTimes::median(times.build),
            FrameTimes::median(times.scene), FrameTimes::median(times.ui), FrameTimes::median(times.present),
            s.drawCalls, s.instances, s.triangles, frame.objectsCulled, frame.text.size() / 6,
            uiDrawer.itemsDrawn(), times.shadowRedraws, times.shadowShifts, times.shadowPatches);
        *hooks.report = buf;
        // buf can be used again because the first part has already been copied into the report
        // string.
        if (gl.profilePasses) {
            std::snprintf(buf, sizeof buf,
                          ",\"pass_ms\":{\"shadow\":%.2f,\"opaque\":%.2f,\"sky\":%.2f,\"transparent\":%.2f,"
                          "\"text\":%.2f,\"outline\":%.2f,\"resolve\":%.2f}",
                          FrameTimes::median(times.shadow), FrameTimes::median(times.opaque),
                          FrameTimes::median(times.sky), FrameTimes::median(times.transparent),
                          FrameTimes::median(times.text), FrameTimes::median(times.outline),
                          FrameTimes::median(times.resolve));
            *hooks.report += buf;
        }
    }
    return exitCode;
}
