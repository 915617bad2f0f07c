#pragma once
// The game's own dialog box: a title, a message and up to three buttons on a panel over a shade,
// drawn by the UI like every other panel. It asks what a phone would ask in a native box (rate
// us, no network) without stopping the frame: the game runs on while it is open. Requests wait
// in turn, one box at a time; a press hides the box and answers with the button's index.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qm {

struct DialogRequest {
    std::string title, message;
    std::vector<std::string> buttons;  // left to right, at most GameDialogs::kMaxButtons
    // The index of the pressed button, or -1 when the question could not be asked.
    std::function<void(int)> onDone;
};

class GameDialogs : public Component {
public:
    static GameDialogs* Instance();
    static constexpr int kMaxButtons = 3;

    Ref<GameObject> panel;
    Ref<ui::Text> titleText, messageText;
    std::vector<Ref<ui::Button>> buttons;  // left to right, each with a label child
    // true when a box opens, false when it closes (the scene hides the controls meanwhile).
    Event<bool> shownChanged;

    void Show(DialogRequest request);
    bool Showing() const;
    // The box's button `index` was pressed.
    void Answer(int index);

protected:
    void awake() override;
    void update() override;

private:
    void Open(DialogRequest request);
    std::deque<DialogRequest> queue_;
    DialogRequest current_;
};

}  // namespace qm
