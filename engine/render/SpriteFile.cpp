// Sprite file reading.
#include "engine/render/SpriteFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>

#include "engine/data/DataFileReader.h"
#include "engine/render/Blend.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Shapes.h"

namespace engine::render::SpriteFile {
namespace {

using engine::data::DataFileError;
using engine::data::DataFileReader;

constexpr int kMaxSide = 2048;
/// Most pixels of one drawn sprite (1024 × 1024): a larger canvas is a typing mistake that
/// would take long to draw and much memory to keep.
constexpr int kMaxPixels = 1024 * 1024;

constexpr std::array<std::string_view, 2> kAxes = {"vertical", "horizontal"};
constexpr std::array<std::string_view, 3> kShapes = {"rounded", "circle", "polygon"};

Fill LayerFill(const DataFileReader& layer) {
    if (!layer.HasObject("fill")) return layer.Colour("fill");
    const DataFileReader gradient = layer.Child("fill");
    return Fill(
        gradient.Colour("from"), gradient.Colour("to"),
        gradient.Choice("axis", kAxes) == 0 ? GradientAxis::Vertical : GradientAxis::Horizontal);
}

Image LayerShape(const DataFileReader& layer, int width, int height) {
    const int kind = layer.Choice("shape", kShapes);
    const Fill fill = LayerFill(layer);
    if (kind == 0)
        return RoundedRectangle(width, height,
                                static_cast<float>(layer.Within("radius", {0, kMaxSide})), fill);
    if (kind == 1) return Circle(std::min(width, height), fill);
    const std::vector<engine::Vector2> corners = layer.Outline("points");
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (corners[i].x < 0 || corners[i].y < 0 || corners[i].x > static_cast<float>(width) ||
            corners[i].y > static_cast<float>(height))
            layer.FailItem("points", i,
                           "expected a corner inside the layer's " + std::to_string(width) + " × " +
                               std::to_string(height) + " pixels");
    return Polygon(corners, width, height, fill);
}

void DrawLayer(Image& canvas, const DataFileReader& layer) {
    const int x = layer.IntWithin("x", 0, canvas.width() - 1, 0);
    const int y = layer.IntWithin("y", 0, canvas.height() - 1, 0);
    const int width = layer.IntWithin("width", 1, canvas.width() - x, canvas.width() - x);
    const int height = layer.IntWithin("height", 1, canvas.height() - y, canvas.height() - y);
    DrawOver(canvas, LayerShape(layer, width, height), x, y);
}

struct PngEntry {
    std::string name;
    std::string file;
    std::string path;  ///< the JSON path of "file", for the error
};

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
        if (width * height > kMaxPixels)
            sprite.Fail("", "expected at most " + std::to_string(kMaxPixels) + " pixels");
        auto canvas = std::make_shared<Image>(width, height);
        for (const DataFileReader& layer : sprite.Objects("layers")) DrawLayer(*canvas, layer);
        sprites.drawn.emplace_back(std::move(name), std::move(canvas));
    }
    return sprites;
}

/// Called once the whole file is checked, so that a bad recipe changes nothing.
std::vector<std::string> Register(Sprites sprites, const std::string& source,
                                  const std::filesystem::path& dataFolder) {
    for (auto& [name, image] : sprites.drawn) ImageLibrary::Register(name, std::move(image));
    for (PngEntry& png : sprites.files)
        if (!ImageLibrary::LoadPng(png.name, dataFolder, png.file))
            throw DataFileError(source + ": " + png.path + ": the picture '" + png.file +
                                "' cannot be loaded");
    return std::move(sprites.names);
}

}  // namespace

std::vector<std::string> LoadText(std::string_view text, std::string_view source,
                                  const std::filesystem::path& dataFolder) {
    return Register(engine::data::ReadDataText(text, std::string(source), ReadSprites),
                    std::string(source), dataFolder);
}

std::vector<std::string> Load(const std::filesystem::path& file,
                              const std::filesystem::path& dataFolder) {
    return Register(engine::data::ReadDataFile(file, ReadSprites), file.string(), dataFolder);
}

}  // namespace engine::render::SpriteFile
