// Temporary file, sync and rename: the safe way to replace a file on POSIX systems.
#include "core/ReplacingFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

namespace tolvi {

namespace {

constexpr std::string_view TemporaryMark = ".tmp-";

// How much of the target's own name the temporary name keeps: enough to tell whose it is, and short
// enough that a target name near the file system's 255-byte limit still leaves room for the suffix.
constexpr std::size_t KeptNameBytes = 64;

// At most KeptNameBytes of a file name, cut between UTF-8 characters.
std::string_view KeptName(std::string_view name) {
    std::size_t end = name.size() > KeptNameBytes ? KeptNameBytes : name.size();
    while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

// The target's folder and the kept part of its name, with the process id and a counter after it.
std::string TemporaryName(const std::string& target, unsigned counter) {
    const std::size_t slash = target.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, start) + std::string(KeptName(std::string_view(target).substr(start))) +
           std::string(TemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter);
}

// The writer's process id of a temporary name (TemporaryName); 0 for other names and, when a target's
// name is given, for those of other targets.
pid_t WriterOf(std::string_view name, std::string_view target) {
    const std::size_t mark = name.rfind(TemporaryMark);
    if (mark == std::string_view::npos || mark == 0 || (!target.empty() && name.substr(0, mark) != KeptName(target)))
        return 0;
    const std::string_view rest = name.substr(mark + TemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash + 1 == rest.size())
        return 0;
    for (const char c : rest.substr(dash + 1))
        if (c < '0' || c > '9')
            return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    return error == std::errc() && end == rest.data() + dash && pid > 0 ? pid : 0;
}

bool Alive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be opened or synced costs only durability.
void SyncFolder(const std::string& path) {
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
    const std::size_t slash = target_.rfind('/');
    RemoveStaleTemporaryFiles(FolderOf(target_) + "/", slash == std::string::npos
                                                           ? std::string_view(target_)
                                                           : std::string_view(target_).substr(slash + 1));
    // The process id makes the name unique among processes; within this one (the autosave's helper
    // thread writes too) the exclusive create takes the first number no other writer holds, and a
    // name left behind by a crashed run is skipped the same way.
    for (unsigned attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = TemporaryName(target_, attempt);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        temp_.clear();  // never created, so never ours to remove
        failed_ = true;
        return;
    }
    struct stat old;
    if (::stat(target_.c_str(), &old) == 0)
        ::fchmod(fd_, old.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() {
    if (!committed_)
        Discard();
}

bool ReplacingFile::Write(const void* data, std::size_t n) {
    if (failed_ || committed_)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (n > 0) {
        const ssize_t written = ::write(fd_, bytes, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed_ = true;
            return false;
        }
        bytes += written;
        n -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReplacingFile::Commit() {
    if (committed_)
        return true;
    if (failed_ || ::fsync(fd_) != 0) {
        Discard();
        return false;
    }
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        Discard();
        return false;
    }
    committed_ = true;
    SyncFolder(target_);
    return true;
}

void ReplacingFile::Discard() {
    failed_ = true;
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
}

void RemoveStaleTemporaryFiles(const std::string& folder, std::string_view target) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t writer = WriterOf(entry->d_name, target);
        if (writer == 0 || Alive(writer))
            continue;
        const std::string path = folder + entry->d_name;
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            stale.push_back(path);
    }
    ::closedir(dir);
    for (const std::string& path : stale)
        ::unlink(path.c_str());
}

}  // namespace tolvi
