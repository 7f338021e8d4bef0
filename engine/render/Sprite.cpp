// Sprite construction and size.
#include "engine/render/Sprite.h"

#include <stdexcept>

namespace engine::render {

// Ties a shared image to a pivot and a scale, both checks being made once here so that worldSize
// can divide freely. MakeSprite moves its image into shared ownership and passes through the same
// checks.
Sprite::Sprite(std::shared_ptr<const Image> image, Vector2 pivot, float pixelsPerUnit)
    : image_(std::move(image)), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    if (!image_) throw std::invalid_argument("a sprite needs an image");
    // The negated comparison refuses NaN as well as zero and negatives.
    if (!(pixelsPerUnit > 0.0f)) throw std::invalid_argument("pixels per unit must be positive");
}

Vector2 Sprite::worldSize() const {
    return {image_->width() / pixelsPerUnit_, image_->height() / pixelsPerUnit_};
}

std::shared_ptr<const Sprite> MakeSprite(Image image, Vector2 pivot, float pixelsPerUnit) {
    return std::make_shared<const Sprite>(std::make_shared<const Image>(std::move(image)), pivot,
                                          pixelsPerUnit);
}

}  // namespace engine::render
