// Draws a filled polygon (concave allowed) with an edge line; ground tracks are a chain of
// surface points closed down to a bottom. Opaque ones are kept as a FlatPicture while their
// look and turn stay the same; see-through ones (a fade) are filled as triangles.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/FlatPicture.h"

namespace engine::render {

class PolygonRenderer : public Drawable {
public:
    /// Fills `outline` (local space) and draws the edge around all of it. Throws
    /// std::invalid_argument for fewer than three corners or a self-crossing outline.
    void SetPolygon(std::vector<Vector2> outline);
    /// Fills the area between a surface chain (left to right, local space) and the height
    /// `bottom`; the edge follows the chain only. Throws as SetPolygon does.
    void SetGround(const std::vector<Vector2>& chain, float bottom);

    Color fillColor() const { return fill_; }
    void SetFillColor(Color c) { fill_ = c; }
    Color edgeColor() const { return edge_; }
    void SetEdgeColor(Color c) { edge_ = c; }
    /// World units across; 0 draws no edge.
    float edgeWidth() const { return edgeWidth_; }
    void SetEdgeWidth(float width) { edgeWidth_ = width; }

    void Draw(DrawContext& context, const Matrix2D& world) override;

private:
    /// What the kept picture was made from.
    struct Look {
        float a = 0, b = 0, c = 0, d = 0;  // the object's turn and scale
        Color fill, edge;
        float edgeWidth = 0;
        std::uint64_t shape = 0;
        bool operator==(const Look&) const = default;
    };
    std::vector<FlatLayer> Layers(const Matrix2D& world, Color fill, Color edge) const;

    std::vector<Vector2> outline_;
    std::vector<int> triangles_;
    std::vector<Vector2> edgePoints_;
    bool edgeClosed_ = true;
    Color fill_;
    Color edge_ = Color::FromBytes(0, 0, 0);
    float edgeWidth_ = 0.0f;
    std::uint64_t shape_ = 0;  // counts outline changes
    Look look_;
    FlatPicture picture_;
};

}  // namespace engine::render
