#pragma once
// A scene with one canvas (reference 1280 x 720 on a 1280 x 720 screen, so one canvas unit is one
// pixel) and an event system, built the way scene builders do.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

struct UiFixture : ::testing::Test {
    qm::Engine engine;
    qm::ui::Canvas* canvas = nullptr;
    qm::ui::EventSystem* events = nullptr;

    UiFixture() {
        engine.service<qm::Screen>().setSize(1280, 720);
        engine.registerScene("UI", [this](qm::Scene& s) {
            canvas = &qm::ui::UiBuilder::canvas(s, "Canvas", {1280, 720});
            events = &qm::ui::UiBuilder::eventSystem(s);
        });
        engine.boot("UI");
    }
    qm::ui::Element& root() { return canvas->element(); }
    qm::ui::UiSystem& ui() { return engine.service<qm::ui::UiSystem>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
    }
};
