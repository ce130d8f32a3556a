// Run folders: mkdtemp for a unique private folder, flock on a file inside to tell a live run from one
// that is over (the lock goes with the process, however it ends, and a reused process id cannot fake it).
#include "core/RunFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvi {

namespace {

constexpr std::string_view FolderPrefix = "tolvi-jigsaw-run-";
constexpr const char* LockName = ".lock";
// A folder whose lock file is not there yet may belong to a run starting this moment.
constexpr std::time_t LocklessGraceSeconds = 60;

// Removes the game's files and the lock of one folder, then the folder itself when that emptied it.
void RemoveGameFiles(const std::string& folder, GameFileTest isGameFile) {
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name == LockName || isGameFile(name))
                names.emplace_back(name);
        }
        ::closedir(dir);
        for (const std::string& name : names)
            ::unlink((folder + "/" + name).c_str());
    }
    ::rmdir(folder.c_str());
}

// Whether the folder is one of ours that no live run holds.
bool IsFinished(const std::string& folder) {
    struct stat info;
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    const int lock = ::open((folder + "/" + LockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0)
        return std::time(nullptr) - info.st_mtime > LocklessGraceSeconds;
    const bool free = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
    ::close(lock);
    return free;
}

}  // namespace

void RemoveFinishedRunFolders(const std::string& root, GameFileTest isGameFile) {
    DIR* dir = ::opendir(root.c_str());
    if (!dir)
        return;
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(FolderPrefix))
            folders.push_back(root + std::string(name));
    }
    ::closedir(dir);
    for (const std::string& folder : folders)
        if (IsFinished(folder))
            RemoveGameFiles(folder, isGameFile);
}

bool RunFolder::Make(const std::string& root, GameFileTest isGameFile) {
    Remove();
    RemoveFinishedRunFolders(root, isGameFile);
    std::string pattern = root + std::string(FolderPrefix) + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return false;
    const int lock = ::open((pattern + "/" + LockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        if (lock >= 0)
            ::close(lock);
        RemoveGameFiles(pattern, isGameFile);
        return false;
    }
    lock_ = lock;
    path_ = pattern + "/";
    return true;
}

void RunFolder::Remove() {
    if (path_.empty())
        return;
    const std::string folder = path_.substr(0, path_.size() - 1);
    ::unlink((path_ + LockName).c_str());
    ::close(std::exchange(lock_, -1));
    ::rmdir(folder.c_str());
    path_.clear();
}

}  // namespace tolvi
