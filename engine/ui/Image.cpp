// Draw items of images and raw images.
#include "engine/ui/Image.h"

namespace engine::ui {

// Each graphic fills one draw item on top of the shared base from MakeItem() and appends it,
// falling back to a solid rect when it has no picture source.
void Image::Emit(UiDrawList& list, const UiDrawState& state) {
    const bool solid = sprite_.empty() && !picture_;
    UiDrawItem item = MakeItem(solid ? UiDrawKind::SolidRect : UiDrawKind::Sprite, state);
    item.sprite = sprite_;
    item.picture = picture_;
    item.preserveAspect = preserveAspect_;
    item.grayscale = grayscale_;
    list.push_back(std::move(item));
}

// Texture id 0 selects the solid rect.
void RawImage::Emit(UiDrawList& list, const UiDrawState& state) {
    UiDrawItem item = MakeItem(texture_ == 0 ? UiDrawKind::SolidRect : UiDrawKind::Texture, state);
    item.textureId = texture_;
    item.uv = uv_;
    list.push_back(std::move(item));
}

}  // namespace engine::ui
