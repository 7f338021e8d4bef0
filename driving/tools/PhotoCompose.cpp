// Pixel work on RGBA32 surfaces, whose bytes are red, green, blue, alpha in memory order.
#include "driving/tools/PhotoCompose.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace PhotoCompose {
namespace {

using engine::render::Image;

// Builds a picture by stacking layers on a transparent canvas. Compose lays them in the given
// order, so a later layer covers an earlier one, and LayOver copies whole pixels by their alpha.
// Opaque prepares a picture so that none of its pixels is skipped.
constexpr int kAlpha = 3;

// Rows are stepped by pitch, which may exceed width times 4: with pitch 1024, pixel (2, 3) starts
// at byte 3080.
std::uint8_t* Pixel(const Image& image, int x, int y) {
    SDL_Surface* s = image.surface();
    return static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

}  // namespace

// Works on a copy, leaving the source's alpha untouched.
Image Opaque(const Image& picture) {
    Image copy(picture.width(), picture.height());
    copy.CopyPixels(picture.surface()->pixels, picture.surface()->pitch);
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x) Pixel(copy, x, y)[kAlpha] = 255;
    copy.MarkChanged();
    return copy;
}

void LayOver(Image& canvas, const Image& layer) {
    // The smaller size bounds the loops, keeping both surfaces in range.
    const int width = std::min(canvas.width(), layer.width());
    const int height = std::min(canvas.height(), layer.height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* from = Pixel(layer, x, y);
            if (from[kAlpha] != 0) std::copy_n(from, 4, Pixel(canvas, x, y));
        }
    }
    canvas.MarkChanged();
}

Image Compose(int width, int height, std::initializer_list<const Image*> layers) {
    Image canvas(width, height);
    // Alpha 0 remains wherever no layer covers the canvas.
    SDL_FillRect(canvas.surface(), nullptr,
                 SDL_MapRGBA(canvas.surface()->format, 255, 255, 255, 0));
    for (const Image* layer : layers)
        if (layer) LayOver(canvas, *layer);
    return canvas;
}

}  // namespace PhotoCompose
