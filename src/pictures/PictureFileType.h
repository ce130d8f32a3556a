// Telling a picture file's kind: by the last three characters of a stored name, or by the file's
// first bytes where the player names the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tolvi {

enum class PictureFileType { None, Video, Archive, Jpeg, WindowsMetafile, EnhancedMetafile, Png };

// Whether the path's last three characters are `extension` (three lower-case letters), in either case.
bool EndsInExtension(std::string_view path, std::string_view extension);

// Compares the last three characters (no dot needed before them) case-insensitively with "avi",
// "zvk", "jpg", "wmf", "emf" and then "png"; a path shorter than three characters matches nothing.
PictureFileType PictureFileTypeOf(std::string_view path);

// How many leading bytes PictureFileTypeOfBytes looks at (an enhanced metafile's mark is at 40).
constexpr std::size_t PictureSignatureBytes = 44;

// The kind the bytes at a file's start mark: a JPEG's start of image, the PNG signature, a RIFF
// "AVI " form, a placeable or plain Windows metafile header, an enhanced metafile's " EMF", or an
// archive's "0cra". None for anything else, or for fewer bytes than the mark needs.
PictureFileType PictureFileTypeOfBytes(std::span<const std::uint8_t> head);

// The kind of the regular file at path by its first bytes; None when it is no regular file, cannot
// be read or carries no known mark. Never waits on a pipe or a device.
PictureFileType PictureFileTypeOfFile(const char* path);

}  // namespace tolvi
