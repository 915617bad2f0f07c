/*
 * Collects dialog requests and answers them later from update, where a modal box may block. show
 * only queues; update takes the whole queue, gets a button index for each request from SDL or from
 * headlessAnswer, records the request and passes the index to its onDone.
 */
#include "engine/device/NativeDialogs.h"

#include <string_view>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qm {

void NativeDialogs::show(DialogRequest request) {
    queue_.push_back(std::move(request));
}

void NativeDialogs::update(float) {
    // Answers may queue further dialogs; those wait for the next frame.
    std::deque<DialogRequest> now = std::move(queue_);
    // A moved-from deque is valid but its content is unspecified, so it is emptied explicitly.
    queue_.clear();
    for (DialogRequest& r : now) {
        int pressed = -1;
        // Without a real display (headless, or SDL's offscreen and dummy drivers in checks) a
        // modal box could never be answered.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool noDisplay = engine_.headless || !driver || std::string_view(driver) == "offscreen" ||
                               std::string_view(driver) == "dummy";
        if (noDisplay) {
            Log::info("device", "dialog \"" + r.title + "\": " + r.message);
            // An answer that this dialog has no button for counts as closed: with two buttons, 1
            // presses the second and 2 gives -1.
            pressed = headlessAnswer >= 0 && headlessAnswer < int(r.buttons.size()) ? headlessAnswer : -1;
        } else {
            std::vector<SDL_MessageBoxButtonData> buttons;
            // The index doubles as SDL's button id, so the id that comes back is already the
            // answer for onDone.
            for (size_t i = 0; i < r.buttons.size(); ++i) {
                Uint32 flags = int(i) == r.returnButton ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
                buttons.push_back({flags, int(i), r.buttons[i].c_str()});
            }
            SDL_MessageBoxData data{
                SDL_MESSAGEBOX_INFORMATION, nullptr,        r.title.c_str(), r.message.c_str(),
                int(buttons.size()),        buttons.data(), nullptr};
            int id = -1;
            if (SDL_ShowMessageBox(&data, &id) != 0) {
                Log::warning("device", std::string("dialog could not be shown: ") + SDL_GetError());
                id = -1;
            }
            pressed = id;
        }
        // Recorded before the callback, so onDone already finds this dialog in shown().
        shown_.push_back(r);
        if (r.onDone) r.onDone(pressed);
    }
}

}  // namespace qm
