// Render targets: the output size, reading pixels back and the off-screen software target.
#include "engine/render/RenderTarget.h"

#include <stdexcept>
#include <string>

namespace engine::render {

// Wraps SDL's size and pixel queries on the current target, and pairs a memory surface with a
// software renderer that draws into it.
SDL_Point RenderTarget::PixelSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer(), &size.x, &size.y);
    return size;
}

Image ReadPixels(SDL_Renderer* renderer) {
    SDL_Point size{0, 0};
    if (SDL_GetRendererOutputSize(renderer, &size.x, &size.y) != 0)
        throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
    Image image(size.x, size.y);
    SDL_Surface* s = image.surface();
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
        throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
    // The pixels were written through the raw surface pointer, so the image has to be told of the
    // change.
    image.MarkChanged();
    return image;
}

OffscreenTarget::OffscreenTarget(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("target size must be positive, not " + std::to_string(width) +
                                    "x" + std::to_string(height));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // One test covers both failures, as `renderer_` stays null without a surface. The message is
    // copied before further SDL calls can replace it, and the surface is freed here because a
    // throwing constructor runs no destructor.
    if (!renderer_) {
        const std::string error = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("cannot create a software renderer: " + error);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

}  // namespace engine::render
