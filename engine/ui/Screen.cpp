// Screen metrics storage and validation.
#include "engine/ui/Screen.h"

#include <stdexcept>

namespace engine::ui {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen::SetSize: sides must be positive");
    width_ = width;
    height_ = height;
}

Rect Screen::safeArea() {
    return safeArea_.value_or(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

void Screen::SetSafeArea(Rect area) {
    if (area.width < 0 || area.height < 0)
        throw std::invalid_argument("Screen::SetSafeArea: size must not be negative");
    safeArea_ = area;
}

void Screen::Reset() {
    width_ = 1280;
    height_ = 720;
    safeArea_.reset();
}

}  // namespace engine::ui
