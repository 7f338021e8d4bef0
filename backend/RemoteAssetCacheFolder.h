// The folder of downloaded pictures and videos: one file "<id>_<hash>.<ext>" per asset. Every
// name the server gives is checked before it touches the disk, every write lands whole or not at
// all, and deleting goes only by the exact id a file is named for.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "backend/RemoteAssetEntry.h"

class RemoteAssetCacheFolder {
public:
    /// The longest id, hash or extension accepted (bytes).
    static constexpr std::size_t kMaxNameBytes = 200;

    explicit RemoteAssetCacheFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const std::filesystem::path& path() const { return folder_; }

    /// The cache folder for this data folder: a folder the player or a test chose keeps its own
    /// cache inside it ("<data>/remote_assets"); the player's usual data folder keeps it in the
    /// user's cache folder ("$XDG_CACHE_HOME/jadde/remote_assets").
    static std::filesystem::path For(const std::filesystem::path& dataFolder);

    /// True for a single plain file-name part: not empty, at most kMaxNameBytes, no separator
    /// or NUL, not starting with "." (so never "." or "..", nor a temporary file's name).
    static bool IsPlainName(std::string_view part);
    /// Empty, or a plain name without "_", so a file name splits back into its id and hash.
    static bool IsPlainHash(std::string_view hash);
    /// png, jpg and the video extensions.
    static bool IsAllowedExtension(std::string_view ext);
    /// Splits "<id>_<hash>.<ext>" at the last "_" before the last extension; the hash may be
    /// empty. Nothing when there is no "_" or the id would be empty.
    static std::optional<std::pair<std::string, std::string>> SplitFileName(std::string_view name);

    /// The entry's file when its id, hash and extension pass the checks and the joined path
    /// stays inside the folder; nothing otherwise.
    std::optional<std::filesystem::path> FileOf(const RemoteAssetEntry& entry) const;

    /// Creates the folder when missing; false with the reason when it cannot.
    bool Create(std::string& error) const;
    /// Removes what a write cut short left behind (the temporary files start with ".").
    void RemoveLeftoverTemporaries() const;
    /// Writes the bytes to a temporary file beside the target, renames it onto the target, then
    /// deletes the id's other files; false with the reason when the write fails, leaving the
    /// old files as they were.
    bool Write(const RemoteAssetEntry& entry, std::string_view bytes, std::string& error) const;
    /// Deletes every file named for exactly this id except `keep`; the first failure's reason,
    /// or empty.
    std::string DeleteStaleFiles(std::string_view id, const std::filesystem::path& keep) const;

    /// A file the clean-up visits and what became of it.
    struct Visit {
        std::string fileName, id;
        bool deleted = false;
        std::string error;  ///< why it could not be deleted
    };
    /// Deletes the cache files ("<id>_<64 hex>.<ext>") of ids not in `referenced`, telling
    /// `visited` about each one it deleted or failed to. Throws std::filesystem::filesystem_error
    /// when the folder cannot be listed.
    int DeleteUnreferenced(const std::set<std::string, std::less<>>& referenced,
                           const std::function<void(const Visit&)>& visited) const;

private:
    std::filesystem::path folder_;
};
