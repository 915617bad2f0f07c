#pragma once
// An in-house promotion placed among the entries of a scrolling list. At most three live in a
// scene (indices 0, 1, 2, each showing the promotion at that position); a fourth removes itself.
// The entry leaves the list until its view's window opens, then goes back to its place.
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

protected:
    void awake() override;

private:
    void AssignIndex();
    Routine Place();
    bool removed_ = false;
};

}  // namespace qm
