// A sprite: an image with a pivot and a scale from pixels to world units.
#pragma once

#include <memory>

#include "engine/core/Vector.h"
#include "engine/render/Image.h"

namespace engine::render {

class Sprite {
public:
    /// Throws std::invalid_argument without an image or for a non-positive pixelsPerUnit.
    Sprite(std::shared_ptr<const Image> image, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);

    const Image& image() const { return *image_; }
    /// The point the transform's position sits on: 0..1 from the left and from the bottom.
    Vector2 pivot() const { return pivot_; }
    /// Image pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Size in world units at scale 1.
    Vector2 worldSize() const;

private:
    std::shared_ptr<const Image> image_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

/// A sprite owning `image`.
std::shared_ptr<const Sprite> MakeSprite(Image image, Vector2 pivot = {0.5f, 0.5f},
                                         float pixelsPerUnit = 100.0f);

}  // namespace engine::render
