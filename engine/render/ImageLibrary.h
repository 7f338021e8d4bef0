// Pictures reached by name (the sprites interface code names) or by number (textures shown by
// raw images, render textures included). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine::render {

class ImageLibrary {
public:
    /// Registers (or replaces) the picture of a name.
    static void Register(std::string name, std::shared_ptr<const Image> image);
    /// The named picture, or null.
    static std::shared_ptr<const Image> Find(std::string_view name);

    /// A number for a picture the caller keeps alive; found only while it lives.
    static std::uint64_t RegisterTexture(const std::shared_ptr<const Image>& image);
    static std::shared_ptr<const Image> FindTexture(std::uint64_t id);

    static void Clear();

private:
    static inline std::map<std::string, std::shared_ptr<const Image>, std::less<>> named_;
    static inline std::map<std::uint64_t, std::weak_ptr<const Image>> textures_;
    static inline std::uint64_t nextTexture_ = 0;
};

}  // namespace engine::render
