// A text that shows a distance as whole metres, rewritten only when the whole number changes.
#pragma once

#include <limits>
#include <string>

#include "engine/ui/Text.h"

class DistanceLabel {
public:
    /// The text of `metres`: the integer followed by " m".
    static std::string Text(int metres) { return std::to_string(metres) + " m"; }

    engine::Ref<engine::ui::Text> text;

    /// Writes the whole part of `metres` (toward zero) when it differs from the last one written.
    void Show(float metres) {
        const int whole = static_cast<int>(metres);
        if (whole == _lastDisplayedDistance) return;
        _lastDisplayedDistance = whole;
        if (text) text->SetText(Text(whole));
    }

private:
    // Starts below any distance, so the first one is always written.
    int _lastDisplayedDistance = std::numeric_limits<int>::min();
};
