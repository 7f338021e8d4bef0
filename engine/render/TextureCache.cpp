// Uploading images to textures and keeping them while their images live.
#include "engine/render/TextureCache.h"

#include <stdexcept>
#include <string>

namespace engine::render {

TextureCache::~TextureCache() {
    for (Entries* entries : {&entries_, &targets_})
        for (auto& [id, entry] : *entries) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Find(Entries& entries, const Image& image, std::uint64_t revision,
                                bool target) {
    Entry& entry = entries[image.id()];
    if (entry.texture && entry.revision == revision) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = target
                        ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, image.width(), image.height())
                        : SDL_CreateTextureFromSurface(renderer_, image.surface());
    if (!entry.texture) {
        entries.erase(image.id());
        throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.lifetime = image.lifetime();
    entry.revision = revision;
    return entry.texture;
}

SDL_Texture* TextureCache::Get(const Image& image) {
    return Find(entries_, image, image.revision(), false);
}

// A target texture is drawn on the renderer; read-backs change the image's revision but must not
// make a fresh (blank) texture, so its revision is pinned.
SDL_Texture* TextureCache::TargetFor(const RenderTexture& target) {
    return Find(targets_, target.pixels(), 0, true);
}

void TextureCache::DropUnused() {
    for (Entries* entries : {&entries_, &targets_})
        std::erase_if(*entries, [](auto& item) {
            if (!item.second.lifetime.expired()) return false;
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
}

}  // namespace engine::render
