// Pickup pictures.
#include "driving/pickups/PickupPictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Blend.h"
#include "engine/render/Image.h"
#include "engine/render/ShapeSprites.h"
#include "engine/render/Shapes.h"

namespace PickupPictures {
namespace {

namespace ShapeSprites = engine::render::ShapeSprites;
using engine::Vector2;
using engine::render::Color;
using engine::render::DrawOver;
using engine::render::Fill;
using engine::render::Image;

constexpr float kPpu = ShapeSprites::kPixelsPerUnit;

int Px(float units) { return std::max(1, static_cast<int>(std::lround(units * kPpu))); }

/// A disc of `diameter` units centred at (cx, cy) units from the top-left.
void Disc(Image& dst, float cx, float cy, float diameter, const Fill& fill) {
    DrawOver(dst, engine::render::Circle(Px(diameter), fill), Px(cx - diameter / 2),
             Px(cy - diameter / 2));
}

/// A rounded box of w×h units with its top-left at (x, y) units.
void Box(Image& dst, float x, float y, float w, float h, float radius, const Fill& fill) {
    DrawOver(dst, engine::render::RoundedRectangle(Px(w), Px(h), radius * kPpu, fill), Px(x),
             Px(y));
}

/// A polygon with corners in units from the top-left (y down).
void Shape(Image& dst, std::vector<Vector2> corners, const Fill& fill) {
    for (Vector2& p : corners) p = {p.x * kPpu, p.y * kPpu};
    DrawOver(dst, engine::render::Polygon(corners, dst.width(), dst.height(), fill), 0, 0);
}

Fill Shade(Color top, Color bottom) {
    return {top, bottom, engine::render::GradientAxis::Vertical};
}

std::shared_ptr<const engine::render::Sprite> Make(Image image) {
    return engine::render::MakeSprite(std::move(image), {0.5f, 0.5f}, kPpu);
}

std::shared_ptr<const engine::render::Sprite> DrawCoin(int value) {
    const float d = 2.0f * CoinRadius(value);
    // Small coins are copper, the rest gold.
    const bool copper = value < 5;
    const Color rim = copper ? Color::FromBytes(150, 80, 35) : Color::FromBytes(190, 130, 20);
    const Color face = copper ? Color::FromBytes(215, 130, 70) : Color::FromBytes(255, 205, 40);
    const Color inner = copper ? Color::FromBytes(195, 110, 55) : Color::FromBytes(240, 175, 25);
    Image image(Px(d), Px(d));
    Disc(image, d / 2, d / 2, d, rim);
    Disc(image, d / 2, d / 2, d * 0.84f, Shade(face, inner));
    Disc(image, d / 2, d / 2, d * 0.62f, Shade(inner, face));
    // A stamped bar in the middle and a glint at the top left read as a coin at a glance.
    Box(image, d * 0.44f, d * 0.3f, d * 0.12f, d * 0.4f, d * 0.05f, rim);
    Disc(image, d * 0.32f, d * 0.28f, d * 0.16f, Color{1.0f, 1.0f, 0.9f, 0.8f});
    return Make(std::move(image));
}

}  // namespace

bool HasCoin(int value) {
    return std::find(kCoinValues.begin(), kCoinValues.end(), value) != kCoinValues.end();
}

float CoinRadius(int value) {
    const auto tier =
        std::find(kCoinValues.begin(), kCoinValues.end(), value) - kCoinValues.begin();
    return 0.28f + 0.04f * static_cast<float>(tier);
}

std::shared_ptr<const engine::render::Sprite> Coin(int value) {
    if (!HasCoin(value))
        throw std::invalid_argument("no picture for a coin of value " + std::to_string(value));
    static std::map<int, std::shared_ptr<const engine::render::Sprite>> pictures;
    auto& picture = pictures[value];
    if (!picture) picture = DrawCoin(value);
    return picture;
}

std::shared_ptr<const engine::render::Sprite> Gem() {
    static const auto picture = [] {
        const float w = kGemWidth, h = kGemHeight;
        Image image(Px(w), Px(h));
        const float crown = h * 0.35f;
        // Outline, then the lit crown and the two lower facets.
        Shape(image, {{w * 0.22f, 0}, {w * 0.78f, 0}, {w, crown}, {w / 2, h}, {0, crown}},
              Color::FromBytes(20, 110, 170));
        Shape(image,
              {{w * 0.26f, h * 0.05f},
               {w * 0.74f, h * 0.05f},
               {w * 0.93f, crown},
               {w * 0.07f, crown}},
              Shade(Color::FromBytes(170, 245, 255), Color::FromBytes(70, 205, 245)));
        Shape(image,
              {{w * 0.07f, crown + h * 0.03f}, {w * 0.5f, crown + h * 0.03f}, {w / 2, h * 0.92f}},
              Color::FromBytes(40, 170, 230));
        Shape(image,
              {{w * 0.5f, crown + h * 0.03f}, {w * 0.93f, crown + h * 0.03f}, {w / 2, h * 0.92f}},
              Color::FromBytes(25, 135, 205));
        Shape(image, {{w * 0.3f, h * 0.08f}, {w * 0.42f, h * 0.08f}, {w * 0.3f, crown * 0.9f}},
              Color{1.0f, 1.0f, 1.0f, 0.85f});
        return Make(std::move(image));
    }();
    return picture;
}

std::shared_ptr<const engine::render::Sprite> FuelGallon() {
    static const auto picture = [] {
        const float w = kGallonWidth, h = kGallonHeight;
        const Color dark = Color::FromBytes(120, 20, 20);
        Image image(Px(w), Px(h));
        // Handle on top, the spout at the top left, the red can with its pressed cross.
        Box(image, w * 0.35f, 0, w * 0.5f, h * 0.2f, 0.05f, dark);
        Box(image, w * 0.45f, h * 0.06f, w * 0.3f, h * 0.09f, 0.02f, Color{0, 0, 0, 0});
        Box(image, w * 0.05f, h * 0.02f, w * 0.22f, h * 0.2f, 0.04f,
            Color::FromBytes(250, 200, 40));
        Box(image, 0, h * 0.15f, w, h * 0.85f, 0.1f,
            Shade(Color::FromBytes(235, 50, 40), Color::FromBytes(170, 25, 20)));
        Box(image, w * 0.08f, h * 0.23f, w * 0.84f, h * 0.69f, 0.06f, dark);
        Box(image, w * 0.12f, h * 0.27f, w * 0.76f, h * 0.61f, 0.05f,
            Shade(Color::FromBytes(225, 45, 35), Color::FromBytes(185, 30, 25)));
        const Color cross = Color::FromBytes(250, 110, 90);
        Shape(image,
              {{w * 0.2f, h * 0.33f},
               {w * 0.3f, h * 0.33f},
               {w * 0.8f, h * 0.82f},
               {w * 0.7f, h * 0.82f}},
              cross);
        Shape(image,
              {{w * 0.7f, h * 0.33f},
               {w * 0.8f, h * 0.33f},
               {w * 0.3f, h * 0.82f},
               {w * 0.2f, h * 0.82f}},
              cross);
        return Make(std::move(image));
    }();
    return picture;
}

std::shared_ptr<const engine::render::Sprite> Switch() {
    static const auto picture = [] {
        const float w = 0.8f, h = 1.2f;
        Image image(Px(w), Px(h));
        Shape(image,
              {{w * 0.45f, h * 0.72f},
               {w * 0.58f, h * 0.72f},
               {w * 0.82f, h * 0.18f},
               {w * 0.7f, h * 0.14f}},
              Color::FromBytes(90, 90, 100));
        Disc(image, w * 0.76f, h * 0.15f, 0.26f,
             Shade(Color::FromBytes(255, 90, 80), Color::FromBytes(190, 30, 30)));
        Box(image, 0, h * 0.68f, w, h * 0.32f, 0.06f,
            Shade(Color::FromBytes(200, 205, 215), Color::FromBytes(120, 125, 140)));
        return Make(std::move(image));
    }();
    return picture;
}

std::shared_ptr<const engine::render::Sprite> ClosedCoinBox() {
    static const auto picture = [] {
        const float w = kCoinBoxWidth, h = kCoinBoxHeight;
        Image image(Px(w), Px(h));
        Box(image, 0, 0, w, h, 0.08f,
            Shade(Color::FromBytes(170, 105, 50), Color::FromBytes(120, 70, 30)));
        Box(image, 0, h * 0.28f, w, h * 0.14f, 0.0f, Color::FromBytes(240, 190, 40));
        Box(image, w * 0.42f, h * 0.2f, w * 0.16f, h * 0.3f, 0.03f, Color::FromBytes(250, 215, 80));
        return Make(std::move(image));
    }();
    return picture;
}

}  // namespace PickupPictures
