// A headless engine with a fresh screen and helpers that build canvases and rects.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextMeasurer.h"
#include "tests/support/HeadlessEngine.h"

namespace ui_test {

using engine::Vector2;
namespace ui = engine::ui;

/// Where a rect sits in its parent.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{};
    Vector2 sizeDelta{100, 100};
};

class UiTest : public test_support::HeadlessEngineTest {
protected:
    UiTest() {
        ui::Screen::Reset();
        ui::TextMeasurer::SetCurrent(nullptr);
    }
    ~UiTest() override { ui::Screen::Reset(); }

    /// A root canvas covering the 1280×720 screen.
    ui::RectTransform& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        engine::GameObject& go = engine().CreateObject(name);
        auto& rect = go.AddComponent<ui::RectTransform>();
        go.AddComponent<ui::Canvas>().SetSortOrder(sortOrder);
        return rect;
    }

    ui::RectTransform& MakeRect(const std::string& name, ui::RectTransform& parent,
                                const Placement& p = {}) {
        engine::GameObject& go = engine().CreateObject(name, &parent.transform());
        auto& rect = go.AddComponent<ui::RectTransform>();
        rect.SetAnchors(p.anchorMin, p.anchorMax);
        rect.SetPivot(p.pivot);
        rect.SetSizeDelta(p.sizeDelta);
        rect.SetAnchoredPosition(p.position);
        return rect;
    }

    template <typename T>
    T& MakeWith(const std::string& name, ui::RectTransform& parent, const Placement& p = {}) {
        return MakeRect(name, parent, p).gameObject().AddComponent<T>();
    }
};

}  // namespace ui_test
