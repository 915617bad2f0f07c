#pragma once
// Feeds SDL window events to the UI: mouse (pointer 0), touch fingers (their own pointers, SDL's
// mouse events synthesised from touches are skipped), wheel, text input and editing keys.
// Returns whether the UI took the event; the game's controls should then leave it alone.
union SDL_Event;

namespace qm::ui {

class UiSystem;

bool feedSdlEvent(UiSystem& ui, const SDL_Event& event);

}  // namespace qm::ui
