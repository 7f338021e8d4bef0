// A headless engine with a fresh screen and helpers that build canvases and rects.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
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

    /// An event system; pointer helpers take UI points (y up) and feed window events (y down).
    ui::EventSystem& MakeEventSystem() {
        return engine().CreateObject("EventSystem").AddComponent<ui::EventSystem>();
    }
    void Mouse(Uint32 type, Vector2 uiPoint) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(uiPoint.x),
                  y = ui::Screen::height() - static_cast<int>(uiPoint.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        engine::Input::Current().Feed(e);
    }
    /// Down, a frame, up, a frame.
    void Tap(Vector2 uiPoint) {
        Mouse(SDL_MOUSEBUTTONDOWN, uiPoint);
        engine().AdvanceFrames(1);
        Mouse(SDL_MOUSEBUTTONUP, uiPoint);
        engine().AdvanceFrames(1);
    }
    /// Down at `from`, then one frame per step towards `to`, then up there.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        engine().AdvanceFrames(1);
        for (int i = 1; i <= steps; ++i) {
            Mouse(SDL_MOUSEMOTION, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            engine().AdvanceFrames(1);
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
        engine().AdvanceFrames(1);
    }

    template <typename T>
    T& MakeWith(const std::string& name, ui::RectTransform& parent, const Placement& p = {}) {
        return MakeRect(name, parent, p).gameObject().AddComponent<T>();
    }
};

}  // namespace ui_test
