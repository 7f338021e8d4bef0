// A texture cameras draw into instead of the screen; its pixels are read back after each frame.
#pragma once

#include "engine/render/Image.h"

namespace engine::render {

class RenderTexture {
public:
    /// Throws std::invalid_argument unless both sides are positive.
    RenderTexture(int width, int height) : pixels_(width, height) {}

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    /// What was drawn into it in the latest frame; transparent before the first.
    const Image& pixels() const { return pixels_; }
    /// Called by the renderer after drawing into it.
    Image& MutablePixels() { return pixels_; }

private:
    Image pixels_;
};

}  // namespace engine::render
