// In-game log panel logic.
#include "core/DebugCanvas.h"

#include <string>

#include "ads/KelAdsManager.h"
#include "core/LogService.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace {
const engine::render::Color kToggleColor{0, 0, 0, 0.65f};
constexpr float kToggleMargin = 8.0f;
constexpr int kToggleFontSize = 18;
}  // namespace

// Writes to the shared log, not to a panel, so it needs no live instance; an enabled panel redraws
// through the subscription made in OnEnable.
void DebugCanvas::AddTxt(std::string_view text) { LogService::AddLine(text); }

void DebugCanvas::AddNv(std::string_view text) {
    if (!KelAdsManager::NvLogsEnabled()) return;
    LogService::AddLine("[NV] " + std::string(text));
}

void DebugCanvas::Clear() { LogService::Clear(); }

void DebugCanvas::Copy() {
    engine::platform::Services::Clipboard().SetText(LogService::GetFullText());
}

void DebugCanvas::CopyGameAnaliticsUserID() {
    const std::string& id = engine::platform::Services::GameAnalytics().UserId();
    AddTxt("game analytics user id : " + id);
    engine::platform::Services::Clipboard().SetText(id);
}

void DebugCanvas::UpdateTxt(std::string_view text) { LogService::ReplaceWith(text); }

void DebugCanvas::Awake() {
    // The first panel to wake keeps the place. A later one destroys its own object and returns
    // before it builds a button or touches the shared instance.
    if (instance && instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    if (!_scrollRect)
        _scrollRect = gameObject().GetComponentInChildren<engine::ui::ScrollRect>(true);
    // Collected before the button is created; the name test also leaves out a toggle already among
    // the children, since hiding it would leave no button to reopen the panel.
    if (_panelElements.empty()) {
        for (engine::Transform* child : transform().children())
            if (child->gameObject().name() != kToggleName)
                _panelElements.emplace_back(&child->gameObject());
    }
    CreateToggleButton();
    // Called although _panelVisible already starts false: the elements themselves may be active in
    // the scene.
    SetPanelVisible(false);
    RefreshText();
}

void DebugCanvas::CreateToggleButton() {
    namespace ui = engine::ui;
    auto& button = engine().CreateObject(kToggleName, &transform());
    auto& place = button.AddComponent<ui::RectTransform>();
    place.SetAnchors({0, 0}, {0, 0});
    place.SetPivot({0, 0});
    place.SetSizeDelta({ToggleWidth, ToggleHeight});
    // With anchors and pivot at (0, 0), the 100 by 40 button spans (8, 8) to (108, 48) from that
    // corner of its parent.
    place.SetAnchoredPosition({kToggleMargin, kToggleMargin});
    button.AddComponent<ui::Image>().SetColor(kToggleColor);
    // The listener holds a Ref and tests it, so a click after the panel is destroyed does nothing.
    button.AddComponent<ui::Button>().onClick().AddListener(
        [self = engine::Ref<DebugCanvas>(this)] {
            if (self) self->TogglePanel();
        });

    auto& label = engine().CreateObject("Label", &button.transform());
    auto& fill = label.AddComponent<ui::RectTransform>();
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
    auto& text = label.AddComponent<ui::Text>();
    text.SetText("LOG");
    text.SetFontSize(kToggleFontSize);
    text.SetAlignment(ui::Alignment::MiddleCenter);
    text.SetColor(engine::render::Color::White());
    text.SetRaycastTarget(false);
    _toggleButton = &button;
}

void DebugCanvas::OnEnable() {
    if (instance.Get() != this) return;  // a second panel, about to go
    // The callback captures a bare this, so the subscription must not outlive the panel: OnDisable
    // and OnDestroy both drop it.
    _logChanged = LogService::Changed().Subscribe([this] { RefreshText(); });
    // Catches up on lines logged while the panel was disabled and unsubscribed.
    RefreshText();
}

void DebugCanvas::OnDisable() { _logChanged = {}; }

void DebugCanvas::OnDestroy() {
    _logChanged = {};
    // A duplicate that destroys itself must not clear the reference to the panel that stays.
    if (instance.Get() == this) instance.Reset();
}

void DebugCanvas::RefreshText() {
    if (_txt) _txt->SetText(LogService::GetFullText());
    if (_panelVisible) ScrollToBottom();
}

void DebugCanvas::ScrollToBottom() {
    if (!_scrollRect || !_scrollRect->content()) return;
    // New text changes the content's height; without a rebuild now, the scroll position would be
    // worked out from the old layout. Vertical position 0 is the bottom, where the newest lines
    // are.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_scrollRect->content());
    _scrollRect->SetNormalizedPosition(engine::ui::Axis::Vertical, 0);
}

void DebugCanvas::SetPanelVisible(bool visible) {
    _panelVisible = visible;
    for (const auto& element : _panelElements)
        if (element) element->SetActive(visible);
    // Comes after the elements are activated, so the layout is rebuilt with them showing. It also
    // makes up for the scrolling RefreshText skips while the panel is hidden.
    if (visible) ScrollToBottom();
}
