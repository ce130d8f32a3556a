// The puzzle browser's memory of the mounted volumes: per volume the folder shown and the file chosen
// last, kept for the whole run, and the listing of a folder as the dialog shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvi {

struct DriveEntry {
    std::string root;  // the volume's mount point: "/" or a path without a trailing '/'
    std::string folder;  // the folder shown for this volume: root or a folder below it
    std::string chosenFile;  // name (without folder) of the file chosen last here, or empty
};

// One line of the browser's list.
struct ListLine {
    enum class Kind { Parent, File, Folder };
    Kind kind = Kind::Parent;
    std::string name;  // the file or folder name; empty for the parent line
    // "[..]", the file name, or the folder name in square brackets.
    std::string Text() const;
};

// The volumes worth browsing in a mount table (the text of /proc/self/mounts): "/", the home folder,
// and real file systems mounted at /home..., /media/*, /mnt/* or /run/media/*; sorted by path, each once.
std::vector<std::string> BrowsableVolumes(std::string_view mountTable, std::string_view home);

class FileBrowser {
public:
    // Knows the volumes mounted now; the first is current.
    FileBrowser();

    // Brings drives up to date with the volumes mounted now.
    void RefreshDrives();
    // The same from a sorted list of mount points: volumes still there keep their folder and chosen
    // file, new ones start at their root, vanished ones are dropped. The current volume stays current
    // while it is there.
    void RefreshDrives(const std::vector<std::string>& volumes);
    // Makes an existing folder (one trailing '/' ignored) the shown folder of the volume holding it, and
    // that volume the current one. Nothing for a path that is not a folder.
    void SetStartFolder(std::string path);
    // Lists drive d's folder into lines: "[..]", the files matching pattern, then the sub-folders, each
    // group by name; d becomes current. Returns the line to select: the file chosen last when it is
    // still there, else the first file (which becomes the chosen one), 0 when there is no file.
    int FillFileList(std::vector<ListLine>& lines, int d, std::string_view pattern);
    // For a folder line: goes up (never above the volume's root) or into the sub-folder, then refills
    // both lists. Other lines change nothing. Returns the list line to select.
    int OpenListLine(const ListLine& line, std::vector<ListLine>& lines, std::vector<std::string>& combo,
                     std::string_view pattern);
    // One line per volume, its folder; returns the line to select, currentDrive.
    int FillDriveCombo(std::vector<std::string>& combo) const;

    int currentDrive = 0;  // index into drives of the volume shown
    std::vector<DriveEntry> drives;  // sorted by root
};

}  // namespace tolvi
