// Sprite file reading.
#include "engine/render/SpriteFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "engine/data/DataFileReader.h"
#include "engine/render/Blend.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Shapes.h"
#include "engine/storage/AssetCache.h"

namespace engine::render::SpriteFile {
namespace {

using engine::data::DataFileError;
using engine::data::DataFileReader;

// Turns sprite data into registered pictures in two stages. ReadSprites checks the entries and
// composes the drawn sprites through the shape cache, but only notes the PNG files. Register then
// fills the image library, drawn sprites first and PNG files after them. Load and LoadText share
// this path and differ in where the text comes from and how errors name it.
constexpr int kMaxSide = 2048;
/// Most pixels of one drawn sprite (1024 × 1024): a larger canvas is a typing mistake that
/// would take long to draw and much memory to keep.
constexpr int kMaxPixels = 1024 * 1024;

// LayerFill tests the chosen index against 0 for vertical, so the order of the entries matters.
constexpr std::array<std::string_view, 2> kAxes = {"vertical", "horizontal"};
// LayerDef::kind is an index here and is compared with 0, 1 and 2 in ReadLayer and LayerShape; it
// also goes into the cache key. Add new shapes at the end.
constexpr std::array<std::string_view, 3> kShapes = {"rounded", "circle", "polygon"};

Fill LayerFill(const DataFileReader& layer) {
    // A fill that is not an object is one solid colour, which Fill stores as both ends of its
    // gradient.
    if (!layer.HasObject("fill")) return layer.Color("fill");
    const DataFileReader gradient = layer.Child("fill");
    return Fill(
        gradient.Color("from"), gradient.Color("to"),
        gradient.Choice("axis", kAxes) == 0 ? GradientAxis::Vertical : GradientAxis::Horizontal);
}

/// One layer of a drawn sprite, read and checked.
struct LayerDef {
    int x = 0, y = 0, width = 0, height = 0;  ///< the layer's box in the canvas, pixels
    int kind = 0;                              ///< index in kShapes
    Fill fill{Color()};
    float radius = 0;                          ///< rounded: corner radius, pixels
    std::vector<engine::Vector2> corners;      ///< polygon: inside the layer, pixels
};

LayerDef ReadLayer(const DataFileReader& layer, int canvasWidth, int canvasHeight) {
    LayerDef def;
    // The offsets are read before the size because they limit it: on a canvas 100 pixels wide, x =
    // 30 leaves a width of 1 to 70, so a layer's box cannot leave the canvas.
    def.x = layer.IntWithin("x", 0, canvasWidth - 1, 0);
    def.y = layer.IntWithin("y", 0, canvasHeight - 1, 0);
    def.width = layer.IntWithin("width", 1, canvasWidth - def.x, canvasWidth - def.x);
    def.height = layer.IntWithin("height", 1, canvasHeight - def.y, canvasHeight - def.y);
    def.kind = layer.Choice("shape", kShapes);
    def.fill = LayerFill(layer);
    // A radius too large for the layer is accepted, since RoundedRectangle clamps it to half the
    // shorter side: a 40 × 20 layer gets at most 10.
    if (def.kind == 0) def.radius = static_cast<float>(layer.Within("radius", {0, kMaxSide}));
    if (def.kind != 2) return def;
    def.corners = layer.Outline("points");
    // Corners are points on the pixel grid, not pixel indices, so x equal to the width is allowed
    // and lies on the layer's right edge.
    for (std::size_t i = 0; i < def.corners.size(); ++i)
        if (def.corners[i].x < 0 || def.corners[i].y < 0 ||
            def.corners[i].x > static_cast<float>(def.width) ||
            def.corners[i].y > static_cast<float>(def.height))
            layer.FailItem("points", i,
                           "expected a corner inside the layer's " + std::to_string(def.width) +
                               " × " + std::to_string(def.height) + " pixels");
    return def;
}

Image LayerShape(const LayerDef& layer) {
    if (layer.kind == 0) return RoundedRectangle(layer.width, layer.height, layer.radius, layer.fill);
    // The shorter side sets the diameter: a 40 × 20 layer gives a 20-pixel disc, placed at the
    // layer's x and y and not centred in its box.
    if (layer.kind == 1) return Circle(std::min(layer.width, layer.height), layer.fill);
    return Polygon(layer.corners, layer.width, layer.height, layer.fill);
}

// Whatever affects a layer's pixels has to be added here, or an edited recipe would find its old
// picture in the cache. The corner count goes in ahead of the corners, so that one layer's values
// cannot be taken for the next one's.
void AddTo(AssetHash& key, const LayerDef& layer) {
    key.Add(layer.x).Add(layer.y).Add(layer.width).Add(layer.height).Add(layer.kind);
    key.Add(layer.fill.axis).Add(layer.radius).Add(layer.corners.size());
    for (const Color& c : {layer.fill.from, layer.fill.to}) key.Add(c.r).Add(c.g).Add(c.b).Add(c.a);
    for (const engine::Vector2& corner : layer.corners) key.Add(corner.x).Add(corner.y);
}

/// The layers drawn over each other in order, kept whole in the shape cache: a start whose
/// recipes did not change copies each sprite instead of drawing its layers again.
std::shared_ptr<Image> Compose(int width, int height, const std::vector<LayerDef>& layers) {
    AssetHash key;
    // The text keeps these keys apart from those of single shapes in the same cache. Change it
    // when composing changes, or stored pictures made the old way would still be used.
    key.Text("layers drawn over in order, 1").Add(width).Add(height);
    for (const LayerDef& layer : layers) AddTo(key, layer);
    auto sprite = std::make_shared<Image>(width, height);
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    const AssetCache::Blob& rgba = ShapeCache().FindOrMake(
        key.value(),
        [&] {
            // Runs only when the cache has no usable entry. LayerShape looks up its own shape in
            // the same ShapeCache, so FindOrMake is entered again while this outer call is still
            // making its pixels.
            for (const LayerDef& layer : layers)
                DrawOver(*sprite, LayerShape(layer), layer.x, layer.y);
            AssetCache::Blob pixels(size);
            const SDL_Surface* surface = sprite->surface();
            // Copied row by row because a surface's pitch may be larger than width * 4, while the
            // cached blob has no padding.
            for (int y = 0; y < height; ++y)
                std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width * 4,
                            static_cast<const std::byte*>(surface->pixels) + y * surface->pitch,
                            static_cast<std::size_t>(width) * 4);
            return pixels;
        },
        [size](const AssetCache::Blob& blob) { return blob.size() == size; });
    // On a cache hit this is what fills the sprite, as the drawing above was skipped; after a miss
    // it writes the same pixels back.
    sprite->CopyPixels(rgba.data(), width * 4);
    return sprite;
}

struct PngEntry {
    std::string name;
    std::string file;
    std::string path;  ///< the JSON path of "file", for the error
};

// Drawn sprites and PNG files are kept apart for registering, so names alone holds the order of
// the file.
struct Sprites {
    std::vector<std::pair<std::string, std::shared_ptr<Image>>> drawn;
    std::vector<PngEntry> files;
    std::vector<std::string> names;
};

Sprites ReadSprites(const DataFileReader& root) {
    Sprites sprites;
    std::set<std::string> names;
    for (const DataFileReader& sprite : root.Objects("sprites")) {
        std::string name = sprite.Name("name");
        if (!names.insert(name).second) sprite.Fail("name", "the name is used twice");
        // Copied, not moved, because the name is still needed for the entry made below.
        sprites.names.push_back(name);
        if (sprite.Has("file")) {
            for (std::string_view drawn : {"width", "height", "layers"})
                if (sprite.Has(drawn))
                    sprite.Fail(drawn, "a sprite is either a file or drawn, not both");
            sprites.files.push_back({std::move(name), sprite.Name("file"), sprite.PathOf("file")});
            continue;
        }
        const int width = sprite.IntWithin("width", 1, kMaxSide);
        const int height = sprite.IntWithin("height", 1, kMaxSide);
        // Each side may reach 2048 but the area is limited too: 2048 × 512 is exactly the limit
        // and passes, 2048 × 513 fails. The product is at most 4194304, so it cannot overflow an
        // int.
        if (width * height > kMaxPixels)
            sprite.Fail("", "expected at most " + std::to_string(kMaxPixels) + " pixels");
        std::vector<LayerDef> layers;
        for (const DataFileReader& layer : sprite.Objects("layers"))
            layers.push_back(ReadLayer(layer, width, height));
        sprites.drawn.emplace_back(std::move(name), Compose(width, height, layers));
    }
    return sprites;
}

/// Called once the whole file is checked, so that a bad recipe changes nothing.
std::vector<std::string> Register(Sprites sprites, const std::string& source,
                                  const std::filesystem::path& dataFolder) {
    for (auto& [name, image] : sprites.drawn) ImageLibrary::Register(name, std::move(image));
    // Stops at the first picture that cannot load; the drawn sprites and the PNG files before it
    // stay registered.
    for (PngEntry& png : sprites.files)
        if (!ImageLibrary::LoadPng(png.name, dataFolder, png.file))
            throw DataFileError(source + ": " + png.path + ": the picture '" + png.file +
                                "' cannot be loaded");
    return std::move(sprites.names);
}

}  // namespace

std::vector<std::string> LoadText(std::string_view text, std::string_view source,
                                  const std::filesystem::path& dataFolder) {
    // Reading finishes while the argument is evaluated, so an error thrown by ReadSprites leaves
    // the image library untouched.
    return Register(engine::data::ReadDataText(text, std::string(source), ReadSprites),
                    std::string(source), dataFolder);
}

std::vector<std::string> Load(const std::filesystem::path& file,
                              const std::filesystem::path& dataFolder) {
    return Register(engine::data::ReadDataFile(file, ReadSprites), file.string(), dataFolder);
}

}  // namespace engine::render::SpriteFile
