// Fits a panel into the screen's safe area once, when it first shows: the vertical edges follow
// the safe area, the side edges take the same inset on both sides.
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

class SafeAreaHandler : public engine::Component {
public:
    /// The canvas the panel is on; the nearest one above when the template names none.
    engine::Ref<engine::ui::Canvas> _canvas;

    void Start() override;

private:
    engine::Ref<engine::ui::RectTransform> _safeRectTransform;
};

/// The anchors of a panel fitted to `safeArea` on a canvas of `canvasSize` pixels. A notch on
/// one side is kept clear on both, so the layout stays centred: the side inset is the larger of
/// the left and right ones.
std::pair<engine::Vector2, engine::Vector2> SafeAreaAnchors(engine::Vector2 canvasSize,
                                                            engine::ui::Rect safeArea);
