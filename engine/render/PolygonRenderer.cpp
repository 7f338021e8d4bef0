// Filled polygons and ground tracks.
#include "engine/render/PolygonRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/LineRenderer.h"
#include "engine/render/Polyline.h"
#include "engine/render/Triangulate.h"

namespace engine::render {

// Fills a polygon or a stretch of ground and strokes its edge. SetPolygon and SetGround store the
// outline, its triangles and the edge line, and raise shape_ so that Draw notices the new
// geometry. Draw hands opaque shapes to picture_ as layers, rebuilt only when the look differs,
// and fills the triangles directly when a colour is see-through or picture_ does not draw.
void PolygonRenderer::SetPolygon(std::vector<Vector2> outline) {
    triangles_ = Triangulate(outline);
    edgePoints_ = outline;
    outline_ = std::move(outline);
    edgeClosed_ = true;
    ++shape_;
}

namespace {

// Equal x values fail as well, so a chain with a vertical wall, such as (0,0), (1,0), (1,2), takes
// the ear-clipped path.
bool RunsLeftToRight(const std::vector<Vector2>& chain) {
    return std::ranges::adjacent_find(chain, [](Vector2 a, Vector2 b) { return b.x <= a.x; }) ==
           chain.end();
}

}  // namespace

void PolygonRenderer::SetGround(const std::vector<Vector2>& chain, float bottom) {
    if (chain.size() < 2) throw std::invalid_argument("a ground chain needs at least two points");
    edgePoints_ = chain;
    edgeClosed_ = false;
    ++shape_;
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
        // The outline holds n top points followed by the n points below them, so the foot of point
        // i is n + i. With three points, the first column has top 0 and 1, low 3 and 4, and gives
        // triangles 3, 4, 1 and 3, 1, 0.
        const int top = i, nextTop = i + 1, low = n + i, nextLow = n + i + 1;
        triangles_.insert(triangles_.end(), {low, nextLow, nextTop, low, nextTop, top});
    }
}

std::vector<FlatLayer> PolygonRenderer::Layers(const Matrix2D& world, Color fill, Color edge) const {
    const Vector3 origin = world.Apply({0, 0, 0});
    auto fromOrigin = [&](const std::vector<Vector3>& points) {
        std::vector<Vector2> out;
        out.reserve(points.size());
        for (const Vector3& p : points) out.push_back({p.x - origin.x, p.y - origin.y});
        return out;
    };
    std::vector<FlatLayer> layers{{fromOrigin(ToWorld(world, outline_)), triangles_, fill.ToSdl()}};
    if (edgeWidth_ > 0.0f && edgePoints_.size() >= 2) {
        const Mesh strip = PolylineStrip(ToWorld(world, edgePoints_), edgeWidth_, edgeClosed_);
        layers.push_back({fromOrigin(strip.points), strip.indices, edge.ToSdl()});
    }
    return layers;
}

void PolygonRenderer::Draw(DrawContext& context, const Matrix2D& world) {
    const Color fill = fill_.Faded(opacity()), edge = edge_.Faded(opacity());
    // The edge's alpha counts only when the edge has a width, so a see-through edge of width zero
    // does not rule out the kept picture.
    const bool opaque = fill.ToSdl().a == 255 && (edgeWidth_ <= 0.0f || edge.ToSdl().a == 255);
    if (opaque && !outline_.empty()) {
        // Layers subtracts the world origin from its points, so the look needs no position, and an
        // object that only moves keeps its layers.
        const Look look{world.a, world.b, world.c, world.d, fill, edge, edgeWidth_, shape_};
        if (look != look_) {
            picture_.SetLayers(Layers(world, fill, edge));
            look_ = look;
        }
        if (picture_.Draw(context, world.Apply({0, 0, 0}))) return;
    }
    context.FillTriangles(ToWorld(world, outline_), triangles_, fill);
    const Mesh strip = PolylineStrip(ToWorld(world, edgePoints_), edgeWidth_, edgeClosed_);
    context.FillTriangles(strip.points, strip.indices, edge);
}

}  // namespace engine::render
