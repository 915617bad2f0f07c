#pragma once
// An in-house promotion placed among the entries of a scrolling list. At most three live in a
// scene (indices 0, 1, 2, each showing the promotion at that position); a fourth removes itself.
// The entry leaves the list until its view's window opens, then goes back to its place; it leaves
// again while the window is closed (in-house promotion switched off), and is destroyed as soon as
// ads are disabled, so the list never shows an empty gap.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qm {

namespace ui {
class ScrollView;
}
class InHouseView;

class LevelsAdsHandler : public Component {
public:
    Ref<ui::ScrollView> m_ScrollRect;
    Ref<InHouseView> m_ScrollViewAdd;
    int SiblingIndex = 0;
    int InhouseIndex = -1;
    bool useVideo = false;

    static constexpr int kMaxPerScene = 3;

    // In the scroll view's content (its window open), not waiting out of the list.
    bool placed() const { return placed_; }

protected:
    void awake() override;
    void update() override;

private:
    void AssignIndex();
    Routine Place();
    void Leave();
    bool removed_ = false;
    bool placed_ = false;
};

}  // namespace qm
