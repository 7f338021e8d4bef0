// Draws a sprite at its object's pose: tint and alpha, flips, and an optional grey look.
#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine::render {

/// A world-space quad of `size` units with its pivot at the local origin.
Quad PivotQuad(const Matrix2D& world, Vector2 size, Vector2 pivot);

class SpriteRenderer : public Drawable {
public:
    /// Nothing is drawn without a sprite.
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Multiplies the sprite's colours; its alpha is the sprite's transparency.
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    /// Draws the image's grey twin (the locked look).
    bool grayscale() const { return grayscale_; }
    void SetGrayscale(bool grey) { grayscale_ = grey; }

    void Draw(DrawContext& context, const Matrix2D& world) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool grayscale_ = false;
};

}  // namespace engine::render
