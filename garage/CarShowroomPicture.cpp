// Sizing and showing the showroom car's picture.
#include "garage/CarShowroomPicture.h"

#include "engine/render/ImageLibrary.h"
#include "engine/ui/RectTransform.h"

void CarShowroomPicture::Awake() {
    _image = GetComponent<engine::ui::RawImage>();
    _baseSize = engine::ui::RequireRect(*this).sizeDelta();
}

void CarShowroomPicture::Show(int carWidth, const Texture& carTexture) {
    auto& rect = engine::ui::RequireRect(*this);
    const float w = _baseSize.x;
    // A car without a width would divide by zero: it is drawn at the image's own size.
    const float c = carWidth > 0 ? static_cast<float>(carWidth) : w;
    const engine::Vector2 size{w * w / c, _baseSize.y * w / c};
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, size.y / 2});
    _pixels = carTexture ? std::shared_ptr<const engine::render::Image>(carTexture,
                                                                         &carTexture->pixels())
                         : nullptr;
    if (!_image) return;
    _image->SetTexture(_pixels ? engine::render::ImageLibrary::RegisterTexture(_pixels) : 0);
    // The template's see-through tint hides the picture until a texture comes.
    _image->SetColor(_pixels ? engine::render::Color::White() : engine::render::Color::Clear());
}
