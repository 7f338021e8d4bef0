// Sprite drawing.
#include "engine/render/SpriteRenderer.h"

namespace engine::render {

// Places a sprite by taking the pivot's share of its size off the local origin, then sending the
// four corners through the world matrix. Size 2 × 1 with pivot (0.5, 0) spans x -1 to 1 and y 0 to
// 1.
Quad PivotQuad(const Matrix2D& world, Vector2 size, Vector2 pivot) {
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    const float right = left + size.x, top = bottom + size.y;
    return {world.Apply({left, bottom, 0}), world.Apply({right, bottom, 0}),
            world.Apply({right, top, 0}), world.Apply({left, top, 0})};
}

void SpriteRenderer::Draw(DrawContext& context, const Matrix2D& world) {
    if (!sprite_) return;
    const Image& image = grayscale_ ? sprite_->image().GrayscaleTwin() : sprite_->image();
    context.DrawImage(image, PivotQuad(world, sprite_->worldSize(), sprite_->pivot()),
                      color_.Faded(opacity()), flipX_, flipY_);
}

}  // namespace engine::render
