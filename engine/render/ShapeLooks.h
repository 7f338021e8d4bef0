// Looks made of several shapes, authored in a data file and put on an object as one child per
// part: the finish gate, crates, markers, wheels. A look is drawn in a frame the game scales
// to the object (a gate to its area, a wheel to its radius), and a part may take its colour
// from the object ("tint": a wheel's rim colour) times its own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/ShapeData.h"

namespace engine {
class GameObject;
}

namespace engine::render {

struct LookPart {
    ShapeData shape;
    /// Degrees, counter-clockwise, about the object's origin.
    float rotation = 0.0f;
    /// The name of a colour the object gives, multiplied with the shape's colour; empty for
    /// the shape's colour alone.
    std::string tint;
};

struct ShapeLook {
    std::string name;
    std::vector<LookPart> parts;
};

/// A look the game draws, and the colours it hands that look's parts.
struct LookUse {
    std::string name;
    std::vector<std::string> tints;
};

/// A colour handed to a look's parts by name.
using Tint = std::pair<std::string_view, Color>;

namespace ShapeLooks {

/// Reads `{"looks": [{"name", "parts": [shape, ...]}]}` and registers its looks. Every look of
/// `uses` must be there and no other, and a part may name only the tints its use gives.
/// Throws engine::data::DataFileError naming the file and the field; a bad file registers
/// nothing.
void Load(const std::filesystem::path& file, const std::vector<LookUse>& uses);
/// As Load, for JSON text; `source` names it in errors.
void LoadText(std::string_view text, std::string_view source, const std::vector<LookUse>& uses);

/// The look of that name, or null.
const ShapeLook* Find(std::string_view name);

/// Puts each part of `look` on a child of `object` named after the part, sizes and positions
/// times `scale`, sorting orders after `order`. Returns the children in part order.
std::vector<GameObject*> Add(GameObject& object, const ShapeLook& look, Vector2 scale, int order,
                             const std::vector<Tint>& tints = {});

}  // namespace ShapeLooks
}  // namespace engine::render
