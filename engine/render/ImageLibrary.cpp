// Named and numbered pictures.
#include "engine/render/ImageLibrary.h"

namespace engine::render {

void ImageLibrary::Register(std::string name, std::shared_ptr<const Image> image) {
    named_[std::move(name)] = std::move(image);
}

std::shared_ptr<const Image> ImageLibrary::Find(std::string_view name) {
    const auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

std::uint64_t ImageLibrary::RegisterTexture(const std::shared_ptr<const Image>& image) {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.expired(); });
    textures_[++nextTexture_] = image;
    return nextTexture_;
}

std::shared_ptr<const Image> ImageLibrary::FindTexture(std::uint64_t id) {
    const auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.lock();
}

void ImageLibrary::Clear() {
    named_.clear();
    textures_.clear();
}

}  // namespace engine::render
