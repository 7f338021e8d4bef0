// Pictures reached by name (the sprites interface code names) or by number (textures shown by
// raw images, render textures included). A named picture is made from shapes, or decoded from a
// PNG file under the data folder or from PNG bytes; downloaded pictures (PNG or JPEG) are decoded
// here too and kept by whoever shows them. Names are
// only ever keys of the table: no name is turned into a path. The tables belong to the running
// engine (a call without one throws), so a picture registered in one engine is unknown to the
// next. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine::render {

class ImageLibrary {
public:
    /// The widest and tallest picture a PNG or JPEG may hold, in pixels.
    static constexpr int kMaxPngSide = 4096;

    /// Decodes PNG or JPEG bytes into a picture nobody else holds. Bytes that are neither, are
    /// damaged or hold a picture past kMaxPngSide (read from the header, before any pixel is
    /// made) get one error line naming `source` and give null.
    static std::shared_ptr<const Image> DecodePicture(std::span<const std::byte> bytes,
                                                      std::string_view source);

    /// Registers (or replaces) the picture of a name.
    static void Register(std::string name, std::shared_ptr<const Image> image);
    /// Decodes PNG bytes and registers the picture under `name`. Bytes that are no PNG, are
    /// damaged or hold a picture past kMaxPngSide are refused with one error line naming
    /// `source`; the name then keeps the picture it had (none, for a new name). Returns
    /// whether the picture was registered.
    static bool RegisterPng(std::string name, std::span<const std::byte> bytes,
                            std::string_view source);
    /// Reads the PNG at `relativePath` under `dataFolder` and registers it as RegisterPng does.
    /// A path that leads outside the data folder, or a missing file, is refused the same way.
    static bool LoadPng(std::string name, const std::filesystem::path& dataFolder,
                        const std::filesystem::path& relativePath);
    /// The named picture, or null.
    static std::shared_ptr<const Image> Find(std::string_view name);

    /// A number for a picture the caller keeps alive; found only while it lives.
    static std::uint64_t RegisterTexture(const std::shared_ptr<const Image>& image);
    static std::shared_ptr<const Image> FindTexture(std::uint64_t id);
};

}  // namespace engine::render
