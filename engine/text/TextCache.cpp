// The text image cache and the drawing of a layout into an image.
#include "engine/text/TextCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace engine::text {
namespace {

// Also true for an empty string, so RenderLayout passes neither blank nor empty runs to the font.
bool AllSpaces(const std::string& utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Runs are one colour, so where their boxes overlap the stronger coverage is the right pixel;
// blending would darken anti-aliased edges against the transparent background.
void MergeCoverage(render::Image& into, const render::Image& run, int left, int top) {
    // Both images are RGBA32: four bytes a pixel, alpha last.
    const SDL_Surface* from = run.surface();
    SDL_Surface* to = into.surface();
    // Clips in the run's own coordinates. With left = -3, a run 10 wide and a target 5 wide, x
    // goes from 3 up to but not including 8, which fills target columns 0 to 4. When the two do
    // not overlap, the range is empty and nothing is copied.
    const int x0 = std::max(0, -left), x1 = std::min(run.width(), into.width() - left);
    const int y0 = std::max(0, -top), y1 = std::min(run.height(), into.height() - top);
    for (int y = y0; y < y1; ++y) {
        // Rows are stepped by pitch, because a surface may pad its rows beyond four bytes a pixel.
        const auto* src = static_cast<const std::uint8_t*>(from->pixels) + y * from->pitch;
        auto* dst = static_cast<std::uint8_t*>(to->pixels) + (top + y) * to->pitch;
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* s = src + 4 * x;
            std::uint8_t* d = dst + 4 * (left + x);
            // Colour and alpha are copied together, so a pixel comes whole from one run; on equal
            // alpha the earlier run's pixel stays.
            if (s[3] > d[3]) std::memcpy(d, s, 4);
        }
    }
    into.MarkChanged();
}

}  // namespace

bool TextKey::operator==(const TextKey& o) const {
    // Font sets are compared by address, so two sets with the same fonts are still different keys.
    return text == o.text && fonts == o.fonts && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && layout == o.layout;
}

std::size_t TextKeyHash::operator()(const TextKey& key) const {
    std::size_t h = std::hash<std::string>{}(key.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(key.fonts));
    // Red is widened before the shift, since a value of 128 or more shifted by 24 would not fit a
    // 32-bit int.
    mix((std::size_t{key.color.r} << 24) | (key.color.g << 16) | (key.color.b << 8) | key.color.a);
    mix(static_cast<std::size_t>(key.layout.maxWidth));
    // Direction has three values, so multiplying alignment by 4 keeps every pair distinct: Center
    // with RightToLeft gives 2 * 4 + 2 = 10.
    mix(static_cast<std::size_t>(key.layout.alignment) * 4 +
        static_cast<std::size_t>(key.layout.direction));
    return h;
}

render::Image RenderLayout(const TextLayout& layout, SDL_Color color) {
    render::Image image(std::max(layout.boxWidth, 1), std::max(layout.height(), 1));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const ShapedLine& line = layout.lines[i];
        const int top = static_cast<int>(i) * layout.lineSkip;
        for (const ShapedRun& run : line.runs) {
            if (AllSpaces(run.text)) continue;
            const render::Image drawn = run.font->Render(run.text, run.direction, color);
            // Lowers a run by the difference between the set's ascent and its own font's, so all
            // runs of a line share one baseline.
            MergeCoverage(image, drawn, line.x + run.x, top + layout.ascent - run.font->ascent());
        }
    }
    return image;
}

TextCache::TextCache(std::size_t capacity) : capacity_(capacity) {
    if (capacity == 0) throw std::invalid_argument("a text cache needs room for one text");
}

std::shared_ptr<const render::Image> TextCache::Get(const TextKey& key) {
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing moves the list node without copying it, so the iterator kept in `index_` stays
        // valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->second;
    }
    if (!key.fonts) throw std::invalid_argument("text needs fonts");
    // Layout and rendering finish before the list or index is touched, so an exception from them
    // leaves the cache as it was.
    auto image = std::make_shared<const render::Image>(
        RenderLayout(LayoutText(key.text, *key.fonts, key.layout), key.color));
    ++renders_;
    entries_.emplace_front(key, image);
    index_[key] = entries_.begin();
    // Each miss adds one entry, so dropping one is enough, and a capacity of at least 1 means it
    // is not the new one. The index goes first because its key is read from the entry about to be
    // popped. Callers still holding the dropped image keep it alive through their shared_ptr.
    if (entries_.size() > capacity_) {
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
    return image;
}

TextCache& TextCache::Shared() {
    static TextCache cache;
    return cache;
}

}  // namespace engine::text
