#pragma once
// The typewriter reveal of a screen text (dialogue lines): play() captures the text of the
// ui::Text on this object and shows it one character at a time; onFinished fires once when all
// of it shows. Rich-text tags are kept whole and never counted.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace qm::ui {
class Text;
}

namespace qm {

class TextAnimator : public Component {
public:
    float charactersPerSecond = 40;
    bool useRealTime = false;  // keep typing while the game is paused
    bool playOnEnable = false;
    Event<> onFinished;

    // Starts revealing the text the target shows now (again from nothing if already playing).
    void play();
    // Ends the animation where it is, showing the whole text; no onFinished.
    void stop();
    // Shows everything at once and reports the end.
    void skip();
    bool isPlaying() const { return playing_; }
    int visibleCharacters() const { return visible_; }

    // The first `count` visible characters of a (rich) text, tags kept; for tests and drawers.
    static std::string prefix(const std::string& text, int count, bool richText);
    static int visibleLength(const std::string& text, bool richText);

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    ui::Text* target() const;
    bool showsOurText() const;
    void show(int count);

    std::string full_;
    bool playing_ = false;
    float elapsed_ = 0;
    int visible_ = 0;
    int total_ = 0;
};

}  // namespace qm
