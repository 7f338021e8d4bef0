// Textured quads that are upright rectangles on screen go out as 1:1 rect copies of a copy
// resized to their size: SDL's software renderer fills triangles pixel by pixel, but copies
// rects with its blitters, many times faster.
#pragma once

#include <SDL.h>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace engine::render {

/// Draws the quad `corners` (screen pixels, going round it; all four with the same colour, the
/// tint) with `image` as a rect copy when it is an upright rectangle on whole texture corners
/// or a part of them; false, drawing nothing, for any other quad (rotated, sheared, or too
/// large to resize) and on an accelerated renderer. A quad wholly outside `screen` counts as
/// drawn.
bool BlitUpright(SDL_Renderer* renderer, TextureCache& textures, const Image& image,
                 const SDL_Vertex (&corners)[4], SDL_Point screen);

}  // namespace engine::render
