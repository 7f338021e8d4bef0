// Image (a sprite by name) and RawImage (a texture by id): the picture graphics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::render {
class Image;
}

namespace engine::ui {

/// A sprite by name or a picture it holds itself, or a solid rect when it has neither.
class Image final : public Graphic {
public:
    /// The exact sprite name; empty draws a solid rect of the colour (or the held picture).
    const std::string& sprite() const { return sprite_; }
    /// Shows the named sprite and lets go of a held picture.
    void SetSprite(std::string name) {
        sprite_ = std::move(name);
        picture_.reset();
    }
    /// Shows a picture no name stands for (a downloaded one); the image keeps it alive while it
    /// shows it, whoever else lets go of it. Clears the sprite name.
    void SetPicture(std::shared_ptr<const render::Image> picture) {
        sprite_.clear();
        picture_ = std::move(picture);
    }
    const std::shared_ptr<const render::Image>& picture() const { return picture_; }
    /// Keep the sprite's own aspect inside the rect.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    /// Draw desaturated.
    bool grayscale() const { return grayscale_; }
    void SetGrayscale(bool grayscale) { grayscale_ = grayscale; }

    void Emit(UiDrawList& list, const UiDrawState& state) override;

private:
    std::string sprite_;
    std::shared_ptr<const render::Image> picture_;
    bool preserveAspect_ = false;
    bool grayscale_ = false;
};

/// A texture by id (a render texture, a downloaded picture); a solid rect while it has none.
class RawImage final : public Graphic {
public:
    /// The renderer's texture id; 0 means none.
    std::uint64_t texture() const { return texture_; }
    void SetTexture(std::uint64_t id) { texture_ = id; }
    /// The part of the texture shown, 0..1 with v up.
    Rect uvRect() const { return uv_; }
    void SetUvRect(Rect uv) { uv_ = uv; }

    void Emit(UiDrawList& list, const UiDrawState& state) override;

private:
    std::uint64_t texture_ = 0;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace engine::ui
