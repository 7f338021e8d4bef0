// Image: an owned RGBA surface with pixel access, a grey twin and PNG output.
#include "engine/render/Image.h"

#include <SDL_image.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::render {
namespace {

// Owns one SDL surface, kept in RGBA32 whatever format it arrived in, so the pixel code can treat
// a pixel as a single 32-bit value. Both constructors draw a fresh id, and a move carries id,
// revision and pixels along together, so the identity follows the pixels. SetPixel and CopyPixels
// raise the revision through MarkChanged, and GrayscaleTwin compares revisions to tell whether its
// cached copy still fits.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

SDL_Surface* NewRgba(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("image size must be positive, not " + std::to_string(width) +
                                    "x" + std::to_string(height));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string("cannot create an image: ") + SDL_GetError());
    SDL_FillRect(s, nullptr, 0);
    return s;
}

// The pitch counts bytes and may exceed width * 4, so the row offset is added before the cast to
// 32-bit pixels.
std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

}  // namespace

Image::Image(int width, int height)
    : surface_(NewRgba(width, height)), id_(NextId()), lifetime_(std::make_shared<char>()) {}

Image::Image(SDL_Surface* surface) : id_(NextId()), lifetime_(std::make_shared<char>()) {
    if (!surface) throw std::invalid_argument(std::string("no surface: ") + SDL_GetError());
    // A surface already in RGBA32 is adopted without a copy and freed by the destructor, so the
    // caller must not free it.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        surface_ = surface;
        return;
    }
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is freed whether or not the conversion worked, because its ownership passed in
    // with the call.
    SDL_FreeSurface(surface);
    if (!surface_)
        throw std::runtime_error(std::string("cannot convert an image: ") + SDL_GetError());
}

Image::~Image() {
    if (surface_) SDL_FreeSurface(surface_);
}

// Leaves the other image without a surface, so its size and pixels must not be asked for until it
// is assigned a new one.
Image::Image(Image&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      id_(other.id_),
      revision_(other.revision_),
      lifetime_(std::move(other.lifetime_)),
      grayscale_(std::move(other.grayscale_)) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        id_ = other.id_;
        revision_ = other.revision_;
        lifetime_ = std::move(other.lifetime_);
        grayscale_ = std::move(other.grayscale_);
    }
    return *this;
}

SDL_Color Image::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw std::out_of_range("pixel outside the image");
    SDL_Color c;
    SDL_GetRGBA(Row(surface_, y)[x], surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void Image::SetPixel(int x, int y, SDL_Color c) {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw std::out_of_range("pixel outside the image");
    Row(surface_, y)[x] = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a);
    MarkChanged();
}

void Image::CopyPixels(const void* rgba, int pitch) {
    const auto* source = static_cast<const std::uint8_t*>(rgba);
    for (int y = 0; y < height(); ++y)
        std::memcpy(Row(surface_, y), source + y * pitch, static_cast<std::size_t>(width()) * 4);
    MarkChanged();
}

const Image& Image::GrayscaleTwin() const {
    if (grayscale_ && grayscale_->revision_ == revision_) return *grayscale_;
    auto grey = std::make_unique<Image>(width(), height());
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            // Pure red gives 0.299 * 255 = 76.245, rounded to 76. The weights add up to 1, so
            // white stays 255 and the result fits a byte.
            const SDL_Color c = PixelAt(x, y);
            // Rec. 601 luma: what the eye reads as brightness.
            const auto luma =
                static_cast<Uint8>(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
            grey->SetPixel(x, y, {luma, luma, luma, c.a});
        }
    }
    // The twin follows this image's revision so an edited image gets a fresh twin.
    grey->revision_ = revision_;
    // Replacing the twin destroys the old one, so a reference from an earlier call dies once the
    // pixels have changed and the twin is asked for again.
    grayscale_ = std::move(grey);
    return *grayscale_;
}

Image Image::Resized(int width, int height, bool flipX, bool flipY) const {
    Image out(width, height);
    // Each target pixel takes the source pixel under its centre.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Halving a width of 4 takes columns 1 and 3: (2 * 0 + 1) * 4 / 4 = 1 and (2 * 1 + 1) * 4
        // / 4 = 3. The result stays below the source width, and 2LL does the product in 64 bits.
        const int sx = static_cast<int>((2LL * x + 1) * this->width() / (2LL * width));
        columns[static_cast<std::size_t>(x)] = flipX ? this->width() - 1 - sx : sx;
    }
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>((2LL * y + 1) * this->height() / (2LL * height));
        const std::uint32_t* from = Row(surface_, flipY ? this->height() - 1 - sy : sy);
        std::uint32_t* to = Row(out.surface_, y);
        for (int x = 0; x < width; ++x) to[x] = from[columns[static_cast<std::size_t>(x)]];
    }
    return out;
}

void Image::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface_, file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace engine::render
