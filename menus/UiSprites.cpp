// Sprite file reading: each sprite is a canvas of layers (rounded rectangles, circles,
// polygons) drawn over each other.
#include "menus/UiSprites.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/DataFileReader.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Shapes.h"

namespace {
using engine::data::DataFileReader;
using engine::render::Fill;
using engine::render::Image;

// Turns the sprite entries of a data file into finished images for the image library. Each entry
// gets a canvas, and its layers are drawn in file order, so later ones cover earlier ones; a layer
// settles its place first, then its shape and fill. The images are collected in a list, and
// registration starts only after the reader has returned that list. Text and file input share this
// path and differ only in the reader call.
constexpr int kMaxSide = 2048;
/// Most pixels of one sprite (1024 × 1024): a larger canvas is a typing mistake that would take
/// long to draw and much memory to keep.
constexpr int kMaxPixels = 1024 * 1024;

// LayerFill compares the position in this list with 0, so the order matters.
constexpr std::array<std::string_view, 2> kAxes = {"vertical", "horizontal"};
// The order is tied to the tests in LayerShape: 0 is rounded, 1 is circle and what remains is
// polygon.
constexpr std::array<std::string_view, 3> kShapes = {"rounded", "circle", "polygon"};

Fill LayerFill(const DataFileReader& layer) {
    // A fill is either one plain colour or an object with two colours and an axis.
    if (!layer.HasObject("fill")) return layer.Colour("fill");
    const DataFileReader gradient = layer.Child("fill");
    return Fill(gradient.Colour("from"), gradient.Colour("to"),
                gradient.Choice("axis", kAxes) == 0 ? engine::render::GradientAxis::Vertical
                                                    : engine::render::GradientAxis::Horizontal);
}

Image LayerShape(const DataFileReader& layer, int width, int height) {
    const int kind = layer.Choice("shape", kShapes);
    const Fill fill = LayerFill(layer);
    if (kind == 0)
        return engine::render::RoundedRectangle(
            width, height, static_cast<float>(layer.Within("radius", {0, kMaxSide})), fill);
    // Only the shorter side counts: a 60 × 40 layer gets a circle of size 40.
    if (kind == 1) return engine::render::Circle(std::min(width, height), fill);
    const std::vector<engine::Vector2> corners = layer.Outline("points");
    // Corners are measured within the layer, not the canvas, and may lie exactly on its edges.
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (corners[i].x < 0 || corners[i].y < 0 || corners[i].x > static_cast<float>(width) ||
            corners[i].y > static_cast<float>(height))
            layer.FailItem("points", i,
                           "expected a corner inside the layer's " + std::to_string(width) + " × " +
                               std::to_string(height) + " pixels");
    return engine::render::Polygon(corners, width, height, fill);
}

/// Draws the layer over the canvas with ordinary alpha blending.
void DrawLayer(Image& canvas, const DataFileReader& layer) {
    const int x = layer.IntWithin("x", 0, canvas.width() - 1, 0);
    const int y = layer.IntWithin("y", 0, canvas.height() - 1, 0);
    // What x leaves over is both the limit and the default: on a canvas 200 wide with x at 50, the
    // width may be 1 to 150 and is 150 when left out.
    const int width = layer.IntWithin("width", 1, canvas.width() - x, canvas.width() - x);
    const int height = layer.IntWithin("height", 1, canvas.height() - y, canvas.height() - y);
    const Image shape = LayerShape(layer, width, height);
    // Without blending, the shape's transparent pixels would overwrite the layers beneath.
    SDL_SetSurfaceBlendMode(shape.surface(), SDL_BLENDMODE_BLEND);
    SDL_Rect target{x, y, width, height};
    SDL_BlitSurface(shape.surface(), nullptr, canvas.surface(), &target);
    canvas.MarkChanged();
}

using Sprites = std::vector<std::pair<std::string, std::shared_ptr<Image>>>;

Sprites DrawSprites(const DataFileReader& root) {
    Sprites made;
    std::set<std::string> names;
    for (const DataFileReader& sprite : root.Objects("sprites")) {
        std::string name = sprite.Name("name");
        if (!names.insert(name).second) sprite.Fail("name", "the name is used twice");
        const int width = sprite.IntWithin("width", 1, kMaxSide);
        const int height = sprite.IntWithin("height", 1, kMaxSide);
        // Both sides are at most 2048 here, so the product fits an int; 2048 × 512 just passes and
        // 2048 × 513 fails.
        if (width * height > kMaxPixels)
            sprite.Fail("", "expected at most " + std::to_string(kMaxPixels) + " pixels");
        auto canvas = std::make_shared<Image>(width, height);
        for (const DataFileReader& layer : sprite.Objects("layers")) DrawLayer(*canvas, layer);
        made.emplace_back(std::move(name), std::move(canvas));
    }
    return made;
}

/// Called once the whole file is checked, so that a bad file changes nothing.
void Register(Sprites made) {
    for (auto& [name, image] : made) engine::render::ImageLibrary::Register(name, std::move(image));
}

}  // namespace

void LoadUiSpritesFromText(std::string_view text, std::string_view source) {
    Register(engine::data::ReadDataText(text, std::string(source), DrawSprites));
}

void LoadUiSprites(const std::filesystem::path& file) {
    Register(engine::data::ReadDataFile(file, DrawSprites));
}
