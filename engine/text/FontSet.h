// Fonts tried in order for every character (Persian first, then Latin fallbacks), and the
// shared provider that finds them through fontconfig.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"

namespace engine::text {

class FontSet {
public:
    /// Throws std::invalid_argument when `fonts` is empty.
    explicit FontSet(std::vector<std::unique_ptr<Font>> fonts);

    /// The first font with a glyph for `c`; the first font when none has one.
    const Font& FontFor(char32_t c) const;
    const Font& primary() const { return *fonts_.front(); }
    const std::vector<std::unique_ptr<Font>>& fonts() const { return fonts_; }
    /// Pixels to the em.
    int pixelSize() const { return primary().pixelSize(); }
    /// The tallest ascent of the set, pixels: where every run's baseline sits.
    int ascent() const { return ascent_; }
    /// Distance between baselines, pixels (the largest of the set).
    int lineSkip() const { return lineSkip_; }

private:
    std::vector<std::unique_ptr<Font>> fonts_;
    int ascent_ = 0;
    int lineSkip_ = 0;
};

/// Font sets by pixel size over a fixed list of families, created on first use. Main thread only.
class FontProvider {
public:
    /// Families in fallback order; those not installed are skipped. Throws FontError when none is.
    explicit FontProvider(const std::vector<std::string>& families);

    /// The set at `pixelSize`; the same object on every call.
    const FontSet& At(int pixelSize);
    const std::vector<std::filesystem::path>& files() const { return files_; }

    /// Persian first (Noto Naskh Arabic, Noto Sans Arabic), then Latin (Noto Sans, DejaVu Sans).
    static FontProvider& Default();

private:
    std::vector<std::filesystem::path> files_;
    std::map<int, std::unique_ptr<FontSet>> sets_;
};

}  // namespace engine::text
