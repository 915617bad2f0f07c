/*
 * Edits a UTF-8 string at its end while the field holds the UI system's selection. Typed text is
 * decoded and filtered one code point at a time, and edits go through assign(), which updates the
 * labels and reports changes. Focus is requested through UiSystem::setSelected(); select() and
 * deselect() then change focused_.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace qm::ui {
namespace {

// Decodes one UTF-8 sequence; invalid bytes decode as U+FFFD and are refused by the caller.
char32_t decodeOne(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence. For
    // C3 A9 the length is 2 and the result is 0xE9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < len; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d >> 6) != 2) {
            // Skips only the lead byte, so decoding resumes at the byte that broke the sequence.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += len;
    return cp;
}

size_t codePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

bool InputField::accepts(char32_t c) const {
    if (c == 0xFFFD || c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case InputContent::Standard:
            return true;
        case InputContent::IntegerNumber:
            // A minus is taken only as the first character, which text_ being empty stands for.
            return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
        case InputContent::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && text_.empty()) ||
                   (c == '.' && text_.find('.') == std::string::npos);
        case InputContent::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

void InputField::assign(std::string t, bool notify) {
    // Compared before the move replaces text_. The labels are refreshed even when nothing changed,
    // and before listeners run.
    bool changed = t != text_;
    text_ = std::move(t);
    refreshLabels();
    if (changed && notify) onValueChanged.invoke(text_);
}

void InputField::setText(std::string t) {
    assign(std::move(t), true);
}
void InputField::setTextWithoutNotify(std::string t) {
    assign(std::move(t), false);
}

void InputField::refreshLabels() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Text* p = placeholder.get()) p->setEnabled(text_.empty());
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    double t = engine().time().unscaledTime - focusTime_;
    // Counting from focusTime_ makes the caret start visible: 1.2 s after focus it shows, at 1.7 s
    // it is hidden.
    return std::fmod(t, 1.0) < 0.5;
}

bool InputField::typeText(std::string_view utf8) {
    if (!focused_) return false;
    std::string next = text_;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        char32_t c = decodeOne(utf8, i);
        if (characterLimit > 0 && int(codePoints(next)) >= characterLimit) break;
        std::string saved = text_;
        text_ = next;  // accepts() looks at what is typed so far
        bool ok = accepts(c);
        // The old text must be back before assign(), which compares against it to detect a change.
        // Typing "1.2.3" into an empty decimal field gives "1.23" and a single onValueChanged.
        text_ = saved;
        if (ok) next.append(utf8.substr(start, i - start));
    }
    assign(std::move(next), true);
    return true;
}

bool InputField::keyPressed(UiKey key) {
    if (!focused_) return false;
    switch (key) {
        case UiKey::Backspace: {
            if (text_.empty()) return true;
            // Steps back over continuation bytes so that a whole code point goes: for 61 C3 A9,
            // end moves from 2 to 1 and "a" remains.
            size_t end = text_.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
            assign(text_.substr(0, end), true);
            return true;
        }
        case UiKey::Enter:
            // Submit is reported before the selection is dropped.
            onSubmit.invoke(text_);
            engine().service<UiSystem>().setSelected(nullptr);
            return true;
        case UiKey::Escape:
            engine().service<UiSystem>().setSelected(nullptr);
            return true;
        default:
            return true;  // the caret stays at the end; the key is still the field's
    }
}

void InputField::pointerClick(const PointerEvent&) {
    if (isInteractable()) engine().service<UiSystem>().setSelected(this);
}

void InputField::select() {
    focused_ = true;
    focusTime_ = engine().time().unscaledTime;
}

void InputField::deselect() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested deselect() returns early and onEndEdit fires
    // once per edit.
    focused_ = false;
    onEndEdit.invoke(text_);
}

void InputField::onDisable() {
    Interactive::onDisable();
    // focused_ is still set here because deselect() does nothing without it; the assignment below
    // covers a missing UI system.
    if (focused_)
        if (UiSystem* ui = engine().findService<UiSystem>()) ui->setSelected(nullptr);
    focused_ = false;
}

}  // namespace qm::ui
