// Named and numbered pictures; PNG decoding through SDL_image.
#include "engine/render/ImageLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(std::span<const std::byte> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | std::to_integer<std::uint32_t>(bytes[at + i]);
    return value;
}

/// Why the bytes cannot be decoded before any pixel is made, or nullopt. The size is read from
/// the header, so an oversized picture is refused before its pixels are allocated.
std::optional<std::string> HeaderProblem(std::span<const std::byte> bytes) {
    // The signature, then the first chunk: length, "IHDR", width and height.
    if (bytes.size() < 24 ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin(),
                    [](unsigned char a, std::byte b) { return std::byte{a} == b; }) ||
        std::to_integer<char>(bytes[12]) != 'I' || std::to_integer<char>(bytes[13]) != 'H' ||
        std::to_integer<char>(bytes[14]) != 'D' || std::to_integer<char>(bytes[15]) != 'R')
        return "not a PNG file";
    const std::uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0) return "a damaged PNG file (no pixels)";
    const auto limit = static_cast<std::uint32_t>(ImageLibrary::kMaxPngSide);
    if (width > limit || height > limit)
        return "a picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels, more than the " + std::to_string(limit) + "x" + std::to_string(limit) +
               " allowed";
    return std::nullopt;
}

/// folder/relative when the path names something inside the folder, links resolved.
std::optional<fs::path> InsideFolder(const fs::path& folder, const fs::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    std::error_code error;
    const fs::path realFolder = fs::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    const fs::path realFile = fs::weakly_canonical(folder / relative, error);
    if (error) return std::nullopt;
    const auto [folderEnd, fileAt] =
        std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
    if (folderEnd != realFolder.end() || fileAt == realFile.end()) return std::nullopt;
    return folder / relative;
}

struct ImageTables {
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> named;
    std::map<std::uint64_t, std::weak_ptr<const Image>> textures;
    std::uint64_t lastTexture = 0;
};

ImageTables& Tables() { return Engine::Current().Registry<ImageTables>(); }

bool Refuse(std::string_view source, std::string_view problem, std::string_view name) {
    Log::Error(std::string(source) + ": " + std::string(problem) + "; the picture \"" +
               std::string(name) + "\" is not loaded");
    return false;
}

}  // namespace

void ImageLibrary::Register(std::string name, std::shared_ptr<const Image> image) {
    Tables().named[std::move(name)] = std::move(image);
}

bool ImageLibrary::RegisterPng(std::string name, std::span<const std::byte> bytes,
                               std::string_view source) {
    if (const auto problem = HeaderProblem(bytes)) return Refuse(source, *problem, name);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!surface)
        return Refuse(source, std::string("a damaged PNG file (") + IMG_GetError() + ")", name);
    Register(std::move(name), std::make_shared<const Image>(surface));
    return true;
}

bool ImageLibrary::LoadPng(std::string name, const fs::path& dataFolder,
                           const fs::path& relativePath) {
    const std::string source = relativePath.string();
    const auto file = InsideFolder(dataFolder, relativePath);
    if (!file) return Refuse(source, "the path leads outside the data folder", name);
    const auto bytes = ReadFile(*file);
    if (!bytes) return Refuse(file->string(), "missing or unreadable", name);
    return RegisterPng(std::move(name), std::as_bytes(std::span(bytes->data(), bytes->size())),
                       file->string());
}

std::shared_ptr<const Image> ImageLibrary::Find(std::string_view name) {
    const auto& named = Tables().named;
    const auto it = named.find(name);
    return it == named.end() ? nullptr : it->second;
}

std::uint64_t ImageLibrary::RegisterTexture(const std::shared_ptr<const Image>& image) {
    ImageTables& tables = Tables();
    std::erase_if(tables.textures, [](const auto& entry) { return entry.second.expired(); });
    tables.textures[++tables.lastTexture] = image;
    return tables.lastTexture;
}

std::shared_ptr<const Image> ImageLibrary::FindTexture(std::uint64_t id) {
    const auto& textures = Tables().textures;
    const auto it = textures.find(id);
    return it == textures.end() ? nullptr : it->second.lock();
}

}  // namespace engine::render
