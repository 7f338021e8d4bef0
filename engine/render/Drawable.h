// Base of every component that draws: sorting layer and order, opacity, and the pose it draws at.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace engine::render {

class Drawable : public Component {
public:
    /// Name of the sorting layer (see SortingLayers).
    const std::string& sortingLayer() const { return sortingLayer_; }
    /// Throws std::invalid_argument for a layer SortingLayers does not know.
    void SetSortingLayer(std::string name);
    /// Order inside the sorting layer; higher draws later (on top).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Multiplies the alpha of everything drawn, 0..1 (animators fade with it).
    float opacity() const { return opacity_; }
    void SetOpacity(float opacity) { opacity_ = opacity; }

    /// Where the object is drawn: its transform's world matrix, with the pose of the nearest
    /// PoseSource on it or an ancestor in place of that object's position and rotation.
    Matrix2D RenderMatrix() const;

    /// Draws with `world` as the local-to-world matrix.
    virtual void Draw(DrawContext& context, const Matrix2D& world) = 0;

private:
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    float opacity_ = 1.0f;
};

}  // namespace engine::render
