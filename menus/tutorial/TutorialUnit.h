// One menu tutorial as authored in data/ui/tutorials.json: its name and its steps, each a text
// box, a highlighted control and the button the player must press (or none: a tap anywhere).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

/// Margins that grow a control's rect, canvas units.
struct TutorialMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// On which side of its button the hand stands.
enum class IndicatorRelativePosition {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
};

struct TutorialStep {
    /// Game seconds before the step shows.
    float stepStartDelay = 0.0f;
    bool hasDescription = true;
    /// The text, as the text table has it.
    std::string description;
    /// The text box's anchored position, canvas units from the overlay's centre.
    engine::Vector2 descriptionAncherPos;
    /// The sprite of the character beside the text.
    std::string descriptionCharachter;
    bool hasBlackBg = true;
    /// The control to highlight; found by name when empty.
    engine::Ref<engine::ui::RectTransform> targetHighlightMask;
    TutorialMargins targetHighlightOffset;
    bool FindHighlightWithName = false;
    /// An object name, or a path "Name/Child/Grandchild" from an object of that name.
    std::string targetHighlightName;
    /// The button to press; found by name when empty.
    engine::Ref<engine::ui::Button> targetButton;
    bool FindTargetBtnWithName = false;
    std::string targetButtonNameForFind;
    TutorialMargins targetBtnOffset;
    bool showIndicator = true;
    IndicatorRelativePosition indicatorRelativePosition = IndicatorRelativePosition::Up;
    /// Run when the step is confirmed.
    std::vector<std::function<void()>> moreAction;
};

struct TutorialUnit {
    enum class TutorialUnitName { FirstUpgrade = 0, UpgradeBarband = 1, BuyNitro = 2, EventTutorial = 3 };
    /// The enumeration name ("FirstUpgrade").
    static const char* NameOf(TutorialUnitName name);

    TutorialUnitName tutorialUnitName = TutorialUnitName::FirstUpgrade;
    std::vector<TutorialStep> steps;
};
