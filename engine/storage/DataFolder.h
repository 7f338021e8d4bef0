// The per-user data folder and the file helpers built on it: whole-file read, atomic replace and
// safe joining of outside-supplied names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/StorageError.h"

namespace engine {

/// $XDG_DATA_HOME/appName, else $HOME/.local/share/appName; made ready by PrepareDataFolder.
/// Throws StorageError when neither variable gives an absolute folder or the folder cannot be
/// created.
std::filesystem::path DefaultDataFolder(std::string_view appName);

/// Makes the folder ready and private to the player: created 0700 when missing (its parents as
/// usual), then a small file is written, synced and removed in it, then an existing folder open
/// to others loses their rights with one info line. Also sets the process umask to 077, so every
/// file the game creates from now on (the store and its journal, the device id, analytics lines,
/// photos) is 0600 whichever library writes it. Throws FolderNotWritable, naming the folder, the
/// reason and the remedy, when the path is not a folder, cannot be created or refuses the write
/// (read-only, no rights, a full disk); the folder is left as it was then.
void PrepareDataFolder(const std::filesystem::path& folder);

/// One process per data folder: holds an exclusive flock on "<folder>/lock" while it lives. The
/// system drops the lock when the process ends in any way, so a crash never blocks the next start.
class DataFolderLock {
public:
    /// Throws FolderInUse when another process holds the lock, StorageError when the lock file
    /// cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor_ = -1;
};

/// The whole file as bytes, or nullopt when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Replaces the file's contents all at once: a reader sees either the old bytes or the new ones,
/// even if the process dies midway. The folder must exist. Throws StorageError on failure.
void WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

/// folder/name when name is a plain file name that stays inside folder; nullopt for an empty or
/// absolute name, one holding a separator, NUL, "." or "..", or a link leading out of folder.
std::optional<std::filesystem::path> JoinInside(const std::filesystem::path& folder,
                                                std::string_view name);

}  // namespace engine
