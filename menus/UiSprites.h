// The interface's named pictures, authored as shapes and colours in a data file and registered
// in the image library at start.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

/// A sprite file that cannot be used; the message names the file and the field.
class UiSpriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads the file and registers every sprite under its name. Throws UiSpriteError.
void LoadUiSprites(const std::filesystem::path& file);
/// Checks and registers sprites from JSON text; `source` names it in errors. Throws UiSpriteError.
void LoadUiSpritesFromText(std::string_view text, std::string_view source);
