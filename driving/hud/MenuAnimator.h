// The looks behind the in-level menus' animator triggers ("Show", "Hide", "Show duble coin") and
// the banner's "Show" switch, played as tweens on real time so they also run while the game is
// frozen at time scale 0.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

class MenuAnimator : public engine::Component {
public:
    static constexpr std::string_view kShow = "Show";
    static constexpr std::string_view kHide = "Hide";
    static constexpr std::string_view kShowDubleCoin = "Show duble coin";

    /// Seconds a "Show" stays before it fades out by itself; 0 keeps it shown.
    float holdSeconds = 0.0f;

    /// "Show" switches the object on and fades it in; "Hide" fades it out and lets taps pass;
    /// "Show duble coin" pops the object's scale. Throws std::invalid_argument for other names.
    void SetTrigger(std::string_view trigger);
    /// The banner's switch "Show": true plays "Show", false "Hide". Throws for other names.
    void SetBool(std::string_view parameter, bool value);
    /// The last trigger played; empty before the first.
    const std::string& lastTrigger() const { return lastTrigger_; }
    /// True between a "Show" and the following "Hide".
    bool shown() const { return lastTrigger_ == kShow; }

    void Awake() override;

private:
    void FadeTo(float alpha, float seconds);
    engine::ui::CanvasGroup& Group();

    std::string lastTrigger_;
    engine::Ref<engine::ui::CanvasGroup> group_;
    engine::Tween fade_;
    engine::Tween pop_;
};
