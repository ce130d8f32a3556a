// The private folder of one run of the program: made with a unique name, held by a lock for as long as
// the run lives, and removed at its end; folders of runs that ended without removing theirs go at the
// next start.
#pragma once

#include <string>
#include <string_view>

namespace tolvi {

// Whether a file of this name is one the game writes into its run folder.
using GameFileTest = bool (*)(std::string_view name);

class RunFolder {
public:
    RunFolder() = default;
    ~RunFolder() { Remove(); }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // Removes the folders under root of runs that are over (RemoveFinishedRunFolders), then makes this
    // run's there (replacing one made before). False, with no folder, when root cannot take one.
    bool Make(const std::string& root, GameFileTest isGameFile);
    // The folder with a trailing '/'; empty before Make.
    const std::string& Path() const { return path_; }
    // Gives up the lock and removes the folder; files still in it (which the run's writers should have
    // removed) keep it, and the next start then takes them as a run that is over.
    void Remove();

private:
    std::string path_;
    int lock_ = -1;  // open on the lock file, locked, while the run lives
};

// Removes each folder under root that a run made and no live run holds: the files the game writes
// into it (those isGameFile names), then the folder, which stays when anything else is inside.
void RemoveFinishedRunFolders(const std::string& root, GameFileTest isGameFile);

}  // namespace tolvi
