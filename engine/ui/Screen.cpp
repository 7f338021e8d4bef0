// Screen metrics storage and validation.
#include "engine/ui/Screen.h"

#include <stdexcept>

namespace engine::ui {

// Keeps the screen size and an optional safe area in static state, and counts size changes so
// cached layout can notice them. SetSize and Reset both go through Resize, which leaves the
// counter alone when nothing differs.
void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen::SetSize: sides must be positive");
    Resize(width, height);
}

void Screen::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++sizeVersion_;
}

Rect Screen::safeArea() {
    // Worked out on each call, so the whole-screen fallback follows later resizes.
    return safeArea_.value_or(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

void Screen::SetSafeArea(Rect area) {
    if (area.width < 0 || area.height < 0)
        throw std::invalid_argument("Screen::SetSafeArea: size must not be negative");
    safeArea_ = area;
}

void Screen::Reset() {
    Resize(1280, 720);
    safeArea_.reset();
}

}  // namespace engine::ui
