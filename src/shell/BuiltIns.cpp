// Extraction of the built-in puzzle package: a header, then the picture's bytes (and the background's).
#include "shell/BuiltIns.h"

#include <cstdio>
#include <span>
#include <string>

#include "core/Texts.h"
#include "platform/Host.h"
#include "platform/Resources.h"

namespace tolvi {

namespace {

constexpr int BuiltInPuzzleId = 175;
constexpr std::string_view PictureFilePrefix = "~~tmp~pzq";
constexpr const char* BackgroundFileName = "~~~tmp_bmp.bmp";
constexpr std::string_view StoredNamePrefix = "built-in:";

// The "HELP" resource of each language's help file.
struct HelpResource {
    std::uint32_t language;
    int id;
};
constexpr HelpResource HelpResources[] = {{LanguageEnglish, 171}, {LanguageRussian, 192}};

// These messages read the same in every language, so they need no game to say them in its language.
void Complain(Host& host, const std::string& path, TextId what) {
    host.MessageBox(TextWith(what, LanguageEnglish, {path}), Text(TextId::ErrorCaption, LanguageEnglish), false);
}

// Writes bytes to a new or truncated file; false when fewer than all were written.
bool WriteWhole(std::FILE* file, std::span<const std::uint8_t> bytes) {
    // An empty span skips fwrite and counts as complete. The file is closed whether or not the
    // write succeeded, and a failing fclose counts as a failed write because buffered bytes may
    // only reach the disk there.
    const bool complete = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && complete;
}

void WriteHelp(const std::string& folder, std::string_view name, int id) {
    const std::span<const std::uint8_t> help = FindResource("HELP", id);
    if (help.empty())
        return;
    if (std::FILE* file = std::fopen((folder + std::string(name)).c_str(), "wb"))
        WriteWhole(file, help);
}

// The bytes of the package at offset, or an empty span when they do not lie inside it.
std::span<const std::uint8_t> Slice(std::span<const std::uint8_t> package, std::uint32_t offset, std::uint32_t length,
                                    bool& inside) {
    inside = offset <= package.size() && length <= package.size() - offset;
    return inside ? package.subspan(offset, length) : std::span<const std::uint8_t>();
}

}  // namespace

bool ExtractBuiltIns(Host& host, const std::string& folder, StartupPuzzle& startup) {
    const std::span<const std::uint8_t> package = FindResource("JIGSAW", BuiltInPuzzleId);
    if (!ReadPuzzleHeader(package, startup.header))
        return false;
    PuzzleHeader& header = startup.header;

    const std::string_view name = header.PictureName();
    startup.storedName = std::string(StoredNamePrefix) + std::string(name);
    const std::string pictureName =
        std::string(PictureFilePrefix) + std::string(name.substr(name.size() >= 4 ? name.size() - 4 : 0));
    header.SetPictureName(pictureName);
    header.SetBackgroundName(BackgroundFileName);

    // A picture that claims bytes beyond the package is not written: it fails like a short write.
    bool inside = true;
    const std::span<const std::uint8_t> picture = Slice(package, header.pictureOffset, header.pictureLength, inside);
    const std::string picturePath = folder + pictureName;
    std::FILE* file = std::fopen(picturePath.c_str(), "wb");
    if (!file) {
        Complain(host, picturePath, TextId::NotWritable);
        return false;
    }
    if (!WriteWhole(file, picture) || !inside) {
        std::remove(picturePath.c_str());
        Complain(host, picturePath, TextId::WriteError);
        return false;
    }

    const std::string backgroundPath = folder + BackgroundFileName;
    file = std::fopen(backgroundPath.c_str(), "wb");
    if (!file) {
        Complain(host, backgroundPath, TextId::NotWritable);
        return false;
    }
    std::span<const std::uint8_t> background;
    if (header.backgroundLength != PuzzleHeader::NoBackgroundData)
        background = Slice(package, header.backgroundOffset, header.backgroundLength, inside);
    if (!WriteWhole(file, background) || !inside) {
        std::remove(backgroundPath.c_str());
        Complain(host, backgroundPath, TextId::WriteError);
        std::remove(picturePath.c_str());
        return false;
    }

    for (const HelpResource& help : HelpResources)
        WriteHelp(folder, Text(TextId::HelpFile, help.language), help.id);
    startup.directory = folder;
    startup.filesWritten = true;
    return true;
}

bool IsBuiltInFileName(std::string_view name) {
    if (name.starts_with(PictureFilePrefix) || name == BackgroundFileName)
        return true;
    for (const std::uint32_t language : GameTexts().languages)
        if (name == Text(TextId::HelpFile, language))
            return true;
    return false;
}

}  // namespace tolvi
