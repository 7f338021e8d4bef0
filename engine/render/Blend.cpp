// Colour mixing.
#include "engine/render/Blend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::render {

// Darkens colours and composites straight-alpha pixels and images. DrawOver clips the picture to
// the canvas, then skips clear pixels, copies opaque ones and sends the rest through Over; both
// shortcuts give what Over would.
Color Shaded(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

SDL_Color Over(SDL_Color top, SDL_Color bottom) {
    // Also keeps `out` above zero below, where it is a divisor.
    if (top.a == 0) return bottom;
    // Alpha 51 over alpha 51 gives out = 0.2 + 0.2 × 0.8 = 0.36, stored as 92; red 255 over red 0
    // becomes 255 × 0.2 / 0.36, about 142.
    const float a = top.a / 255.0f, da = bottom.a / 255.0f, out = a + da * (1.0f - a);
    auto mix = [&](std::uint8_t t, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround((t * a + b * da * (1.0f - a)) / out));
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
            static_cast<std::uint8_t>(std::lround(out * 255.0f))};
}

void DrawOver(Image& canvas, const Image& picture, int x, int y) {
    // Both images are RGBA32: bytes r, g, b, a in memory. Most pixels of a drawn picture are
    // fully clear or fully opaque, which need no mixing.
    SDL_Surface* to = canvas.surface();
    const SDL_Surface* from = picture.surface();
    // With x = -3 drawing starts at picture column 3; a picture wholly outside leaves right at or
    // below left, so the loop does nothing.
    const int left = std::max(0, -x), right = std::min(picture.width(), canvas.width() - x);
    for (int py = std::max(0, -y); py < picture.height() && y + py < canvas.height(); ++py) {
        // Rows are stepped by pitch because a surface may pad them beyond four bytes a pixel.
        const auto* source = static_cast<const std::uint8_t*>(from->pixels) + py * from->pitch;
        auto* target = static_cast<std::uint8_t*>(to->pixels) + (y + py) * to->pitch;
        for (int px = left; px < right; ++px) {
            const std::uint8_t* top = source + 4 * px;
            std::uint8_t* bottom = target + 4 * (x + px);
            if (top[3] == 0) continue;
            if (top[3] == 255) {
                std::copy_n(top, 4, bottom);
                continue;
            }
            const SDL_Color mixed =
                Over({top[0], top[1], top[2], top[3]}, {bottom[0], bottom[1], bottom[2], bottom[3]});
            bottom[0] = mixed.r;
            bottom[1] = mixed.g;
            bottom[2] = mixed.b;
            bottom[3] = mixed.a;
        }
    }
    canvas.MarkChanged();
}

}  // namespace engine::render
