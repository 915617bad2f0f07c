#include "engine/render/TextAnimator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace qm {

namespace {
// Length of a rich-text tag starting at i ("<b>", "</color>", "<size=40>"), or 0 if none.
size_t tagAt(const std::string& s, size_t i) {
    if (s[i] != '<') return 0;
    size_t end = s.find('>', i + 1);
    if (end == std::string::npos || end == i + 1) return 0;
    return end - i + 1;
}
size_t utf8Length(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}
}  // namespace

std::string TextAnimator::prefix(const std::string& text, int count, bool rich) {
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t t = rich ? tagAt(text, i) : 0) {
            out.append(text, i, t);  // tags pass through so colours and sizes stay balanced
            i += t;
            continue;
        }
        size_t n = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        if (shown < count) out.append(text, i, n);
        ++shown;
        i += n;
    }
    return out;
}

int TextAnimator::visibleLength(const std::string& text, bool rich) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t t = rich ? tagAt(text, i) : 0) {
            i += t;
            continue;
        }
        i += std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        ++n;
    }
    return n;
}

ui::Text* TextAnimator::target() const {
    return gameObject().getComponent<ui::Text>();
}

void TextAnimator::show(int count) {
    visible_ = std::clamp(count, 0, total_);
    if (ui::Text* t = target()) t->text = prefix(full_, visible_, t->richText);
}

bool TextAnimator::showsOurText() const {
    ui::Text* t = target();
    return t && t->text == prefix(full_, visible_, t->richText);
}

void TextAnimator::play() {
    ui::Text* t = target();
    // Playing again mid-way restarts the full line, not the half-typed text; a text someone
    // wrote since is the new line.
    full_ = playing_ && showsOurText() ? full_ : (t ? t->text : std::string());
    total_ = t ? visibleLength(full_, t->richText) : 0;
    elapsed_ = 0;
    playing_ = true;
    show(0);
    if (total_ == 0) skip();
}

void TextAnimator::stop() {
    if (!playing_) return;
    playing_ = false;
    if (showsOurText()) show(total_);  // a line written over ours stays as written
}

void TextAnimator::skip() {
    bool was = playing_;
    playing_ = false;
    if (showsOurText()) show(total_);
    if (was) onFinished.invoke();
}

void TextAnimator::onEnable() {
    if (playOnEnable) play();
}

void TextAnimator::onDisable() {
    stop();
}

void TextAnimator::update() {
    if (!playing_) return;
    const Time& t = engine().time();
    elapsed_ += useRealTime ? t.unscaledDeltaTime : t.deltaTime;
    int n = int(elapsed_ * std::max(1e-3f, charactersPerSecond));
    if (n >= total_) {
        skip();
        return;
    }
    if (!showsOurText()) {  // the text was replaced under us: that text is now simply shown
        playing_ = false;
        return;
    }
    if (n != visible_) show(n);
}

}  // namespace qm
