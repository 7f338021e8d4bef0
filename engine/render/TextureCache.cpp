// Uploading images to textures and keeping them while their images live.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::render {
namespace {

/// Frames a kept picture outlives its last draw: enough for a short scroll back; the sizes a
/// zoom passed through go soon.
constexpr std::uint64_t kKeepFrames = 10;
/// Kept pictures beyond this are freed oldest first.
constexpr std::size_t kBudgetBytes = std::size_t{32} << 20;
/// KeptKey kinds 0..3 are resized copies by their flips.
constexpr int kTile = 4;

}  // namespace

// The renderer is borrowed: it is kept for creating textures and must outlive the cache, whose
// destructor still frees textures made on it. If the query fails, software_ stays false.
TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
    for (Entries* entries : {&entries_, &targets_})
        for (auto& [id, entry] : *entries) SDL_DestroyTexture(entry.texture);
    for (auto& [key, kept] : kept_) SDL_DestroyTexture(kept.entry.texture);
}

// The look's hash is shifted so that an equal owner and look do not cancel out. Multiplying before
// each xor makes order count, so a 3×4 copy and a 4×3 one mix differently.
std::size_t TextureCache::KeptKeyHash::operator()(const KeptKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.owner) ^ (std::hash<std::uint64_t>{}(k.look) << 1);
    for (const int part : {k.x, k.y, k.kind}) h = h * 1000003u ^ static_cast<std::size_t>(part);
    return h;
}

// A texture is reused only while its stored revision equals the one passed in; otherwise it is
// destroyed and rebuilt under the same image id.
SDL_Texture* TextureCache::Find(Entries& entries, const Image& image, std::uint64_t revision,
                                bool target) {
    Entry& entry = entries[image.id()];
    // A new entry already has revision 0, which is also what TargetFor passes, so the revision
    // alone cannot tell that a texture exists.
    if (entry.texture && entry.revision == revision) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = target
                        ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, image.width(), image.height())
                        : SDL_CreateTextureFromSurface(renderer_, image.surface());
    if (!entry.texture) {
        // Without this an entry with no texture would stay in the map. `entry` dangles from here
        // on.
        entries.erase(image.id());
        throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // The weak pointer does not keep the image alive; it only lets DropUnused see that it is gone.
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

// The frame stamp is set for found and new entries alike, which shields them from this frame's
// eviction. The reference survives later insertions, but not the erase in Store.
TextureCache::Kept& TextureCache::Keep(const KeptKey& key, bool& added) {
    const auto [at, isNew] = kept_.try_emplace(key);
    at->second.lastFrame = frame_;
    added = isNew;
    return at->second;
}

bool TextureCache::Store(const KeptKey& key, Kept& kept, SDL_Texture* texture, int width,
                         int height, const std::weak_ptr<const void>& lifetime) {
    // The old texture must go while kept.bytes still holds its size, because Release subtracts
    // that from the total.
    if (kept.entry.texture) Release(kept);
    kept.bytes = 0;
    if (!texture) {
        // This destroys `kept` itself, so callers must not touch it after a false return. The next
        // request for the key starts as new.
        kept_.erase(key);
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    kept.entry.texture = texture;
    kept.entry.lifetime = lifetime;
    // Four bytes per pixel: a 256×128 copy counts as 131072 bytes. Starting with a size_t keeps
    // the product out of int range.
    kept.bytes = std::size_t{4} * width * height;
    keptBytes_ += kept.bytes;
    return true;
}

SDL_Texture* TextureCache::Sized(const Image& image, int width, int height, bool flipX,
                                 bool flipY) {
    if (width == image.width() && height == image.height() && !flipX && !flipY) return Get(image);
    // The flips give 0 to 3, for example 2 for flipX alone and 3 for both, so a copy cannot share
    // a key with a tile, whose kind is 4.
    const KeptKey key{image.id(), 0, width, height, (flipX ? 2 : 0) + (flipY ? 1 : 0)};
    bool added = false;
    Kept& kept = Keep(key, added);
    // `added` is tested first because a new entry's revision of 0 could match the image's before
    // there is a texture.
    if (!added && kept.entry.revision == image.revision()) return kept.entry.texture;
    SDL_Texture* texture =
        SDL_CreateTextureFromSurface(renderer_, image.Resized(width, height, flipX, flipY).surface());
    if (!Store(key, kept, texture, width, height, image.lifetime()))
        throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
    kept.entry.revision = image.revision();
    return texture;
}

// Tiles have no revision check: a changed look gives a different key, and the tile of the old look
// ages out in DropUnused.
SDL_Texture* TextureCache::Tile(const TileKey& tile, int size,
                                const std::weak_ptr<const void>& lifetime, bool& fresh) {
    const KeptKey key{tile.owner, tile.look, tile.column, tile.row, kTile};
    Kept& kept = Keep(key, fresh);
    if (!fresh) return kept.entry.texture;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, size, size);
    return Store(key, kept, texture, size, size, lifetime) ? texture : nullptr;
}

// The entry stays in the map with a dangling texture pointer, so each caller erases it or
// overwrites it straight away.
void TextureCache::Release(const Kept& kept) {
    SDL_DestroyTexture(kept.entry.texture);
    keptBytes_ -= kept.bytes;
}

void TextureCache::DropUnused() {
    for (Entries* entries : {&entries_, &targets_})
        std::erase_if(*entries, [](auto& item) {
            if (!item.second.lifetime.expired()) return false;
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
    std::erase_if(kept_, [this](const auto& item) {
        const Kept& kept = item.second;
        // A picture last drawn in frame 5 passes at the end of frame 15 (15 - 5 = 10) and is freed
        // at the end of frame 16. The subtraction cannot wrap, since lastFrame is copied from
        // frame_, which only grows.
        if (!kept.entry.lifetime.expired() && frame_ - kept.lastFrame <= kKeepFrames) return false;
        Release(kept);
        return true;
    });
    if (keptBytes_ > kBudgetBytes) {
        std::vector<std::pair<std::uint64_t, KeptKey>> byAge;
        // Pictures drawn this frame are not candidates, so the total can stay above the budget
        // when one frame needs that much.
        for (const auto& [key, kept] : kept_)
            if (kept.lastFrame != frame_) byAge.emplace_back(kept.lastFrame, key);
        std::ranges::sort(byAge, {}, &std::pair<std::uint64_t, KeptKey>::first);
        for (const auto& [frame, key] : byAge) {
            if (keptBytes_ <= kBudgetBytes) break;
            const auto at = kept_.find(key);
            Release(at->second);
            kept_.erase(at);
        }
    }
    // Advancing last matters: until here, lastFrame == frame_ means drawn in the frame now ending.
    ++frame_;
}

}  // namespace engine::render
