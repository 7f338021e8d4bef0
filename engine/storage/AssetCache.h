// Generated assets (sprite pixels, synthesised clips) kept between runs in one file of the user's
// cache folder, so a start does not make them again. The file is only a copy: anything doubtful
// about it (a foreign or truncated file, a length past its end, a checksum off, another generator
// version) makes it count as empty, and the assets are made again and the file rewritten.
//
// File layout, native byte order: "jaddeAC" NUL, format version (u32), 0 (u32), generator
// version (u64), blob count (u64); then per blob its key (u64), length in bytes (u64), checksum
// of key, length and bytes (u64), and the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

/// A 64-bit hash of bytes and plain values, a word at a time: cache keys and checksums. Not for
/// security; values added must have no padding bytes.
class AssetHash {
public:
    AssetHash& Bytes(const void* data, std::size_t size);
    template <typename T>
    requires std::is_trivially_copyable_v<T> AssetHash& Add(const T& value) {
        return Bytes(&value, sizeof value);
    }
    AssetHash& Text(std::string_view text) {
        return Add(text.size()).Bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0x84222325cbf29ce4ull;
};

/// One cache file's blobs by key; main thread only.
class AssetCache {
public:
    using Blob = std::vector<std::byte>;
    struct Statistics {
        int hits = 0;  ///< blobs served from memory or the file
        int made = 0;  ///< blobs made because neither held them
    };

    /// Blobs made by a generator of `generatorVersion`, kept in `file` (nothing is read before
    /// the first Find). An empty path keeps them in memory only.
    AssetCache(std::filesystem::path file, std::uint64_t generatorVersion);
    /// Saves what this process made.
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    /// The blob of `key`: kept in memory, else read from the file, else made by `make` and kept.
    /// A stored blob that `fits` refuses (a size off for its recipe) is made again.
    const Blob& FindOrMake(std::uint64_t key, const std::function<Blob()>& make,
                           const std::function<bool(const Blob&)>& fits = {});

    /// Writes the file when blobs were made: what it holds by now (another process may have
    /// added to it) and this process's blobs, through a temporary file and a rename, so a
    /// reader never sees half a file. A folder that cannot be written leaves the assets in
    /// memory only, silently: the next start makes them again.
    void Save();

    const Statistics& statistics() const { return statistics_; }

    /// `name` in $XDG_CACHE_HOME/jadde, else in $HOME/.cache/jadde; empty (a cache in memory
    /// only) when neither variable is an absolute path.
    static std::filesystem::path FileInFolder(std::string_view name);

private:
    struct Entry {
        Blob bytes;
        bool used = false;  ///< found or made in this process
    };
    /// Where a blob lies in the file; its checksum is checked when it is first taken.
    struct Stored {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        std::uint64_t checksum = 0;
    };
    using Index = std::unordered_map<std::uint64_t, Stored>;
    using Entries = std::unordered_map<std::uint64_t, Entry>;

    void LoadOnce();
    /// The blobs of an open file of `size` bytes (only their headers are read); empty for a
    /// foreign file, one of another version, or a length that runs past the end.
    Index Parse(std::istream& file, std::uint64_t size) const;
    /// Reads the blob's bytes; false when they cannot be read or their checksum is off.
    static bool Take(std::istream& file, std::uint64_t key, const Stored& stored, Blob& out);
    std::string Serialise(const Entries& entries) const;

    std::filesystem::path file_;
    std::uint64_t generatorVersion_;
    std::ifstream in_;  // the file as opened at the first Find; a later rename leaves it whole
    Index stored_;      // blobs of in_ not taken yet
    Entries entries_;   // blobs taken or made
    Statistics statistics_;
    bool loaded_ = false;
    bool changed_ = false;
};

}  // namespace engine
