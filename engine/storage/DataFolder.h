// The per-user data folder and the file helpers built on it: whole-file read, atomic replace and
// safe joining of outside-supplied names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/StorageError.h"

namespace engine {

/// $XDG_DATA_HOME/appName, else $HOME/.local/share/appName; created when missing. Throws
/// StorageError when neither variable gives an absolute folder or the folder cannot be created.
std::filesystem::path DefaultDataFolder(std::string_view appName);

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
