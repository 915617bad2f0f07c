// The typewriter reveal of dialogue lines.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/TextAnimator.h"
#include "engine/ui/Text.h"
#include "tests/support/Frame.h"

namespace {

// Boots a one-object scene holding a text and its animator. The scene owns both components; the
// raw pointers are null until boot has run the builder.
class TextAnimatorTest : public testing::Test {
protected:
    qm::Engine engine;
    qm::ui::Text* text = nullptr;
    qm::TextAnimator* anim = nullptr;
    int finished = 0;

    void SetUp() override {
        engine.registerScene("S", [this](qm::Scene& s) {
            auto& g = s.createObject("Description");
            text = &g.addComponent<qm::ui::Text>();
            anim = &g.addComponent<qm::TextAnimator>();
            anim->charactersPerSecond = 20;
        });
        engine.boot("S");
        // Has to follow boot, because the animator does not exist before the scene is built.
        anim->onFinished.addListener([this] { ++finished; });
    }
    // Steps whole frames. Adding 0.5 before the cut to int rounds to the nearest count, so a
    // quotient just under a whole number does not lose a frame.
    void run(float s) {
        for (int i = 0, n = int(s / kFrame + 0.5f); i < n; ++i) engine.step(kFrame);
    }
};

TEST_F(TextAnimatorTest, RevealsTheLineOverTimeAndReportsTheEndOnce) {
    text->text = "Welcome to the shop!";  // 20 characters at 20 per second
    anim->play();
    EXPECT_EQ(text->text, "");
    // Half a second at 20 per second is 10 characters, which is exactly "Welcome to".
    run(0.5f);
    EXPECT_EQ(text->text, "Welcome to");
    EXPECT_TRUE(anim->isPlaying());
    // 1.1 seconds in all, a little past the 1.0 that 20 characters need.
    run(0.6f);
    EXPECT_EQ(text->text, "Welcome to the shop!");
    EXPECT_FALSE(anim->isPlaying());
    run(1.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TextAnimatorTest, ANewLineWrittenMidwayThenStopAndPlayRevealsTheNewLine) {
    text->text = "First line that is long";
    anim->play();
    run(0.3f);
    // What the dialogue does for the next line: write it, stop, play again.
    text->text = "Second";
    anim->stop();
    EXPECT_EQ(text->text, "Second") << "stop must not bring back the old line";
    anim->play();
    EXPECT_EQ(text->text, "");
    // Six characters take 0.3 seconds, so this leaves a small margin.
    run(0.35f);
    EXPECT_EQ(text->text, "Second");
    EXPECT_EQ(finished, 1) << "only the second line finished; stop reports nothing";
}

TEST_F(TextAnimatorTest, PlayAgainMidwayRestartsTheSameLine) {
    text->text = "Hello there";
    anim->play();
    run(0.2f);
    // The text holds just the first few letters here, so the animator must restart from the full
    // line it kept and not take the shown part for a new line.
    anim->play();
    EXPECT_EQ(text->text, "");
    run(1.0f);
    EXPECT_EQ(text->text, "Hello there");
}

TEST_F(TextAnimatorTest, PausedGameWaitsUnlessRealTime) {
    text->text = "Paused";
    engine.time().timeScale = 0;
    anim->play();
    run(1.0f);
    EXPECT_EQ(text->text, "");
    // Takes effect on the reveal already under way, without another play.
    anim->useRealTime = true;
    run(1.0f);
    EXPECT_EQ(text->text, "Paused");
}

TEST(TextAnimatorPrefix, KeepsTagsWholeAndCountsCodePoints) {
    // Five visible characters: the é is two bytes in UTF-8 but one code point, and the tags count
    // for nothing while the last argument is true.
    const std::string line = "<color=#FF0000>Hé</color>llo";
    EXPECT_EQ(qm::TextAnimator::visibleLength(line, true), 5);
    // The closing tag comes along although the count is reached before it, so the markup stays
    // balanced.
    EXPECT_EQ(qm::TextAnimator::prefix(line, 2, true), "<color=#FF0000>Hé</color>");
    EXPECT_EQ(qm::TextAnimator::prefix(line, 3, true), "<color=#FF0000>Hé</color>l");
    EXPECT_EQ(qm::TextAnimator::prefix("a<b", 2, true), "a<") << "a lone '<' is a character";
    EXPECT_EQ(qm::TextAnimator::visibleLength("<b>", false), 3);
}

}  // namespace
