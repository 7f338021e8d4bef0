// Something drawn over every camera's picture each frame, in screen pixels (the interface).
#pragma once

#include <SDL.h>

namespace engine {
class Engine;
}

namespace engine::render {

class TextureCache;

class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    /// Draws onto the target's `screen`-sized output (pixels, origin top-left).
    virtual void Paint(Engine& engine, SDL_Renderer* renderer, TextureCache& textures,
                       SDL_Point screen) = 0;
};

}  // namespace engine::render
