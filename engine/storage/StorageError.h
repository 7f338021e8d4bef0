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

/// The data folder cannot be used at all; the message names it, says why and ends with what
/// the player can do about it.
struct FolderRefused : StorageError {
    using StorageError::StorageError;
};

/// The data folder cannot take the game's files (read-only, not a folder, no rights, a full disk).
struct FolderNotWritable : FolderRefused {
    using FolderRefused::FolderRefused;
};

/// Another running process holds the data folder's lock.
struct FolderInUse : FolderRefused {
    using FolderRefused::FolderRefused;
};

}  // namespace engine
