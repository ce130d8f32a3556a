// A file written under a temporary name beside its target, which it replaces only when every byte
// reached the disk: a failed or interrupted write never costs the old file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvi {

class ReplacingFile {
public:
    // Creates the temporary file; Opened tells whether that worked.
    explicit ReplacingFile(std::string target);
    // Removes the temporary file unless Commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool Opened() const { return fd_ >= 0 || committed_; }
    // Appends n bytes; false (and from then on always false) on any short write.
    bool Write(const void* data, std::size_t n);
    // Syncs, closes and renames the temporary file over the target. False when anything failed; the
    // target is then untouched and the temporary file gone.
    bool Commit();

private:
    void Discard();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
    bool committed_ = false;
};

// Removes from folder the temporary files that writers of runs no longer alive left behind (a crash or a
// kill during a write); only the player's own files, only those of target when one is named.
void RemoveStaleTemporaryFiles(const std::string& folder, std::string_view target = {});

}  // namespace tolvi
