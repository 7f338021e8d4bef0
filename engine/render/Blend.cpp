// Colour mixing.
#include "engine/render/Blend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::render {

Color Shaded(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

SDL_Color Over(SDL_Color top, SDL_Color bottom) {
    if (top.a == 0) return bottom;
    const float a = top.a / 255.0f, da = bottom.a / 255.0f, out = a + da * (1.0f - a);
    auto mix = [&](std::uint8_t t, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround((t * a + b * da * (1.0f - a)) / out));
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
            static_cast<std::uint8_t>(std::lround(out * 255.0f))};
}

void DrawOver(Image& canvas, const Image& picture, int x, int y) {
    for (int py = std::max(0, -y); py < picture.height() && y + py < canvas.height(); ++py)
        for (int px = std::max(0, -x); px < picture.width() && x + px < canvas.width(); ++px)
            canvas.SetPixel(x + px, y + py,
                            Over(picture.PixelAt(px, py), canvas.PixelAt(x + px, y + py)));
    canvas.MarkChanged();
}

}  // namespace engine::render
