// Filled polygons and ground tracks.
#include "engine/render/PolygonRenderer.h"

#include <algorithm>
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

namespace {

bool RunsLeftToRight(const std::vector<Vector2>& chain) {
    return std::ranges::adjacent_find(chain, [](Vector2 a, Vector2 b) { return b.x <= a.x; }) ==
           chain.end();
}

}  // namespace

void PolygonRenderer::SetGround(const std::vector<Vector2>& chain, float bottom) {
    if (chain.size() < 2) throw std::invalid_argument("a ground chain needs at least two points");
    edgePoints_ = chain;
    edgeClosed_ = false;
    if (!RunsLeftToRight(chain)) {  // an overhang: the closed outline, ear-clipped
        std::vector<Vector2> outline = chain;
        outline.push_back({chain.back().x, bottom});
        outline.push_back({chain.front().x, bottom});
        triangles_ = Triangulate(outline);
        outline_ = std::move(outline);
        return;
    }
    if (std::ranges::any_of(chain, [bottom](Vector2 p) { return p.y < bottom; }))
        throw std::invalid_argument("the ground chain dips below its bottom");
    // One column per chain segment, down to the bottom. Ear clipping a long track makes thin
    // triangles that span the whole view, and the rasteriser walks each one's bounding box;
    // columns stay narrow, and those off screen are skipped.
    const int n = static_cast<int>(chain.size());
    outline_ = chain;
    for (const Vector2& p : chain) outline_.push_back({p.x, bottom});
    triangles_.clear();
    for (int i = 0; i + 1 < n; ++i) {
        const int top = i, nextTop = i + 1, low = n + i, nextLow = n + i + 1;
        triangles_.insert(triangles_.end(), {low, nextLow, nextTop, low, nextTop, top});
    }
}

void PolygonRenderer::Draw(DrawContext& context, const Matrix2D& world) {
    context.FillTriangles(ToWorld(world, outline_), triangles_, fill_.Faded(opacity()));
    const Mesh edge = PolylineStrip(ToWorld(world, edgePoints_), edgeWidth_, edgeClosed_);
    context.FillTriangles(edge.points, edge.indices, edge_.Faded(opacity()));
}

}  // namespace engine::render
