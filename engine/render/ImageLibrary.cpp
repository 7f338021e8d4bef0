// Named and numbered pictures; PNG and JPEG decoding through SDL_image.
#include "engine/render/ImageLibrary.h"

#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Turns PNG and JPEG bytes into images and keeps the tables that find them by name or by number.
// Bytes pass through ReadHeader, which checks format and size, and then Decode, which hands them
// to SDL_image; either gives a result or a reason in words, which the public methods log. LoadPng
// puts a path check and a file read in front of RegisterPng, which accepts PNG alone, while
// DecodePicture takes JPEG too and registers nothing. The named table keeps its pictures alive,
// whereas the texture table only watches pictures owned elsewhere.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Takes the most significant byte first, so 00 00 04 00 gives 1024. The caller must already know
// that at + 3 lies within the bytes.
std::uint32_t BigEndian32(std::span<const std::byte> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | std::to_integer<std::uint32_t>(bytes[at + i]);
    return value;
}

std::uint32_t BigEndian16(std::span<const std::byte> bytes, std::size_t at) {
    return std::to_integer<std::uint32_t>(bytes[at]) << 8 |
           std::to_integer<std::uint32_t>(bytes[at + 1]);
}

struct PictureHeader {
    const char* type = nullptr;  ///< SDL_image's name of the format
    std::uint32_t width = 0, height = 0;
};

// The 24 bytes cover the 8-byte signature, the first chunk's length and IHDR tag, and the width
// and height at 16 and 20, so ReadHeader can read both sizes without another check.
bool IsPng(std::span<const std::byte> bytes) {
    return bytes.size() >= 24 &&
           std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin(),
                      [](unsigned char a, std::byte b) { return std::byte{a} == b; }) &&
           std::to_integer<char>(bytes[12]) == 'I' && std::to_integer<char>(bytes[13]) == 'H' &&
           std::to_integer<char>(bytes[14]) == 'D' && std::to_integer<char>(bytes[15]) == 'R';
}

/// A JPEG's size from its first start-of-frame segment, walking the segments before it.
std::optional<PictureHeader> JpegHeader(std::span<const std::byte> bytes) {
    auto at = [&](std::size_t i) { return std::to_integer<unsigned>(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
    std::size_t i = 2;
    // A marker and its length take four bytes, so stopping when fewer remain keeps both reads in
    // bounds.
    while (i + 4 <= bytes.size()) {
        if (at(i) != 0xFF) return std::nullopt;
        const unsigned marker = at(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        const std::size_t length = BigEndian16(bytes, i + 2);
        // C4, C8 and CC lie in the same range but do not start a frame, so they are stepped over
        // like other segments.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                                  marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // After the marker and length come one precision byte, the height at i + 5 and the
            // width at i + 7, so nine bytes must be present.
            if (i + 9 > bytes.size()) return std::nullopt;
            return PictureHeader{"JPG", BigEndian16(bytes, i + 7), BigEndian16(bytes, i + 5)};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        i += 2 + length;
    }
    return std::nullopt;
}

/// The format and size read from the header, or why the bytes cannot be decoded, before any
/// pixel is made, so an oversized picture is refused before its pixels are allocated.
std::variant<PictureHeader, std::string> ReadHeader(std::span<const std::byte> bytes,
                                                    bool pngOnly) {
    PictureHeader header;
    if (IsPng(bytes)) {
        header = {"PNG", BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
    } else if (auto jpeg = pngOnly ? std::nullopt : JpegHeader(bytes)) {
        header = *jpeg;
    } else {
        return std::string(pngOnly ? "not a PNG file" : "neither a PNG nor a JPEG file");
    }
    if (header.width == 0 || header.height == 0)
        return std::string("a damaged ") + header.type + " file (no pixels)";
    const auto limit = static_cast<std::uint32_t>(ImageLibrary::kMaxPngSide);
    if (header.width > limit || header.height > limit)
        return "a picture of " + std::to_string(header.width) + "x" +
               std::to_string(header.height) + " pixels, more than the " +
               std::to_string(limit) + "x" + std::to_string(limit) + " allowed";
    return header;
}

/// The decoded picture, or the reason it is refused.
std::variant<std::shared_ptr<const Image>, std::string> Decode(std::span<const std::byte> bytes,
                                                               bool pngOnly) {
    auto header = ReadHeader(bytes, pngOnly);
    if (auto* problem = std::get_if<std::string>(&header)) return std::move(*problem);
    const char* type = std::get<PictureHeader>(header).type;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream on success and failure alike. The stream reads the
    // caller's bytes in place, without a copy.
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, type) : nullptr;
    if (!surface) return std::string("a damaged ") + type + " file (" + IMG_GetError() + ")";
    return std::make_shared<const Image>(surface);
}

/// folder/relative when the path names something inside the folder, links resolved.
std::optional<fs::path> InsideFolder(const fs::path& folder, const fs::path& relative) {
    // Joining an absolute path would discard the folder, so such paths are turned away before the
    // join.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    std::error_code error;
    const fs::path realFolder = fs::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    // Resolves links and ".." parts but tolerates a path that does not exist, so a missing file
    // can pass here and is reported by LoadPng when the read fails.
    const fs::path realFile = fs::weakly_canonical(folder / relative, error);
    if (error) return std::nullopt;
    const auto [folderEnd, fileAt] =
        std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
    // The comparison runs part by part, so /data does not match /database/a.png. The folder itself
    // is refused too, as no part is left over to name a file.
    if (folderEnd != realFolder.end() || fileAt == realFile.end()) return std::nullopt;
    return folder / relative;
}

struct ImageTables {
    // std::less<> lets Find look up a string_view without building a string.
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
    auto decoded = Decode(bytes, true);
    if (auto* problem = std::get_if<std::string>(&decoded)) return Refuse(source, *problem, name);
    Register(std::move(name), std::get<std::shared_ptr<const Image>>(std::move(decoded)));
    return true;
}

std::shared_ptr<const Image> ImageLibrary::DecodePicture(std::span<const std::byte> bytes,
                                                         std::string_view source) {
    auto decoded = Decode(bytes, false);
    if (auto* problem = std::get_if<std::string>(&decoded)) {
        Log::Error(std::string(source) + ": " + *problem + "; the picture is not loaded");
        return nullptr;
    }
    return std::get<std::shared_ptr<const Image>>(std::move(decoded));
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
    // Dead entries are cleared only here, which keeps the table from growing as textures come and
    // go.
    std::erase_if(tables.textures, [](const auto& entry) { return entry.second.expired(); });
    // Counting up before use makes 1 the first number. Registering the same picture twice gives it
    // two numbers.
    tables.textures[++tables.lastTexture] = image;
    return tables.lastTexture;
}

std::shared_ptr<const Image> ImageLibrary::FindTexture(std::uint64_t id) {
    const auto& textures = Tables().textures;
    const auto it = textures.find(id);
    // An entry can outlast its picture until the next registration; lock() then gives null, just
    // as for an unknown number.
    return it == textures.end() ? nullptr : it->second.lock();
}

}  // namespace engine::render
