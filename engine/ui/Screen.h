// The screen the UI is laid out on: its size in pixels and its safe area, set by the app.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/ui/Rect.h"

namespace engine::ui {

/// Screen metrics in pixels (origin bottom-left, y up). The window or renderer sets them; headless
/// runs keep 1280×720. Until a safe area is set it is the whole screen.
class Screen {
public:
    /// Width in pixels.
    static int width() { return width_; }
    /// Height in pixels.
    static int height() { return height_; }
    static Vector2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Throws std::invalid_argument unless both sides are positive.
    static void SetSize(int width, int height);

    /// The part of the screen free of notches and rounded corners, in pixels.
    static Rect safeArea();
    /// Throws std::invalid_argument for a rect with a negative size.
    static void SetSafeArea(Rect area);
    /// Back to 1280×720 with the whole screen safe (tests start from here).
    static void Reset();
    /// Changes whenever the size does; cached layout compares it.
    static std::uint64_t sizeVersion() { return sizeVersion_; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline std::optional<Rect> safeArea_;
    static inline std::uint64_t sizeVersion_ = 0;
    static void Resize(int width, int height);
};

}  // namespace engine::ui
