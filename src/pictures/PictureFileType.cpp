// The two ways a picture file's kind is told: its name's end, or the marks formats put first.
#include "pictures/PictureFileType.h"

#include <unistd.h>

#include <cstring>

#include "core/LittleEndian.h"
#include "pictures/MetafileHeaders.h"
#include "platform/files/RegularFile.h"

namespace tolvi {

namespace {

// Tells a picture's kind in two independent ways: from the last three characters of a path against
// a table, or from leading bytes against known marks. The file variant reads up to
// PictureSignatureBytes into a local buffer and hands them to the byte variant, so both judge
// content by the same tests. No state is kept between calls.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The kinds a stored name's end tells, in the order they are tried.
constexpr struct {
    std::string_view extension;
    PictureFileType type;
} NameEnds[] = {
    {"avi", PictureFileType::Video},
    {"zvk", PictureFileType::Archive},
    {"jpg", PictureFileType::Jpeg},
    {"wmf", PictureFileType::WindowsMetafile},
    {"emf", PictureFileType::EnhancedMetafile},
    {"png", PictureFileType::Png},
};

// The length is tested first, so a mark reaching past the end of a short head counts as absent
// instead of being read.
bool BytesAt(std::span<const std::uint8_t> head, std::size_t at, std::string_view mark) {
    return head.size() >= at + mark.size() && std::memcmp(head.data() + at, mark.data(), mark.size()) == 0;
}

// A plain Windows metafile header: in memory (1) or on disk (2), nine 16-bit words long, of the
// version 1 or 3 format.
bool IsWindowsMetafileHeader(std::span<const std::uint8_t> head) {
    if (head.size() < 6)
        return false;
    const std::uint16_t type = ReadLe16(head.data());
    const std::uint16_t words = ReadLe16(head.data() + 2);
    const std::uint16_t version = ReadLe16(head.data() + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

}  // namespace

bool EndsInExtension(std::string_view path, std::string_view extension) {
    if (path.size() < 3)
        return false;
    const std::string_view tail = path.substr(path.size() - 3);
    // The path's characters are lowered but the extension's are not, so an extension passed in
    // capitals would never match. "sea.JPG" gives the tail "JPG", compared as "jpg".
    for (int i = 0; i < 3; ++i)
        if (Lower(tail[i]) != extension[i])
            return false;
    return true;
}

PictureFileType PictureFileTypeOf(std::string_view path) {
    for (const auto& end : NameEnds)
        if (EndsInExtension(path, end.extension))
            return end.type;
    return PictureFileType::None;
}

PictureFileType PictureFileTypeOfBytes(std::span<const std::uint8_t> head) {
    if (BytesAt(head, 0, "\xFF\xD8\xFF"))
        return PictureFileType::Jpeg;
    if (BytesAt(head, 0, "\x89PNG\r\n\x1A\n"))
        return PictureFileType::Png;
    if (BytesAt(head, 0, "RIFF") && BytesAt(head, 8, "AVI "))
        return PictureFileType::Video;
    if (BytesAt(head, 0, "0cra"))
        return PictureFileType::Archive;
    if (head.size() >= 4 && ReadLe32(head.data()) == PlaceableKey)
        return PictureFileType::WindowsMetafile;
    // The mark ends at byte 44, so a shorter head is never an enhanced metafile. A plain metafile
    // of type 1 reads here as 0x00090001, not 1, and goes on to the next test.
    if (head.size() >= 4 && ReadLe32(head.data()) == 1 && BytesAt(head, 40, " EMF"))
        return PictureFileType::EnhancedMetafile;
    if (IsWindowsMetafileHeader(head))
        return PictureFileType::WindowsMetafile;
    return PictureFileType::None;
}

PictureFileType PictureFileTypeOfFile(const char* path) {
    const int file = path ? OpenRegularFile(path) : -1;
    if (file < 0)
        return PictureFileType::None;
    std::uint8_t head[PictureSignatureBytes];
    std::size_t count = 0;
    // A read may return fewer bytes than asked, so it repeats until the buffer is full, the file
    // ends or a read fails; what came in by then is still judged.
    while (count < sizeof head) {
        const ssize_t got = ::read(file, head + count, sizeof head - count);
        if (got <= 0)
            break;
        count += static_cast<std::size_t>(got);
    }
    ::close(file);
    return PictureFileTypeOfBytes({head, count});
}

}  // namespace tolvi
