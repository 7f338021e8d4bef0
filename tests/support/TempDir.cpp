// Temporary folders for tests.
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace test_support {

// Creates a uniquely named folder, mkdtemp replacing the X's in the pattern in place, and deletes
// it with its contents on destruction.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jadde-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test_support
