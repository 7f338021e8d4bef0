// Named pictures authored in a data file: each sprite is a canvas of shape layers (rounded
// rectangles, circles, polygons) drawn over each other, or a PNG file in the data folder. They
// are registered in the image library, where every picture is found by name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render::SpriteFile {

/// Reads `file` and registers every sprite under its name; a sprite's "file" is a path under
/// `dataFolder`. Returns the names, in file order. Throws engine::data::DataFileError naming the
/// file and the JSON path; a file with a bad recipe registers nothing, and a PNG that cannot
/// load fails the same way once the recipes are in.
std::vector<std::string> Load(const std::filesystem::path& file,
                              const std::filesystem::path& dataFolder);
/// As Load, for JSON text; `source` names it in errors.
std::vector<std::string> LoadText(std::string_view text, std::string_view source,
                                  const std::filesystem::path& dataFolder);

}  // namespace engine::render::SpriteFile
