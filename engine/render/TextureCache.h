// Images uploaded to one renderer: uploaded on first use, refreshed when the image changes,
// freed once the image is gone. Pictures made for the size they are drawn at (images resized to
// their size on screen, tiles of flat shapes drawn once) are kept while they are drawn, so they
// go out as 1:1 rect copies, SDL's fastest path.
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
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Whether the renderer draws in software. Only then do resized copies and tiles pay: a GPU
    /// scales and fills triangles at no cost, and each kept texture would cost it memory.
    bool software() const { return software_; }
    /// The texture showing `image`; throws std::runtime_error if SDL cannot make one.
    SDL_Texture* Get(const Image& image);
    /// A texture `target` can be drawn into.
    SDL_Texture* TargetFor(const RenderTexture& target);
    /// The texture showing `image` resized to `width`×`height` pixels and mirrored as asked
    /// (`image`'s own texture at its own size); throws as Get does.
    SDL_Texture* Sized(const Image& image, int width, int height, bool flipX, bool flipY);

    /// Names one tile of a picture drawn once: its owner, the owner's look (changed whenever
    /// the picture would change) and the tile's column and row.
    struct TileKey {
        std::uint64_t owner = 0;
        std::uint64_t look = 0;
        int column = 0, row = 0;
    };
    /// A `size`-pixel square texture to draw into under `key`, kept while `lifetime` lives and
    /// the tile is drawn; `fresh` tells that it was just made (transparent) and needs drawing.
    /// Null if SDL cannot make one.
    SDL_Texture* Tile(const TileKey& key, int size, const std::weak_ptr<const void>& lifetime,
                      bool& fresh);

    /// Ends a frame: frees the textures of images that no longer exist and kept pictures not
    /// drawn for a while, oldest first beyond a memory budget.
    void DropUnused();
    std::size_t size() const { return entries_.size() + targets_.size() + kept_.size(); }
    /// Bytes held by resized copies and tiles.
    std::size_t keptBytes() const { return keptBytes_; }

private:
    struct Entry {
        std::weak_ptr<const void> lifetime;
        std::uint64_t revision = 0;
        SDL_Texture* texture = nullptr;
    };
    using Entries = std::unordered_map<std::uint64_t, Entry>;
    SDL_Texture* Find(Entries& entries, const Image& image, std::uint64_t revision, bool target);

    /// A resized copy is {image id, 0, width, height, flips}; a tile {owner, look, column, row,
    /// kTile}.
    struct KeptKey {
        std::uint64_t owner = 0, look = 0;
        int x = 0, y = 0, kind = 0;
        bool operator==(const KeptKey&) const = default;
    };
    struct KeptKeyHash {
        std::size_t operator()(const KeptKey& k) const;
    };
    struct Kept {
        Entry entry;
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    using KeptMap = std::unordered_map<KeptKey, Kept, KeptKeyHash>;
    /// The entry under `key`, marked as drawn this frame; `added` when it is new.
    Kept& Keep(const KeptKey& key, bool& added);
    /// Records a fresh texture of `width`×`height` in `kept`, or forgets the entry when SDL
    /// failed to make one (false).
    bool Store(const KeptKey& key, Kept& kept, SDL_Texture* texture, int width, int height,
               const std::weak_ptr<const void>& lifetime);
    void Release(const Kept& kept);

    SDL_Renderer* renderer_;
    bool software_ = false;
    Entries entries_;
    Entries targets_;  // apart from entries_, so a render texture's pixels can also be drawn
    KeptMap kept_;
    std::size_t keptBytes_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::render
