// Mounted volumes, their remembered folders and files, and the folder listings of the puzzle browser.
#include "core/FileBrowser.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

namespace tolvi {

namespace {

namespace fs = std::filesystem;

// File systems that hold no files of the player's. A constant table, since the global browser reads it
// while the program's globals are constructed, perhaps before this file's own would be.
constexpr std::string_view PseudoFileSystems[] = {
    "autofs",   "binfmt_misc", "bpf",        "cgroup",    "cgroup2",  "configfs", "debugfs", "devpts",
    "devtmpfs", "efivarfs",    "fusectl",    "hugetlbfs", "mqueue",   "nsfs",     "proc",    "pstore",
    "ramfs",    "rpc_pipefs",  "securityfs", "selinuxfs", "squashfs", "sysfs",    "tmpfs",   "tracefs"};

bool IsPseudoFileSystem(std::string_view type) {
    return std::find(std::begin(PseudoFileSystems), std::end(PseudoFileSystems), type) != std::end(PseudoFileSystems);
}

// The mount table writes blanks, tabs, newlines and backslashes in paths as three octal digits.
std::string Unescape(std::string_view field) {
    // One pass over the field, so a decoded backslash is not examined again: "\134040" yields a
    // backslash followed by the plain text 040, while "my\040disk" yields "my disk".
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits(field.substr(i + 1, 3));
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// True only strictly below the folder, and only at a name boundary: "/media/usb2" is not below
// "/media/usb". For the folder "/" the character tested comes after the slash, so "/a" fails and
// callers must handle "/" themselves.
bool StartsWithFolder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// Whether a mount point is where a player keeps files.
bool BrowsablePlace(std::string_view point, std::string_view home) {
    if (point == "/" || point == "/home" || StartsWithFolder(point, "/home"))
        return true;
    // The check for an empty home matters: every absolute path would count as being below an empty
    // folder name.
    if (!home.empty() && (point == home || StartsWithFolder(point, home)))
        return true;
    // Only mounts below these bases count; the base folders themselves do not.
    for (std::string_view base : {"/media", "/mnt", "/run/media"})
        if (StartsWithFolder(point, base))
            return true;
    return false;
}

// Case is ignored, so "*.TXT" finds "a.txt". The pattern is copied because fnmatch needs a
// terminated string and a view does not promise one.
bool Matches(std::string_view pattern, const std::string& name) {
    return ::fnmatch(std::string(pattern).c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

std::string ListLine::Text() const {
    switch (kind) {
    case Kind::Parent: return "[..]";
    case Kind::Folder: return "[" + name + "]";
    case Kind::File: break;
    }
    return name;
}

std::vector<std::string> BrowsableVolumes(std::string_view mountTable, std::string_view home) {
    // "/" is entered up front, so the result is never empty, even for an empty table. The set also
    // gives the sorted, duplicate-free order that RefreshDrives relies on.
    std::set<std::string> points = {"/"};
    std::istringstream lines{std::string(mountTable)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type) || IsPseudoFileSystem(type))
            continue;
        // Decoded only after the line is split into fields; a blank restored earlier would cut the
        // path in two.
        point = Unescape(point);
        // Drops the trailing slash, as roots are compared as text, but leaves "/" whole.
        if (point.size() > 1 && point.back() == '/')
            point.pop_back();
        if (BrowsablePlace(point, home))
            points.insert(point);
    }
    return {points.begin(), points.end()};
}

FileBrowser::FileBrowser() { RefreshDrives(); }

void FileBrowser::RefreshDrives() {
    // If the table cannot be opened the text stays empty, and "/" is the only volume listed.
    std::ifstream table("/proc/self/mounts");
    const std::string text{std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()};
    const char* home = std::getenv("HOME");
    RefreshDrives(BrowsableVolumes(text, home ? home : ""));
}

void FileBrowser::RefreshDrives(const std::vector<std::string>& volumes) {
    // The current volume is remembered by its root, copied out, because the walk below shifts
    // indexes and moves entries.
    const std::string current =
        currentDrive >= 0 && currentDrive < static_cast<int>(drives.size()) ? drives[currentDrive].root : "";
    // Both lists are sorted by path: one walk keeps, inserts and drops entries.
    std::size_t p = 0;
    // Entries before p are already matched to volumes. With drives "/", "/a", "/c" and volumes
    // "/", "/b", "/c", "/a" is erased, "/b" is inserted in its place and "/c" keeps its state. An
    // unsorted list would drop entries that are still mounted.
    for (const std::string& root : volumes) {
        while (p < drives.size() && drives[p].root < root)
            drives.erase(drives.begin() + static_cast<std::ptrdiff_t>(p));  // gone
        if (p == drives.size() || drives[p].root != root)
            drives.insert(drives.begin() + static_cast<std::ptrdiff_t>(p), DriveEntry{root, root, {}});
        ++p;
    }
    // Whatever lies past the last volume has no match left and goes too.
    drives.erase(drives.begin() + static_cast<std::ptrdiff_t>(p), drives.end());

    // Falls back to the first volume when the old one is gone.
    currentDrive = 0;
    for (std::size_t i = 0; i < drives.size(); ++i)
        if (drives[i].root == current)
            currentDrive = static_cast<int>(i);
}

void FileBrowser::SetStartFolder(std::string path) {
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::error_code error;
    // The error_code overload makes an unreadable path count as no folder instead of throwing.
    // Relative paths are refused because roots are absolute.
    if (path.empty() || path.front() != '/' || !fs::is_directory(path, error))
        return;
    // The volume holding the folder is the one with the longest root above it.
    int best = -1;
    // For "/media/usb/a" both "/" and "/media/usb" hold the path; the longer root, 10 characters
    // against 1, wins.
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::string& root = drives[i].root;
        const bool holds = root == "/" || path == root || StartsWithFolder(path, root);
        if (holds && (best < 0 || root.size() > drives[static_cast<std::size_t>(best)].root.size()))
            best = static_cast<int>(i);
    }
    if (best < 0)
        return;
    // The chosen file is left as it was; the next FillFileList checks it against the new folder.
    drives[static_cast<std::size_t>(best)].folder = path;
    currentDrive = best;
}

int FileBrowser::FillFileList(std::vector<ListLine>& lines, int d, std::string_view pattern) {
    // The parent line is set before d is checked, so even a bad index leaves a list of one line,
    // with 0 as its selection.
    lines.assign(1, ListLine{});
    if (d < 0 || d >= static_cast<int>(drives.size()))
        return 0;
    currentDrive = d;
    DriveEntry& drive = drives[static_cast<std::size_t>(d)];

    // Names sorted, so a folder lists the same way each time; hidden entries are left out.
    std::vector<std::string> files, folders;
    std::error_code error;
    // Errors end the loop rather than throw, so a folder that cannot be read lists as empty, and
    // one that fails midway shows what was read so far.
    for (fs::directory_iterator it(drive.folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.')
            continue;
        std::error_code typeError;
        // The type test follows symbolic links, so a link to a folder is listed as a folder.
        // Broken links, sockets and devices match neither test and are left out.
        if (it->is_directory(typeError))
            folders.push_back(name);
        else if (it->is_regular_file(typeError) && Matches(pattern, name))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());

    for (const std::string& name : files)
        lines.push_back({ListLine::Kind::File, name});
    int selected = 0;
    if (files.empty())
        drive.chosenFile.clear();
    else {
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i] == drive.chosenFile)
                selected = static_cast<int>(i) + 1;
        if (selected == 0) {
            selected = 1;
            drive.chosenFile = files.front();
        }
    }
    for (const std::string& name : folders)
        lines.push_back({ListLine::Kind::Folder, name});
    return selected;
}

// Only the current drive's folder is changed here; the two fill methods then rebuild the lists
// from it. A return of -1 means nothing changed and both lists are untouched.
int FileBrowser::OpenListLine(const ListLine& line, std::vector<ListLine>& lines, std::vector<std::string>& combo,
                              std::string_view pattern) {
    if (line.kind == ListLine::Kind::File || currentDrive < 0 || currentDrive >= static_cast<int>(drives.size()))
        return -1;
    DriveEntry& drive = drives[static_cast<std::size_t>(currentDrive)];
    if (line.kind == ListLine::Kind::Parent) {
        if (drive.folder == drive.root)
            return -1;  // at the top of the volume
        const std::size_t cut = drive.folder.find_last_of('/');
        // The parent, but never above the root ("/a" goes to "/", "/media/usb/a" to "/media/usb").
        std::string parent = drive.root;
        // For "/media/usb/a" the cut is at 10, equal to the root's length, so "/media/usb" is
        // taken. For "/a" the cut is 0, which would give an empty path, so the root stands.
        if (cut != std::string::npos && cut > 0 && cut >= drive.root.size())
            parent = drive.folder.substr(0, cut);
        drive.folder = std::move(parent);
    } else {
        // A folder of "/" already ends in a slash; adding another would make "//a", which no
        // longer compares equal to paths built elsewhere.
        if (drive.folder.back() != '/')
            drive.folder += '/';
        // This is the last use of line, so it may be an element of lines, which FillFileList
        // overwrites below.
        drive.folder += line.name;
    }
    FillDriveCombo(combo);
    return FillFileList(lines, currentDrive, pattern);
}

// The combo has one entry per drive in the same order, so a combo index can be passed to
// FillFileList as d.
int FileBrowser::FillDriveCombo(std::vector<std::string>& combo) const {
    combo.clear();
    for (const DriveEntry& drive : drives)
        combo.push_back(drive.folder);
    return currentDrive;
}

}  // namespace tolvi
