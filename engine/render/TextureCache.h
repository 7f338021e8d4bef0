// Images uploaded to one renderer: uploaded on first use, refreshed when the image changes,
// freed once the image is gone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture showing `image`; throws std::runtime_error if SDL cannot make one.
    SDL_Texture* Get(const Image& image);
    /// A texture `target` can be drawn into.
    SDL_Texture* TargetFor(const RenderTexture& target);
    /// Frees the textures of images that no longer exist.
    void DropUnused();
    std::size_t size() const { return entries_.size() + targets_.size(); }

private:
    struct Entry {
        std::weak_ptr<const void> lifetime;
        std::uint64_t revision = 0;
        SDL_Texture* texture = nullptr;
    };
    using Entries = std::unordered_map<std::uint64_t, Entry>;
    SDL_Texture* Find(Entries& entries, const Image& image, std::uint64_t revision, bool target);

    SDL_Renderer* renderer_;
    Entries entries_;
    Entries targets_;  // apart from entries_, so a render texture's pixels can also be drawn
};

}  // namespace engine::render
