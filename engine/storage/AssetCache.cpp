// The asset cache file: reading with every length and checksum checked, merging, atomic writes.
#include "engine/storage/AssetCache.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/storage/DataFolder.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'j', 'a', 'd', 'd', 'e', 'A', 'C', '\0'};
constexpr std::uint32_t kFormatVersion = 1;
// 8 + 8 + 16 = 32 bytes, and 24 more before each blob. Both sizes only serve Serialise's estimate,
// so they must follow any change to the layout it writes.
constexpr std::size_t kHeaderSize =
    sizeof kMagic + 2 * sizeof(std::uint32_t) + 2 * sizeof(std::uint64_t);
constexpr std::size_t kEntryHeaderSize = 3 * sizeof(std::uint64_t);
// Blobs of recipes no longer asked for are carried over until the file would pass this size;
// then only what the saving process used is kept.
constexpr std::size_t kMaxFileBytes = 256u << 20;

// Hashing the key and length too makes intact bytes fail when they sit under another blob's
// header.
std::uint64_t Checksum(std::uint64_t key, const void* bytes, std::size_t size) {
    return AssetHash().Add(key).Add(static_cast<std::uint64_t>(size)).Bytes(bytes, size).value();
}

/// Reads plain values from an open file of `size` bytes; refuses to read past its end.
class Reader {
public:
    // The stream must stand at the start of the file, because at_ counts offsets from 0. A size of
    // 0 makes each Take of a value fail.
    Reader(std::istream& in, std::uint64_t size) : in_(in), left_(size) {}
    template <typename T>
    std::optional<T> Take() {
        T value;
        if (left_ < sizeof(T) || !in_.read(reinterpret_cast<char*>(&value), sizeof(T)))
            return std::nullopt;
        left_ -= sizeof(T);
        at_ += sizeof(T);
        return value;
    }
    /// Skips `size` bytes; the offset they start at, or nullopt past the end.
    std::optional<std::uint64_t> Skip(std::uint64_t size) {
        // The length is compared first because seeking a file stream past its end can succeed;
        // this is what catches a damaged length.
        if (left_ < size || !in_.seekg(static_cast<std::streamoff>(size), std::ios::cur))
            return std::nullopt;
        left_ -= size;
        at_ += size;
        return at_ - size;
    }
    bool AtEnd() const { return left_ == 0; }

private:
    std::istream& in_;
    std::uint64_t left_;
    std::uint64_t at_ = 0;
};

/// The file opened for reading, with its size; size 0 when it cannot be read.
std::uint64_t Open(std::ifstream& in, const fs::path& file) {
    in.open(file, std::ios::binary);
    std::error_code error;
    const auto size = fs::file_size(file, error);
    // On an error file_size returns a huge value, not 0, so the error code has to be checked.
    return in && !error ? size : 0;
}

template <typename T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

AssetHash& AssetHash::Bytes(const void* data, std::size_t size) {
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    auto mix = [this](std::uint64_t word) {
        value_ = (value_ ^ word) * kMultiplier;
        // Multiplication carries changes only towards the high bits; the shift brings them back
        // down to the low ones.
        value_ ^= value_ >> 29;
    };
    for (; size >= sizeof(std::uint64_t);
         bytes += sizeof(std::uint64_t), size -= sizeof(std::uint64_t)) {
        std::uint64_t word;
        // Copying allows data at any alignment.
        std::memcpy(&word, bytes, sizeof word);
        mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes, size);
    // size is 0 to 7 by now. Mixing it into the top byte tells a tail of three bytes from the same
    // three followed by a zero. This step runs even for an empty tail, so hashing 16 bytes in one
    // call mixes differently from two calls of 8.
    mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
    return *this;
}

AssetCache::AssetCache(fs::path file, std::uint64_t generatorVersion)
    : file_(std::move(file)), generatorVersion_(generatorVersion) {}

AssetCache::~AssetCache() { Save(); }

fs::path AssetCache::FileInFolder(std::string_view name) {
    auto absolute = [](const char* variable) -> std::optional<fs::path> {
        const char* value = std::getenv(variable);
        // An empty or relative value counts as unset, and the next variable is tried.
        if (value == nullptr || !fs::path(value).is_absolute()) return std::nullopt;
        return fs::path(value);
    };
    if (auto xdg = absolute("XDG_CACHE_HOME")) return *xdg / "jadde" / name;
    if (auto home = absolute("HOME")) return *home / ".cache" / "jadde" / name;
    return {};
}

// A blob moves from the file's index to entries_ on its first request, then is served from memory.
// Nothing is erased from entries_, so the returned reference lasts as long as the cache, though
// its contents are replaced if a later call's `fits` refuses them.
const AssetCache::Blob& AssetCache::FindOrMake(std::uint64_t key, const std::function<Blob()>& make,
                                               const std::function<bool(const Blob&)>& fits) {
    LoadOnce();
    if (const auto stored = stored_.find(key); stored != stored_.end()) {
        Blob bytes;
        if (Take(in_, key, stored->second, bytes)) {
            entries_[key].bytes = std::move(bytes);
            stored_.erase(stored);
        } else {
            // One bad blob and nothing else in the file is trusted; it is rewritten at exit.
            stored_.clear();
            changed_ = true;
        }
    }
    // This lookup also finds a blob just read from the file. One that `fits` refuses falls through
    // and is overwritten by a new one.
    const auto found = entries_.find(key);
    if (found != entries_.end() && (!fits || fits(found->second.bytes))) {
        ++statistics_.hits;
        found->second.used = true;
        return found->second.bytes;
    }
    ++statistics_.made;
    changed_ = true;
    Entry& entry = entries_[key];
    entry = {make(), true};
    return entry.bytes;
}

void AssetCache::LoadOnce() {
    if (loaded_) return;
    // Set before the attempt, so a file that is absent or rejected is not tried again.
    loaded_ = true;
    if (file_.empty()) return;
    // in_ stays open after parsing, since Take later reads blobs through it at the stored offsets.
    stored_ = Parse(in_, Open(in_, file_));
}

AssetCache::Index AssetCache::Parse(std::istream& file, std::uint64_t size) const {
    Reader in(file, size);
    const auto magic = in.Take<std::array<char, sizeof kMagic>>();
    const auto format = in.Take<std::uint32_t>();
    const auto reserved = in.Take<std::uint32_t>();
    const auto generator = in.Take<std::uint64_t>();
    const auto count = in.Take<std::uint64_t>();
    // Testing count alone covers the earlier fields: if one of them could not be read, too few
    // bytes remain for count, or the stream has already failed. A file of just the 32-byte header
    // with count 0 is valid and gives an empty index.
    if (!count || std::memcmp(magic->data(), kMagic, sizeof kMagic) != 0 ||
        *format != kFormatVersion || *reserved != 0 || *generator != generatorVersion_)
        return {};
    Index index;
    // A damaged count cannot make this run on, because each round uses up at least 24 bytes of the
    // file.
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto key = in.Take<std::uint64_t>();
        const auto size = in.Take<std::uint64_t>();
        const auto checksum = in.Take<std::uint64_t>();
        if (!checksum) return {};
        const auto offset = in.Skip(*size);
        if (!offset) return {};
        index[*key] = {*offset, *size, *checksum};
    }
    // Bytes left after the last blob reject the whole file.
    if (!in.AtEnd()) return {};
    return index;
}

bool AssetCache::Take(std::istream& file, std::uint64_t key, const Stored& stored, Blob& out) {
    // Parse has already checked this size against the file's length, so a damaged header cannot
    // ask for an enormous buffer.
    out.resize(stored.size);
    // A read that failed earlier leaves its error state on the stream, and the seek would then
    // fail too.
    file.clear();
    return file.seekg(static_cast<std::streamoff>(stored.offset)) &&
           file.read(reinterpret_cast<char*>(out.data()),
                     static_cast<std::streamsize>(out.size())) &&
           Checksum(key, out.data(), out.size()) == stored.checksum;
}

std::string AssetCache::Serialise(const Entries& entries) const {
    std::size_t total = kHeaderSize;
    for (const auto& [key, entry] : entries) total += kEntryHeaderSize + entry.bytes.size();
    // The total counts all blobs. Past 268435456 bytes those not used in this process are left
    // out; used ones are written even if they exceed the limit by themselves.
    const bool trim = total > kMaxFileBytes;
    std::string out;
    out.reserve(total);
    out.append(kMagic, sizeof kMagic);
    Append(out, kFormatVersion);
    Append(out, std::uint32_t{0});
    Append(out, generatorVersion_);
    // The count is known only after trimming, so a zero holds its place at offset 24 and is
    // patched after the loop.
    const std::size_t countAt = out.size();
    Append(out, std::uint64_t{0});
    std::uint64_t count = 0;
    for (const auto& [key, entry] : entries) {
        if (trim && !entry.used) continue;
        ++count;
        Append(out, key);
        Append(out, static_cast<std::uint64_t>(entry.bytes.size()));
        Append(out, Checksum(key, entry.bytes.data(), entry.bytes.size()));
        out.append(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size());
    }
    std::memcpy(out.data() + countAt, &count, sizeof count);
    return out;
}

void AssetCache::Save() {
    if (!changed_ || file_.empty()) return;
    // Cleared before writing, so a failed write is not repeated until another blob is made or a
    // bad one is found.
    changed_ = false;
    // Blobs other processes added meanwhile are kept, unless any of them is damaged.
    Entries merged;
    std::ifstream current;
    // The path is opened afresh instead of using in_, which may still show a file that has since
    // been replaced.
    for (const auto& [key, stored] : Parse(current, Open(current, file_))) {
        if (entries_.contains(key)) continue;
        // Blobs carried over keep `used` false, which makes them the ones Serialise drops when it
        // trims.
        if (!Take(current, key, stored, merged[key].bytes)) {
            merged.clear();
            break;
        }
    }
    // Added after the loop, so this process's blobs survive the clear above.
    for (const auto& [key, entry] : entries_) merged[key] = entry;
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    if (error) return;
    try {
        WriteFileAtomic(file_, Serialise(merged));
    } catch (const StorageError&) {
        // An unwritable cache only costs the next start the time to make the assets again.
    }
}

}  // namespace engine
