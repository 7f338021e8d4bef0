// Filled polygons and ground tracks.
#include "engine/render/PolygonRenderer.h"

#include <stdexcept>

#include "engine/render/LineRenderer.h"
#include "engine/render/Polyline.h"
#include "engine/render/Triangulate.h"

namespace engine::render {

void PolygonRenderer::SetPolygon(std::vector<Vector2> outline) {
    triangles_ = Triangulate(outline);
    edgePoints_ = outline;
    outline_ = std::move(outline);
    edgeClosed_ = true;
}

void PolygonRenderer::SetGround(const std::vector<Vector2>& chain, float bottom) {
    if (chain.size() < 2) throw std::invalid_argument("a ground chain needs at least two points");
    std::vector<Vector2> outline = chain;
    outline.push_back({chain.back().x, bottom});
    outline.push_back({chain.front().x, bottom});
    triangles_ = Triangulate(outline);
    outline_ = std::move(outline);
    edgePoints_ = chain;
    edgeClosed_ = false;
}

void PolygonRenderer::Draw(DrawContext& context, const Matrix2D& world) {
    context.FillTriangles(ToWorld(world, outline_), triangles_, fill_.Faded(opacity()));
    const Mesh edge = PolylineStrip(ToWorld(world, edgePoints_), edgeWidth_, edgeClosed_);
    context.FillTriangles(edge.points, edge.indices, edge_.Faded(opacity()));
}

}  // namespace engine::render
