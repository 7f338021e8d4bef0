// Pictures generated at load time from shapes and colours (the game ships no art): rounded
// rectangles, circles and polygons filled with a colour or a gradient, anti-aliased. Each picture
// is made once per recipe and size: kept in memory for the process and in the asset cache file
// for the next start.
#pragma once

#include <span>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/storage/AssetCache.h"

namespace engine::render {

enum class GradientAxis { Vertical, Horizontal };

/// A solid colour, or a gradient from the top (or left) edge to the bottom (or right) edge.
struct Fill {
    Color from;
    Color to;
    GradientAxis axis = GradientAxis::Vertical;

    Fill(Color solid) : from(solid), to(solid) {}  // NOLINT: a colour is a solid fill
    Fill(Color from, Color to, GradientAxis axis) : from(from), to(to), axis(axis) {}
};

/// Which pixels get 4×4 samples. A pixel wholly inside or outside the shape is decided by its
/// centre, so only pixels an edge crosses need them; every pixel is the slow reference.
enum class Supersampling { EdgePixels, EveryPixel };

/// A rectangle of `width`×`height` pixels with corners of `radius` pixels (clamped to fit).
Image RoundedRectangle(int width, int height, float radius, const Fill& fill,
                       Supersampling sampling = Supersampling::EdgePixels);
/// A disc `diameter` pixels across.
Image Circle(int diameter, const Fill& fill, Supersampling sampling = Supersampling::EdgePixels);
/// A polygon (even-odd filled) with corners in pixels, y down, on a `width`×`height` image.
/// Throws std::invalid_argument for fewer than three corners.
Image Polygon(std::span<const Vector2> corners, int width, int height, const Fill& fill,
              Supersampling sampling = Supersampling::EdgePixels);
/// A rectangle filled edge to edge.
Image Gradient(int width, int height, const Fill& fill);

/// The pixels of every shape made in this process, backed by shapes.cache in the cache folder.
AssetCache& ShapeCache();

}  // namespace engine::render
