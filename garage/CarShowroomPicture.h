// The showroom car's render texture on a popup's raw image. Wider cars are drawn smaller: the
// image's laid-out size (w, h) becomes (w × w / c, h × w / c) for a car width c, standing on its
// lower edge at the anchor.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"

class CarShowroomPicture : public engine::Component {
public:
    using Texture = std::shared_ptr<engine::render::RenderTexture>;

    /// Sizes the picture for a car `carWidth` canvas units wide (one of 0 or less counts as the
    /// image's own width) and shows the texture, or nothing without one.
    void Show(int carWidth, const Texture& carTexture);

    /// The image's size as laid out on the template.
    engine::Vector2 baseSize() const { return _baseSize; }

    void Awake() override;

private:
    engine::Ref<engine::ui::RawImage> _image;
    engine::Vector2 _baseSize{};
    /// Keeps the texture's pixels registered while the picture shows them.
    std::shared_ptr<const engine::render::Image> _pixels;
};
