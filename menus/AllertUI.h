// Toasts, the small loading box and the test-user label: overlays any part of the game raises
// through static calls. Every wait is in real time, so they behave the same while paused.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"

class AllertUI : public engine::Component {
public:
    /// The last overlay to wake.
    static inline engine::Ref<AllertUI> instance;

    static constexpr const char* kTemplateName = "AllertUI";
    static constexpr double kToastHideSeconds = 0.2;
    static constexpr double kMiniLoadingHideSeconds = 0.1;

    /// Adds the overlay to the scene being built; every scene of the game has one.
    static AllertUI& AddToScene(engine::Engine& engine);

    /// Shows a toast with `text` for `dispalyTime` seconds of real time.
    static void ShowAllert(std::string_view text, float dispalyTime);
    /// Shows the loading box with a one-line message until HideMiniLoading.
    static void ShowMiniLoading(std::string_view miniloadingMessage);
    static void HideMiniLoading();
    /// Shows the test-user label with the hint.
    static void SetHintTestUser(std::string_view hint);

    // Template data.
    engine::Ref<engine::ui::Text> testHintUser;
    engine::Ref<engine::GameObject> _allertMessage;  ///< its animator has "Show" and "Hide"
    engine::Ref<engine::ui::Text> _allertMessageTxt;
    engine::Ref<engine::GameObject> _miniLoading;  ///< its animator has "Show" and "Hide"
    engine::Ref<engine::ui::Text> _miniLoading_text;

    bool isShowingMessage() const { return _isShowingMessage; }
    bool isShowingMiniLoading() const { return _isShowingMiniLoading; }

    void Awake() override;
    void OnDestroy() override;

private:
    void showAllert(std::string_view text, float dispalyTime);
    void showMiniDialog(std::string_view miniloadingMessage);
    void hideMiniDialog();
    engine::Routine HideAllertAfter(float dispalyTime);
    engine::Routine SwitchOffMiniLoadingAfter(double seconds);

    engine::Ref<engine::render::Animator> _allertMessageAnimator;
    engine::Ref<engine::render::Animator> _miniDialogAnimator;
    engine::RoutineHandle _showAlertRoutine;
    engine::RoutineHandle _miniLoadingSwitchOff;
    bool _isShowingMessage = false;
    bool _isShowingMiniLoading = false;
};
