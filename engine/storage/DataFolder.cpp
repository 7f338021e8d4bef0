// Data-folder location and POSIX file helpers (temporary file, fsync, rename).
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AbsoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    // A relative value is invalid for these variables and would depend on the working folder.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

[[noreturn]] void FailWithErrno(std::string_view what, const fs::path& file) {
    throw StorageError(std::string(what) + " " + file.string() + ": " + std::strerror(errno));
}

/// ".<name>.XXXXXX" beside the target, for mkstemp.
std::string TemplateFor(const fs::path& target) {
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    return (target.parent_path() / name).string();
}

// Closes the descriptor and removes the temporary file unless the write went through.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target) : path_(TemplateFor(target)) {
        descriptor_ = ::mkstemp(path_.data());
        if (descriptor_ < 0) FailWithErrno("cannot create a temporary file for", target);
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void WriteAll(std::string_view bytes, const fs::path& target) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) FailWithErrno("cannot write", target);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        if (::fsync(descriptor_) != 0) FailWithErrno("cannot sync", target);
        const int descriptor = std::exchange(descriptor_, -1);
        if (::close(descriptor) != 0) FailWithErrno("cannot close", target);
    }

    void RenameTo(const fs::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) FailWithErrno("cannot replace", target);
        committed_ = true;
    }

private:
    std::string path_;
    int descriptor_ = -1;
    bool committed_ = false;
};

// Makes a completed rename survive a power loss: the folder entry itself must reach the disk.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) FailWithErrno("cannot open folder", folder);
    const int result = ::fsync(descriptor);
    ::close(descriptor);
    if (result != 0) FailWithErrno("cannot sync folder", folder);
}

/// Why `folder` refuses writes with this errno, and what the player can do: "<reason>; <remedy>".
std::string WriteRefusal(int error, const fs::path& folder) {
    switch (error) {
        case EROFS:
            return "the folder is read-only; make it writable";
        case EACCES:
        case EPERM: {
            struct stat status {};
            const bool ownersAndReadOnly = ::stat(folder.c_str(), &status) == 0 &&
                                           status.st_uid == ::geteuid() &&
                                           (status.st_mode & S_IWUSR) == 0;
            return ownersAndReadOnly ? "the folder is read-only; make it writable"
                                     : "you have no rights to write in it; get them";
        }
        case ENOSPC:
        case EDQUOT:
            return "the disk is full; free some space";
        case ENOTDIR:
            return "part of the path is not a folder; fix the path";
        default:
            return std::string(std::strerror(error)) + "; fix the folder";
    }
}

[[noreturn]] void RefuseFolder(const fs::path& folder, const std::string& reason) {
    throw FolderNotWritable("cannot write to " + folder.string() + ": " + reason);
}

// A store that cannot be written fails only at its first save, after the player has played:
// a small file written and synced at start finds a read-only folder or a full disk at once.
void ProbeWrite(const fs::path& folder) {
    const fs::path probe = folder / ".write-probe";
    const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) RefuseFolder(folder, WriteRefusal(errno, folder));
    const std::string block(4096, '\0');
    int error = 0;
    if (::write(descriptor, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
        error = errno != 0 ? errno : ENOSPC;  // a short write means no room left
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && error == 0) error = errno;
    ::unlink(probe.c_str());
    if (error != 0) RefuseFolder(folder, WriteRefusal(error, folder));
}

}  // namespace

fs::path DefaultDataFolder(std::string_view appName) {
    fs::path base;
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) {
        base = *xdg;
    } else if (auto home = AbsoluteFromEnvironment("HOME")) {
        base = *home / ".local" / "share";
    } else {
        throw StorageError("no data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
    }
    fs::path folder = base / appName;
    PrepareDataFolder(folder);
    return folder;
}

void PrepareDataFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        RefuseFolder(folder, "it is not a folder; remove that file");
    // The parents under the player's usual rights; only the folder itself and what goes in it
    // are private.
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
    if (!error) {
        ::umask(077);
        fs::create_directory(folder, error);
    }
    if (error)
        RefuseFolder(folder, "it cannot be created (" + error.message() +
                                 "); check the path and the rights of its parent");
    ProbeWrite(folder);
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) FailWithErrno("cannot read the rights of", folder);
    const mode_t rights = status.st_mode & 0777;
    if ((rights & 077) == 0) return;
    // Only the others' rights go: the owner's stay as the player set them.
    if (::chmod(folder.c_str(), rights & 0700) != 0) FailWithErrno("cannot limit", folder);
    char octal[8];
    std::snprintf(octal, sizeof octal, "%03o", static_cast<unsigned>(rights));
    Log::Info("Data folder " + folder.string() + " was open to other users (mode " + octal +
                 "); limited it to its owner");
}

DataFolderLock::DataFolderLock(const fs::path& folder) {
    const fs::path file = folder / "lock";
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0) FailWithErrno("cannot open the lock file", file);
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    ::close(descriptor_);
    if (error == EWOULDBLOCK)
        throw FolderInUse("another instance of the game is running on " + folder.string() +
                          " (it holds " + file.string() + "); quit it first");
    errno = error;
    FailWithErrno("cannot lock", file);
}

DataFolderLock::~DataFolderLock() { ::close(descriptor_); }

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

void WriteFileAtomic(const fs::path& file, std::string_view bytes) {
    TemporaryFile temporary(file);
    temporary.WriteAll(bytes, file);
    temporary.RenameTo(file);
    SyncFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
}

std::optional<fs::path> JoinInside(const fs::path& folder, std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return std::nullopt;
    }
    fs::path joined = folder / fs::path(name);
    // A link already in the folder may still lead elsewhere: compare the resolved locations.
    std::error_code error;
    const fs::path realFolder = fs::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    const fs::path realJoined = fs::weakly_canonical(joined, error);
    if (error || realJoined.parent_path() != realFolder) return std::nullopt;
    return joined;
}

}  // namespace engine
