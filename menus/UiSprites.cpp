// Sprite file reading: each sprite is a canvas of layers (rounded rectangles, circles,
// polygons) drawn over each other.
#include "menus/UiSprites.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/ImageLibrary.h"
#include "engine/render/Shapes.h"

namespace {
using Json = nlohmann::json;
using engine::render::Color;
using engine::render::Fill;
using engine::render::Image;

constexpr int kMaxSide = 2048;

/// A JSON value with the path that names it in errors.
class Field {
public:
    Field(const Json& value, std::string path, std::string_view source)
        : value_(value), path_(std::move(path)), source_(source) {}

    [[noreturn]] void Fail(std::string_view problem) const {
        const std::string where = path_.empty() ? "top level" : path_;
        throw UiSpriteError(std::string(source_) + ": " + where + ": " + std::string(problem));
    }
    bool Has(const char* key) const { return value_.contains(key); }
    Field operator[](const char* key) const {
        if (!value_.is_object()) Fail("expected an object");
        const std::string path = path_.empty() ? key : path_ + "." + key;
        if (!value_.contains(key)) Field(value_, path, source_).Fail("missing");
        return Field(value_.at(key), path, source_);
    }
    Field At(std::size_t i) const {
        return Field(value_.at(i), path_ + "[" + std::to_string(i) + "]", source_);
    }
    std::size_t ArraySize(std::size_t minimum) const {
        if (!value_.is_array() || value_.size() < minimum)
            Fail("expected an array of at least " + std::to_string(minimum));
        return value_.size();
    }
    std::string String() const {
        if (!value_.is_string() || value_.get<std::string>().empty())
            Fail("expected a non-empty text");
        return value_.get<std::string>();
    }
    float Number(float min, float max) const {
        if (!value_.is_number()) Fail("expected a number");
        const float v = value_.get<float>();
        if (!(v >= min && v <= max))
            Fail("expected a number from " + Format(min) + " to " + Format(max));
        return v;
    }
    int Integer(int min, int max) const {
        if (!value_.is_number_integer()) Fail("expected a whole number");
        const long long v = value_.get<long long>();
        if (v < min || v > max)
            Fail("expected a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max));
        return static_cast<int>(v);
    }
    Color ColorValue() const {
        if (!value_.is_string()) Fail("expected a colour like #RRGGBB or #RRGGBBAA");
        const std::string text = value_.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            Fail("expected a colour like #RRGGBB or #RRGGBBAA");
        auto channel = [&](std::size_t at) {
            return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
        };
        return Color::FromBytes(channel(1), channel(3), channel(5),
                                text.size() == 9 ? channel(7) : 255);
    }
    Fill FillValue() const {
        if (!value_.is_object()) return ColorValue();
        const Field axis = (*this)["axis"];
        const std::string axisName = axis.String();
        if (axisName != "vertical" && axisName != "horizontal")
            axis.Fail("expected \"vertical\" or \"horizontal\"");
        return Fill((*this)["from"].ColorValue(), (*this)["to"].ColorValue(),
                    axisName == "vertical" ? engine::render::GradientAxis::Vertical
                                           : engine::render::GradientAxis::Horizontal);
    }

private:
    static std::string Format(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    const Json& value_;
    std::string path_;
    std::string_view source_;
};

Image LayerShape(const Field& layer, int width, int height) {
    const Field shape = layer["shape"];
    const std::string kind = shape.String();
    const Fill fill = layer["fill"].FillValue();
    if (kind == "rounded")
        return engine::render::RoundedRectangle(width, height, layer["radius"].Number(0, kMaxSide),
                                                fill);
    if (kind == "circle") return engine::render::Circle(std::min(width, height), fill);
    if (kind == "polygon") {
        const Field points = layer["points"];
        std::vector<engine::Vector2> corners;
        for (std::size_t i = 0, n = points.ArraySize(3); i < n; ++i) {
            const Field point = points.At(i);
            point.ArraySize(2);
            corners.push_back({point.At(0).Number(0, static_cast<float>(width)),
                               point.At(1).Number(0, static_cast<float>(height))});
        }
        return engine::render::Polygon(corners, width, height, fill);
    }
    shape.Fail("expected \"rounded\", \"circle\" or \"polygon\"");
}

/// Draws the layer over the canvas with ordinary alpha blending.
void DrawLayer(Image& canvas, const Field& layer) {
    const int x = layer.Has("x") ? layer["x"].Integer(0, canvas.width() - 1) : 0;
    const int y = layer.Has("y") ? layer["y"].Integer(0, canvas.height() - 1) : 0;
    const int width =
        layer.Has("width") ? layer["width"].Integer(1, canvas.width() - x) : canvas.width() - x;
    const int height =
        layer.Has("height") ? layer["height"].Integer(1, canvas.height() - y) : canvas.height() - y;
    const Image shape = LayerShape(layer, width, height);
    SDL_SetSurfaceBlendMode(shape.surface(), SDL_BLENDMODE_BLEND);
    SDL_Rect target{x, y, width, height};
    SDL_BlitSurface(shape.surface(), nullptr, canvas.surface(), &target);
    canvas.MarkChanged();
}

}  // namespace

void LoadUiSpritesFromText(std::string_view text, std::string_view source) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) throw UiSpriteError(std::string(source) + ": not valid JSON");
    const Field list = Field(root, "", source)["sprites"];
    // Everything is checked before anything is registered, so a bad file changes nothing.
    std::vector<std::pair<std::string, std::shared_ptr<Image>>> made;
    std::set<std::string> names;
    for (std::size_t i = 0, n = list.ArraySize(1); i < n; ++i) {
        const Field sprite = list.At(i);
        const Field name = sprite["name"];
        if (!names.insert(name.String()).second) name.Fail("the name is used twice");
        auto canvas = std::make_shared<Image>(sprite["width"].Integer(1, kMaxSide),
                                              sprite["height"].Integer(1, kMaxSide));
        const Field layers = sprite["layers"];
        for (std::size_t l = 0, count = layers.ArraySize(1); l < count; ++l)
            DrawLayer(*canvas, layers.At(l));
        made.emplace_back(name.String(), std::move(canvas));
    }
    for (auto& [name, image] : made) engine::render::ImageLibrary::Register(name, std::move(image));
}

void LoadUiSprites(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw UiSpriteError(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    LoadUiSpritesFromText(text.str(), file.string());
}
