// Data folder location, atomic file replacement and refusal of names that leave the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    // A null value removes the variable for the lifetime of the object. The old value is copied
    // before the change, because the pointer from getenv may no longer hold after setenv.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, possibly over a newer setting.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Without a value the variable was not set before, and the destructor removes it instead of
    // leaving it empty.
    std::optional<std::string> old_;
};

TEST(DefaultDataFolderTest, PrefersXdgDataHomeThenHome) {
    // Declared first and so destroyed last: the variables are restored before the folders they
    // point to are removed.
    const testing::TempFolder root;
    const ScopedEnvironment home("HOME", (root.Path() / "home").c_str());
    {
        const ScopedEnvironment xdg("XDG_DATA_HOME", (root.Path() / "xdg").c_str());
        const fs::path folder = DefaultDataFolder("Jadde");
        EXPECT_EQ(folder, root.Path() / "xdg" / "Jadde");
        // Nothing in the test creates this folder, so DefaultDataFolder must have done it, parents
        // included.
        EXPECT_TRUE(fs::is_directory(folder));
    }
    // The cast gives the list one element type, since nullptr alone would not match the literals.
    // Null unsets the variable, and a relative path is passed over in favour of HOME.
    for (const char* ignoredXdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        const ScopedEnvironment xdg("XDG_DATA_HOME", ignoredXdg);
        const fs::path folder = DefaultDataFolder("Jadde");
        EXPECT_EQ(folder, root.Path() / "home" / ".local" / "share" / "Jadde");
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

TEST(DefaultDataFolderTest, ThrowsWithoutAnyBase) {
    const ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    const ScopedEnvironment home("HOME", nullptr);
    EXPECT_THROW(DefaultDataFolder("Jadde"), StorageError);
}

class DataFileTest : public ::testing::Test {
protected:
    testing::TempFolder folder_;
};

TEST_F(DataFileTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    const fs::path file = folder_.Path() / "cache.bin";
    // The s suffix keeps the null bytes at both ends; a plain literal would end at the first one.
    // The 10 bytes are also shorter than the first version, so an overwrite in place would leave a
    // tail.
    const std::string binary = "\x00\xff\x01 raw\n\r\x00"s;
    WriteFileAtomic(file, "first version, longer than the second");
    WriteFileAtomic(file, binary);
    EXPECT_EQ(ReadFile(file), binary);
    WriteFileAtomic(file, "");
    EXPECT_EQ(ReadFile(file), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(DataFileTest, FailuresAreReported) {
    EXPECT_EQ(ReadFile(folder_.Path() / "missing"), std::nullopt);
    // A folder exists but can't be read as a file, and gives the same result as a missing one.
    EXPECT_EQ(ReadFile(folder_.Path()), std::nullopt);
    EXPECT_THROW(WriteFileAtomic(folder_.Path() / "no-such-folder" / "f", "x"), StorageError);
    fs::create_directory(folder_.Path() / "taken");
    EXPECT_THROW(WriteFileAtomic(folder_.Path() / "taken", "x"), StorageError);
    // Only "taken" remains, so a failed replacement also removes its temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), {}), 1);
}

TEST_F(DataFileTest, JoinInsideAcceptsOnlyPlainNamesThatStayInside) {
    fs::create_symlink("/etc", folder_.Path() / "outside");
    // Resolves to the folder itself. It is refused below although it leads nowhere else.
    fs::create_symlink(".", folder_.Path() / "self");
    struct Case {
        std::string name;
        bool accepted;
    };
    // "..a" and "a.." are accepted, so dots are refused only as whole names, not as a prefix or
    // suffix. The s suffix on the name with a null byte keeps what follows it.
    const Case cases[] = {
        {"a.png", true},    {"نقشه.json", true},    {"..a", true},   {"a..", true},
        {"../x", false},    {"/etc/passwd", false}, {"a/b", false},  {"..", false},
        {"", false},        {".", false},           {"a\\b", false}, {"a\0b"s, false},
        {"outside", false}, {"self", false},        {"x/", false},
    };
    for (const auto& c : cases) {
        const auto joined = JoinInside(folder_.Path(), c.name);
        EXPECT_EQ(joined.has_value(), c.accepted) << "name: " << c.name;
        // The expectation above doesn't stop the test, so joined is checked again before it is
        // dereferenced.
        if (c.accepted && joined) {
            EXPECT_EQ(*joined, folder_.Path() / c.name);
        }
    }
}

}  // namespace
}  // namespace engine
