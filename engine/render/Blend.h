// Colour mixing in one place: darkening a colour, compositing one pixel or one image over
// another. Generated pictures and the looks drawn from data mix colours only through these.
#pragma once

#include <SDL.h>

#include "engine/render/Color.h"
#include "engine/render/Image.h"

namespace engine::render {

/// The colour darkened toward black: channels times `factor` (1 keeps it), alpha kept.
Color Shaded(const Color& color, float factor);

/// `top` composited over `bottom` (ordinary alpha blending, straight alpha), 8 bits a channel.
SDL_Color Over(SDL_Color top, SDL_Color bottom);

/// Draws `picture` over `canvas` with Over, its top-left corner at (x, y) pixels; the parts
/// outside the canvas are cut off.
void DrawOver(Image& canvas, const Image& picture, int x, int y);

}  // namespace engine::render
