// Shaped text kept as images, so unchanged text is laid out and rendered once, not every frame.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Image.h"
#include "engine/text/TextLayout.h"

namespace engine::text {

/// Everything that changes how a text looks.
struct TextKey {
    std::string text;                ///< UTF-8, logical order
    const FontSet* fonts = nullptr;  ///< also fixes the size
    SDL_Color color{255, 255, 255, 255};
    LayoutOptions layout;
    bool operator==(const TextKey& o) const;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
};

/// `layout` drawn into a transparent image of its box (at least 1×1) in `color`.
render::Image RenderLayout(const TextLayout& layout, SDL_Color color);

/// The most recently used texts, up to a capacity; older ones are dropped.
class TextCache {
public:
    /// Throws std::invalid_argument for a capacity of 0.
    explicit TextCache(std::size_t capacity = 256);

    /// The image for `key`; renders only when it is not cached. Throws std::invalid_argument
    /// without fonts.
    std::shared_ptr<const render::Image> Get(const TextKey& key);
    /// How many times text was rendered (misses).
    std::size_t renderCount() const { return renders_; }
    std::size_t size() const { return entries_.size(); }

    /// The cache text renderers share.
    static TextCache& Shared();

private:
    using Entry = std::pair<TextKey, std::shared_ptr<const render::Image>>;
    std::size_t capacity_;
    std::size_t renders_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<TextKey, std::list<Entry>::iterator, TextKeyHash> index_;
};

}  // namespace engine::text
