// Canvas: the root of a tree of UI elements drawn over the game, with its sort order and size.
//
// UI space
// --------
// UI space is screen pixels with the origin at the bottom-left corner and y up. Every canvas is
// a screen-space overlay: a root canvas's RectTransform covers the whole screen, its Transform
// is placed and scaled so that Transform world matrices of the elements below it give screen
// pixels directly (no camera). Inside the canvas, sizes and positions are in canvas units; a
// CanvasScaler on the canvas object sets how many pixels one canvas unit covers.
// Input arrives in window pixels with the origin top-left; the event system flips y.
// Menu code that speaks of world positions (flying icons from "the world origin", offsets of a
// few tenths of a unit) means the menu camera's world units, where world (0, 0) is the screen
// centre; the caller converts those to screen pixels before handing them to the UI.
// Canvases draw in ascending sort order (equal orders in creation order); within a canvas a
// parent draws before its children and later siblings draw above earlier ones. A Canvas below
// another canvas's elements is an ordinary element of that canvas: its sort order is not used.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas final : public Component {
public:
    /// Higher orders draw above lower ones and take pointer hits first.
    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    /// Screen pixels per canvas unit: the CanvasScaler's factor, or 1 without one.
    float scaleFactor() const;
    /// The canvas size in canvas units (the screen size divided by the scale factor).
    Vector2 size() const;
    /// The area the canvas covers, in screen pixels.
    Rect pixelRect() const;
    /// True when no element of another canvas lies above this one.
    bool isRootCanvas() const;

    /// Makes sure the frame's layout pass runs and places the canvas on the screen.
    void Awake() override;

private:
    int sortOrder_ = 0;
};

}  // namespace engine::ui
