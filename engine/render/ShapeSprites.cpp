// Shape pictures.
#include "engine/render/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/render/Blend.h"
#include "engine/render/Shapes.h"
#include "engine/storage/AssetCache.h"

namespace engine::render::ShapeSprites {
namespace {

using engine::Vector2;
using engine::render::Color;

struct Picture {
    engine::render::Image image;
    Vector2 pivot;  ///< where the local origin falls on the picture, 0..1
};

int Pixels(float units) { return std::max(1, static_cast<int>(std::ceil(units * kPixelsPerUnit))); }

/// A picture of `size` units whose centre sits at `centre` in local space.
Vector2 PivotFor(Vector2 centre, Vector2 size) {
    return {0.5f - centre.x / size.x, 0.5f - centre.y / size.y};
}

Picture Draw(const ShapeData& shape, const engine::render::Fill& fill) {
    switch (shape.kind) {
        case ShapeData::Kind::Box:
            return {engine::render::RoundedRectangle(Pixels(shape.size.x), Pixels(shape.size.y),
                                                     shape.radius * kPixelsPerUnit, fill),
                    PivotFor(shape.position, shape.size)};
        case ShapeData::Kind::Circle: {
            const float diameter = 2.0f * shape.radius;
            return {engine::render::Circle(Pixels(diameter), fill),
                    PivotFor(shape.position, {diameter, diameter})};
        }
        case ShapeData::Kind::Polygon:
            break;
    }
    const auto [low, high] = Corners(shape.points);
    const Vector2 size{std::max(high.x - low.x, 0.01f), std::max(high.y - low.y, 0.01f)};
    std::vector<Vector2> corners;
    for (const Vector2& p : shape.points)
        corners.push_back({(p.x - low.x) * kPixelsPerUnit, (high.y - p.y) * kPixelsPerUnit});
    return {engine::render::Polygon(corners, Pixels(size.x), Pixels(size.y), fill),
            {-low.x / size.x, -low.y / size.y}};
}

/// Objects with the same shape in the same colour share one sprite, so that its picture is
/// made and uploaded once, however many wheels or crates show it.
std::shared_ptr<const engine::render::Sprite> SpriteOf(const ShapeData& shape, Color base) {
    static std::unordered_map<std::uint64_t, std::weak_ptr<const engine::render::Sprite>> shared;
    engine::AssetHash key;
    key.Add(shape.kind).Add(shape.size.x).Add(shape.size.y).Add(shape.radius);
    key.Add(shape.position.x).Add(shape.position.y).Add(base.r).Add(base.g).Add(base.b).Add(base.a);
    key.Add(shape.points.size());
    for (const Vector2& p : shape.points) key.Add(p.x).Add(p.y);
    std::weak_ptr<const engine::render::Sprite>& slot = shared[key.value()];
    if (auto sprite = slot.lock()) return sprite;
    // A soft top-to-bottom shade keeps flat shapes from looking like cut paper.
    const Color shade = engine::render::Shaded(base, 0.8f);
    Picture picture =
        Draw(shape, engine::render::Fill(base, shade, engine::render::GradientAxis::Vertical));
    auto sprite =
        engine::render::MakeSprite(std::move(picture.image), picture.pivot, kPixelsPerUnit);
    slot = sprite;
    return sprite;
}

}  // namespace

engine::render::SpriteRenderer& Add(engine::GameObject& object, const ShapeData& shape) {
    auto& renderer = object.AddComponent<engine::render::SpriteRenderer>();
    renderer.SetSprite(SpriteOf(shape, shape.paint ? Color{} : shape.color));
    renderer.SetColor(shape.paint ? shape.color : Color{});
    renderer.SetSortingOrder(shape.order);
    return renderer;
}

}  // namespace engine::render::ShapeSprites
