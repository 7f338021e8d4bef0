// The failure every storage operation (preference database, data-folder files) reports.
#pragma once

#include <stdexcept>

namespace engine {

/// A storage file could not be opened, read or written.
struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The file is damaged or not a database at all: reopening it will not help.
struct StorageDamaged : StorageError {
    using StorageError::StorageError;
};

}  // namespace engine
