// One font file opened at one pixel size through SDL_ttf (HarfBuzz shaping), and font errors.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/render/Image.h"
#include "engine/text/Bidi.h"

namespace engine::text {

/// A font could not be found or opened.
class FontError : public std::runtime_error {
public:
    explicit FontError(const std::string& what) : std::runtime_error(what) {}
};

class Font {
public:
    /// Opens `file` at `pixelSize` pixels to the em; throws FontError.
    Font(std::filesystem::path file, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return file_; }
    /// Pixels to the em.
    int pixelSize() const { return pixelSize_; }
    /// Pixels from the top of a line to the baseline.
    int ascent() const { return TTF_FontAscent(font_); }
    /// Recommended distance between baselines, pixels.
    int lineSkip() const { return TTF_FontLineSkip(font_); }
    /// True when the font draws `c` itself (no missing-glyph box).
    bool HasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(font_, c) != 0; }

    /// Width in pixels of `utf8` shaped as one run in `direction`.
    int Measure(const std::string& utf8, TextDirection direction) const;
    /// `utf8` shaped as one run in `direction`, anti-aliased, in `color`.
    render::Image Render(const std::string& utf8, TextDirection direction, SDL_Color color) const;

private:
    void PrepareShaping(TextDirection direction) const;

    std::filesystem::path file_;
    int pixelSize_;
    TTF_Font* font_ = nullptr;
};

}  // namespace engine::text
