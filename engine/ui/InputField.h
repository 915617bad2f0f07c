#pragma once
// A one-line text entry. A click focuses it (the event system's selection); typed text and
// editing keys then go to it until Enter, Escape or a press elsewhere ends the edit, which fires
// onEndEdit. The caret is always at the end. The text is mirrored into `textComponent`, and the
// placeholder shows while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Interactive.h"
#include "engine/ui/Text.h"

namespace qm::ui {

enum class InputContent { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Interactive {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  // in characters (code points); 0 = none
    InputContent contentType = InputContent::Standard;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;

    const std::string& text() const { return text_; }
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);
    bool isFocused() const { return focused_; }
    // Blinks at 0.5 s while focused (real time), for drawers.
    bool caretVisible() const;

    // Keyboard input while focused; returns whether it was used.
    bool typeText(std::string_view utf8);
    bool keyPressed(UiKey key);

    void pointerClick(const PointerEvent& e) override;
    void select() override;
    void deselect() override;

protected:
    void onDisable() override;

private:
    void assign(std::string t, bool notify);
    void refreshLabels();
    bool accepts(char32_t c) const;

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace qm::ui
