// Laying the end-of-level photo and its frame into the picture that is shared.
#pragma once

#include <initializer_list>

#include "engine/render/Image.h"

namespace PhotoCompose {

/// The picture as RGB: the same pixels with every alpha made opaque.
engine::render::Image Opaque(const engine::render::Image& picture);

/// Lays `layer` over `canvas` from their common top-left corner, within both sizes: a layer pixel
/// with any alpha above 0 replaces the canvas pixel as it is (no blending); alpha 0 keeps it.
void LayOver(engine::render::Image& canvas, const engine::render::Image& layer);

/// A width × height picture of transparent white with the layers laid over it in order.
engine::render::Image Compose(int width, int height,
                              std::initializer_list<const engine::render::Image*> layers);

}  // namespace PhotoCompose
