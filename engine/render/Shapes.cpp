// Shape rasterising: coverage from 4×4 samples on the pixels an edge crosses, colour from the
// fill; the pixels of each recipe come from the shape cache when it has them.
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace engine::render {
namespace {

constexpr int kSamples = 4;
// Half a pixel's diagonal is 0.707; the margin keeps float rounding off the decision, so a
// pixel called wholly inside or outside is one all 16 samples agree on.
constexpr float kEdgeReach = 0.75f;
constexpr float kFar = std::numeric_limits<float>::max();
// Changes whenever the pixels made for a recipe change, so older cache files are dropped.
constexpr std::string_view kGeneratorVersion = "shapes 2: 4x4 samples on edge pixels, RGBA32";

enum class Kind : std::uint32_t { RoundedRectangle, Circle, Polygon, Gradient };

/// A shape for the rasteriser: whether a point is inside, and how far a point is from the
/// nearest edge (a lower bound will do).
template <typename Inside, typename EdgeDistance>
struct Outline {
    Inside inside;
    EdgeDistance edgeDistance;
};
template <typename Inside, typename EdgeDistance>
Outline(Inside, EdgeDistance) -> Outline<Inside, EdgeDistance>;

template <typename Inside, typename EdgeDistance>
AssetCache::Blob Rasterize(int width, int height, const Fill& fill,
                           const Outline<Inside, EdgeDistance>& outline, Supersampling sampling) {
    AssetCache::Blob rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            int covered = 0;
            if (sampling == Supersampling::EdgePixels &&
                outline.edgeDistance(cx, cy) > kEdgeReach) {
                covered = outline.inside(cx, cy) ? kSamples * kSamples : 0;
            } else {
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        if (outline.inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples))
                            ++covered;
            }
            if (covered == 0) continue;
            const float t = fill.axis == GradientAxis::Vertical
                                ? (height > 1 ? y / float(height - 1) : 0.0f)
                                : (width > 1 ? x / float(width - 1) : 0.0f);
            const SDL_Color c = Color::Lerp(fill.from, fill.to, t)
                                    .Faded(covered / float(kSamples * kSamples))
                                    .ToSdl();
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[at] = std::byte{c.r};
            rgba[at + 1] = std::byte{c.g};
            rgba[at + 2] = std::byte{c.b};
            rgba[at + 3] = std::byte{c.a};
        }
    }
    return rgba;
}

/// The key of a recipe: its kind, size, sampling, fill and the kind's own values.
AssetHash RecipeKey(Kind kind, int width, int height, Supersampling sampling, const Fill& fill) {
    AssetHash key;
    key.Add(kind).Add(width).Add(height).Add(sampling).Add(fill.axis);
    for (const Color& c : {fill.from, fill.to}) key.Add(c.r).Add(c.g).Add(c.b).Add(c.a);
    return key;
}

/// The recipe's picture, from the shape cache or rasterised into it.
template <typename MakePixels>
Image Cached(const AssetHash& key, int width, int height, MakePixels&& makePixels) {
    Image image(width, height);  // throws for a non-positive size before anything is made
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    const AssetCache::Blob& rgba = ShapeCache().FindOrMake(
        key.value(), makePixels,
        [size](const AssetCache::Blob& blob) { return blob.size() == size; });
    image.CopyPixels(rgba.data(), width * 4);
    return image;
}

}  // namespace

AssetCache& ShapeCache() {
    static AssetCache cache(AssetCache::FileInFolder("shapes.cache"),
                            AssetHash().Text(kGeneratorVersion).value());
    return cache;
}

Image RoundedRectangle(int width, int height, float radius, const Fill& fill,
                       Supersampling sampling) {
    const float r = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    // The shape is the rectangle the corner circles are centred on, grown by r.
    auto outsideInner = [=](float x, float y) {
        return std::hypot(std::max({r - x, x - (width - r), 0.0f}),
                          std::max({r - y, y - (height - r), 0.0f}));
    };
    const Outline outline{[=](float x, float y) {
                              const float dx = std::max({r - x, x - (width - r), 0.0f});
                              const float dy = std::max({r - y, y - (height - r), 0.0f});
                              return dx * dx + dy * dy <= r * r;
                          },
                          [=](float x, float y) {
                              const float out = outsideInner(x, y);
                              if (out > 0.0f) return std::abs(out - r);
                              return r + std::min({x - r, width - r - x, y - r, height - r - y});
                          }};
    return Cached(RecipeKey(Kind::RoundedRectangle, width, height, sampling, fill).Add(r), width,
                  height, [&] { return Rasterize(width, height, fill, outline, sampling); });
}

Image Circle(int diameter, const Fill& fill, Supersampling sampling) {
    const float r = diameter * 0.5f;
    const Outline outline{
        [r](float x, float y) { return (x - r) * (x - r) + (y - r) * (y - r) <= r * r; },
        [r](float x, float y) { return std::abs(std::hypot(x - r, y - r) - r); }};
    return Cached(RecipeKey(Kind::Circle, diameter, diameter, sampling, fill), diameter, diameter,
                  [&] { return Rasterize(diameter, diameter, fill, outline, sampling); });
}

Image Polygon(std::span<const Vector2> corners, int width, int height, const Fill& fill,
              Supersampling sampling) {
    if (corners.size() < 3) throw std::invalid_argument("a polygon needs at least three corners");
    const std::vector<Vector2> points(corners.begin(), corners.end());
    const Outline outline{
        [&points](float x, float y) {
            bool inside = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vector2 a = points[i], b = points[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside;
        },
        [&points](float x, float y) {
            float nearest = kFar;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vector2 a = points[j], edge{points[i].x - a.x, points[i].y - a.y};
                const float length2 = edge.x * edge.x + edge.y * edge.y;
                const float t =
                    length2 > 0.0f ? std::clamp(((x - a.x) * edge.x + (y - a.y) * edge.y) / length2,
                                                0.0f, 1.0f)
                                   : 0.0f;
                nearest =
                    std::min(nearest, std::hypot(x - (a.x + t * edge.x), y - (a.y + t * edge.y)));
            }
            return nearest;
        }};
    AssetHash key = RecipeKey(Kind::Polygon, width, height, sampling, fill).Add(points.size());
    for (const Vector2& p : points) key.Add(p.x).Add(p.y);
    return Cached(key, width, height,
                  [&] { return Rasterize(width, height, fill, outline, sampling); });
}

Image Gradient(int width, int height, const Fill& fill) {
    const Outline outline{[](float, float) { return true; }, [](float, float) { return kFar; }};
    return Cached(
        RecipeKey(Kind::Gradient, width, height, Supersampling::EdgePixels, fill), width, height,
        [&] { return Rasterize(width, height, fill, outline, Supersampling::EdgePixels); });
}

}  // namespace engine::render
