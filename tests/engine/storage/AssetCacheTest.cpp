// The asset cache file: served warm without making anything, dropped for another generator
// version, rebuilt when damaged, merged across processes, and harmless when unwritable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/storage/AssetCache.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs AssetCache objects one after another, or side by side, on a single file in a temporary
// folder, each object standing for one process. Blobs go in through FindOrMake and reach the disk
// on Save or, at the latest, when the cache is destroyed, which is why many tests close a scope
// before opening the next cache. Whether a blob came from the cache is told by a maker that fails
// the test and by the hit and made counts.
constexpr std::uint64_t kVersion = 7;

// Copies the characters as raw bytes, without a terminating null, so the blob's size equals the
// text's length.
AssetCache::Blob BlobOf(std::string_view text) {
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

// Finds `key`, failing the test when the cache has to make it.
const AssetCache::Blob& FindWarm(AssetCache& cache, std::uint64_t key) {
    return cache.FindOrMake(key, [] {
        // This failure does not end the test, so an empty blob still has to be returned and the
        // caller's comparison then runs as well.
        ADD_FAILURE() << "made although cached";
        return AssetCache::Blob{};
    });
}

class AssetCacheTest : public ::testing::Test {
protected:
    // Two blobs written by one process, as a finished run leaves them.
    void WriteCache() {
        // Save is not called: the file is complete only once this cache has been destroyed at the
        // end of the function.
        AssetCache cache(file_, kVersion);
        cache.FindOrMake(1, [] { return BlobOf("wheel pixels"); });
        cache.FindOrMake(2, [] { return BlobOf("coin"); });
        EXPECT_EQ(cache.statistics().made, 2);
    }
    std::string FileBytes() const { return ReadFile(file_).value_or(""); }
    // Truncates first, so shorter bytes leave no old tail. The stream creates no folders, so
    // WriteCache must have made the parent folder before.
    void SetFileBytes(const std::string& bytes) const {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    }

    testing::TempFolder folder_;
    // Built from folder_, so it must stay declared after it. The "jadde" folder is not made here;
    // the cache has to create it.
    fs::path file_ = folder_.Path() / "jadde" / "shapes.cache";
};

TEST_F(AssetCacheTest, AWarmCacheServesEveryBlobWithoutMakingIt) {
    WriteCache();
    AssetCache cache(file_, kVersion);
    EXPECT_EQ(FindWarm(cache, 1), BlobOf("wheel pixels"));
    EXPECT_EQ(FindWarm(cache, 2), BlobOf("coin"));
    EXPECT_EQ(FindWarm(cache, 1), BlobOf("wheel pixels")) << "and again from memory";
    // Two reads from the file and one from memory all count as hits.
    EXPECT_EQ(cache.statistics().hits, 3);
    EXPECT_EQ(cache.statistics().made, 0);
}

TEST_F(AssetCacheTest, AnotherGeneratorVersionOrARefusedBlobIsMadeAgain) {
    WriteCache();
    {
        AssetCache newer(file_, kVersion + 1);
        EXPECT_EQ(newer.FindOrMake(1, [] { return BlobOf("new wheel"); }), BlobOf("new wheel"));
        EXPECT_EQ(newer.statistics().made, 1);
    }
    AssetCache cache(file_, kVersion + 1);
    EXPECT_EQ(FindWarm(cache, 1), BlobOf("new wheel")) << "the newer file replaced the old one";
    // The third argument judges a cached blob. "new wheel" has 9 bytes, not 10, so it is refused
    // and made again as "right size", which has 10.
    const auto& remade = cache.FindOrMake(
        1, [] { return BlobOf("right size"); }, [](const auto& blob) { return blob.size() == 10; });
    EXPECT_EQ(remade, BlobOf("right size"));
}

TEST_F(AssetCacheTest, ADamagedFileIsNeverTrustedAndIsRewritten) {
    WriteCache();
    const std::string good = FileBytes();
    // The offsets below follow the file layout: a 32-byte header, then the first entry's key at
    // 32, length at 40 and checksum at 48, with its blob from 56. A change of format has to be
    // carried over here, or the flips would hit other fields than their names say.
    const std::size_t header = 32, firstBlob = header + 24;
    struct Case {
        const char* damage;
        std::string bytes;
    };
    // Flips one bit and keeps the size, so the change can't be noticed by the file's length.
    auto flipped = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
        return bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"foreign", "these are not the bytes you are looking for, not at all"},
        {"half a header", good.substr(0, header / 2)},
        {"cut inside a blob", good.substr(0, firstBlob + 3)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + "x"},
        {"magic", flipped(0)},
        {"blob count", flipped(24)},
        {"a key", flipped(header)},
        {"a length", flipped(header + 8)},
        {"a checksum", flipped(header + 16)},
        {"a blob byte", flipped(firstBlob + 2)},
        {"the last byte", flipped(good.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        SetFileBytes(c.bytes);
        {
            AssetCache cache(file_, kVersion);
            EXPECT_EQ(cache.FindOrMake(1, [] { return BlobOf("wheel pixels"); }),
                      BlobOf("wheel pixels"));
            EXPECT_EQ(cache.FindOrMake(2, [] { return BlobOf("coin"); }), BlobOf("coin"));
            // Only a lower bound, because some damage may leave one of the two blobs usable while
            // other damage costs both.
            EXPECT_GE(cache.statistics().made, 1) << "the damaged part is made again";
        }
        // Opened after the repairing cache is gone, so it shows that the repaired file was written
        // back whole.
        AssetCache rebuilt(file_, kVersion);
        EXPECT_EQ(FindWarm(rebuilt, 1), BlobOf("wheel pixels"));
        EXPECT_EQ(FindWarm(rebuilt, 2), BlobOf("coin"));
    }
}

TEST_F(AssetCacheTest, ProcessesSavingInTurnKeepEachOthersBlobs) {
    // Both are opened before either saves, so neither has seen the other's blob. The second Save
    // must therefore merge with what is on disk by then; writing only its own blobs would lose key
    // 1.
    AssetCache first(file_, kVersion), second(file_, kVersion);
    first.FindOrMake(1, [] { return BlobOf("menu button"); });
    second.FindOrMake(2, [] { return BlobOf("fuel gallon"); });
    first.Save();
    second.Save();
    AssetCache later(file_, kVersion);
    EXPECT_EQ(FindWarm(later, 1), BlobOf("menu button"));
    EXPECT_EQ(FindWarm(later, 2), BlobOf("fuel gallon"));
    EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

TEST_F(AssetCacheTest, AnUnwritableFolderLeavesTheCacheInMemory) {
    // A plain file with the folder's name keeps the cache folder from being created, whatever
    // rights the test runs with.
    std::ofstream(folder_.Path() / "jadde") << "a file where the cache folder should be";
    {
        AssetCache cache(file_, kVersion);
        EXPECT_EQ(cache.FindOrMake(1, [] { return BlobOf("gem"); }), BlobOf("gem"));
        EXPECT_NO_THROW(cache.Save());
        EXPECT_EQ(FindWarm(cache, 1), BlobOf("gem"));
    }
    AssetCache memoryOnly("", kVersion);
    memoryOnly.FindOrMake(1, [] { return BlobOf("gem"); });
    EXPECT_EQ(FindWarm(memoryOnly, 1), BlobOf("gem"));
}

TEST(AssetCacheFolderTest, TheUsersCacheFolderHoldsTheFile) {
    const std::string oldHome = std::getenv("HOME"), oldCache = std::getenv("XDG_CACHE_HOME");
    ::setenv("XDG_CACHE_HOME", "/tmp/cache-home", 1);
    EXPECT_EQ(AssetCache::FileInFolder("clips.cache"), "/tmp/cache-home/jadde/clips.cache");
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_CACHE_HOME is ignored and the folder falls back to .cache under HOME.
    EXPECT_EQ(AssetCache::FileInFolder("clips.cache"), "/home/player/.cache/jadde/clips.cache");
    ::setenv("HOME", "", 1);
    EXPECT_EQ(AssetCache::FileInFolder("clips.cache"), "") << "memory only";
    ::setenv("HOME", oldHome.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
}

}  // namespace
}  // namespace engine
