// Where a frame is drawn: the window's renderer or an off-screen surface with SDL's software
// renderer (headless: no display and no video subsystem needed).
#pragma once

#include <SDL.h>

#include "engine/render/Image.h"

namespace engine::render {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual SDL_Renderer* renderer() const = 0;
    /// Shows the drawn frame (a window swaps buffers; an off-screen target keeps it).
    virtual void Present() = 0;
    /// Drawable size in pixels.
    SDL_Point PixelSize() const;
};

/// The pixels of whatever `renderer` draws into now (its screen or its current texture).
/// Throws std::runtime_error when SDL cannot read them.
Image ReadPixels(SDL_Renderer* renderer);

/// A surface in memory drawn by SDL's software renderer, in the layout window surfaces have
/// (32-bit, no alpha): SDL's blitters and blended fills have fast paths for it.
class OffscreenTarget final : public RenderTarget {
public:
    /// Throws std::invalid_argument for a non-positive size, std::runtime_error if SDL fails.
    explicit OffscreenTarget(int width = 1280, int height = 720);
    ~OffscreenTarget() override;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* renderer() const override { return renderer_; }
    void Present() override {}

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::render
