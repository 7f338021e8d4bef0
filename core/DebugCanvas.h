// The on-screen log panel with its small "LOG" button, and the static entry through which
// every class copies its log lines into the in-game log.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class DebugCanvas : public engine::Component {
public:
    static constexpr float ToggleWidth = 100.0f;
    static constexpr float ToggleHeight = 40.0f;
    static constexpr const char* kToggleName = "Debug Toggle";

    static inline engine::Ref<DebugCanvas> instance;

    static void AddTxt(std::string_view text);
    /// Native-ad lines, kept only while the ad facade's logging is on.
    static void AddNv(std::string_view text);
    static void Clear();
    /// Puts the whole log on the system clipboard.
    static void Copy();
    static void UpdateTxt(std::string_view text);

    void TogglePanel() { SetPanelVisible(!_panelVisible); }
    void ShowPanel() { SetPanelVisible(true); }
    void HidePanel() { SetPanelVisible(false); }
    bool panelVisible() const { return _panelVisible; }
    /// Logs the analytics service's id of this player and puts it on the clipboard, so a
    /// tester can hand it on.
    void CopyGameAnaliticsUserID();

    /// Shows the whole log; may be absent (scene data).
    engine::Ref<engine::ui::Text> _txt;
    /// Scrolls the text: scene data, else the first scroll view among the children.
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    /// What the panel shows: set by scene data; when empty, every direct child but the button.
    std::vector<engine::Ref<engine::GameObject>> _panelElements;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetPanelVisible(bool visible);
    void CreateToggleButton();
    void RefreshText();
    void ScrollToBottom();

    engine::Subscription _logChanged;

    engine::Ref<engine::GameObject> _toggleButton;
    bool _panelVisible = false;
};
