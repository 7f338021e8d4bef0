// In-game log panel logic.
#include "core/DebugCanvas.h"

#include <string>

#include "ads/KelAdsManager.h"
#include "core/LogService.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"

void DebugCanvas::AddTxt(std::string_view text) { LogService::AddLine(text); }

void DebugCanvas::AddNv(std::string_view text) {
    if (!KelAdsManager::NvLogsEnabled()) return;
    LogService::AddLine("[NV] " + std::string(text));
}

void DebugCanvas::Clear() { LogService::Clear(); }

void DebugCanvas::Copy() { engine::platform::Services::Clipboard().SetText(LogService::GetFullText()); }

void DebugCanvas::UpdateTxt(std::string_view text) { LogService::ReplaceWith(text); }

void DebugCanvas::Awake() {
    if (instance && instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    if (_panelElements.empty()) {
        for (engine::Transform* child : transform().children())
            if (child->gameObject().name() != kToggleName) _panelElements.emplace_back(&child->gameObject());
    }
    CreateToggleButton();
    SetPanelVisible(false);
}

void DebugCanvas::CreateToggleButton() {
    auto& button = engine().CreateObject(kToggleName, &transform());
    engine().CreateObject("Label", &button.transform());
    _toggleButton = &button;
}

void DebugCanvas::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void DebugCanvas::SetPanelVisible(bool visible) {
    _panelVisible = visible;
    for (const auto& element : _panelElements)
        if (element) element->SetActive(visible);
}
