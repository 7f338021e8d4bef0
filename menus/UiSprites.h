// The interface's named pictures, authored as shapes and colours in a data file and registered
// in the image library at start.
#pragma once

#include <filesystem>
#include <string_view>

/// Reads the file and registers every sprite under its name. Throws engine::data::DataFileError
/// naming the file and the JSON path; a bad file registers nothing.
void LoadUiSprites(const std::filesystem::path& file);
/// Checks and registers sprites from JSON text; `source` names it in errors. Throws
/// engine::data::DataFileError.
void LoadUiSpritesFromText(std::string_view text, std::string_view source);
