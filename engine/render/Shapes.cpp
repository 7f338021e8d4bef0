// Shape rasterising: coverage from 4×4 samples a pixel, colour from the fill.
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine::render {
namespace {

constexpr int kSamples = 4;

template <typename Inside>
Image Rasterize(int width, int height, const Fill& fill, Inside&& inside) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (inside(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++covered;
            if (covered == 0) continue;
            const float t = fill.axis == GradientAxis::Vertical
                                ? (height > 1 ? y / float(height - 1) : 0.0f)
                                : (width > 1 ? x / float(width - 1) : 0.0f);
            const Color c = Color::Lerp(fill.from, fill.to, t);
            image.SetPixel(x, y, c.Faded(covered / float(kSamples * kSamples)).ToSdl());
        }
    }
    return image;
}

}  // namespace

Image RoundedRectangle(int width, int height, float radius, const Fill& fill) {
    const float r = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    return Rasterize(width, height, fill, [=](float x, float y) {
        // Distance outside the inner rectangle the corner circles are centred on.
        const float dx = std::max({r - x, x - (width - r), 0.0f});
        const float dy = std::max({r - y, y - (height - r), 0.0f});
        return dx * dx + dy * dy <= r * r;
    });
}

Image Circle(int diameter, const Fill& fill) {
    const float r = diameter * 0.5f;
    return Rasterize(diameter, diameter, fill, [r](float x, float y) {
        return (x - r) * (x - r) + (y - r) * (y - r) <= r * r;
    });
}

Image Polygon(std::span<const Vector2> corners, int width, int height, const Fill& fill) {
    if (corners.size() < 3) throw std::invalid_argument("a polygon needs at least three corners");
    std::vector<Vector2> points(corners.begin(), corners.end());
    return Rasterize(width, height, fill, [&points](float x, float y) {
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[i], b = points[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    });
}

Image Gradient(int width, int height, const Fill& fill) {
    return Rasterize(width, height, fill, [](float, float) { return true; });
}

}  // namespace engine::render
