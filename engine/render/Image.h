// A picture held in memory (RGBA, 8 bits a channel): generated shapes, shaped text, read-backs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine::render {

class Image {
public:
    /// A transparent image; throws std::invalid_argument unless both sides are positive.
    Image(int width, int height);
    /// Takes ownership of `surface` (any format; converted to RGBA). Throws on a null surface.
    explicit Image(SDL_Surface* surface);
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    /// The pixel at (x, y), y down; throws std::out_of_range outside the image.
    SDL_Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, SDL_Color color);
    /// Overwrites every pixel from RGBA rows of this image's width, `pitch` bytes apart.
    void CopyPixels(const void* rgba, int pitch);

    /// The RGBA surface; writing to it directly must be followed by MarkChanged().
    SDL_Surface* surface() const { return surface_; }
    void MarkChanged() { ++revision_; }
    /// Grows whenever the pixels change, so uploaded copies know to refresh.
    std::uint64_t revision() const { return revision_; }
    /// Never reused within a run; keys uploaded copies.
    std::uint64_t id() const { return id_; }
    /// Expires when the image is destroyed.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    /// The same picture in grey (luma), alpha kept; made on first use and kept with the image.
    const Image& GrayscaleTwin() const;
    /// This picture resampled to `width`×`height` (nearest pixel, as the triangle rasteriser
    /// samples), mirrored as asked; throws std::invalid_argument unless both sides are positive.
    Image Resized(int width, int height, bool flipX = false, bool flipY = false) const;

    /// Writes the image as PNG; throws std::runtime_error on failure.
    void SavePng(const std::filesystem::path& file) const;

private:
    SDL_Surface* surface_ = nullptr;
    std::uint64_t id_ = 0;
    std::uint64_t revision_ = 0;
    std::shared_ptr<const void> lifetime_;
    mutable std::unique_ptr<Image> grayscale_;
};

}  // namespace engine::render
