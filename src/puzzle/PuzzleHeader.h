// The 633-byte description of a puzzle to start, as it opens a puzzle package, and its byte image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tolvi {

constexpr std::size_t PuzzleHeaderSize = 633;

// Fields in the order and at the offsets of the byte image (noted on the right). The text fields are
// zero-terminated when they are shorter than their array, but a package may fill an array completely:
// read them through the accessors, which never look past the array.
struct PuzzleHeader {
    std::int32_t fieldWidth = 0;  // 0: play-field size to use
    std::int32_t fieldHeight = 0;  // 4
    std::int32_t pictureWidth = 0;  // 8
    std::int32_t pictureHeight = 0;  // 12
    std::int32_t cols = 0;  // 16
    std::int32_t rows = 0;  // 20
    std::int32_t pieceCount = 0;  // 24: the writer's group count; nobody reads it
    std::int32_t nodeVariation = 0;  // 28: percent
    std::int32_t knobVariation = 0;  // 32: percent
    std::uint8_t soundOn = 0;  // 36
    std::uint8_t rotationAllowed = 0;  // 37
    std::uint8_t clockShown = 0;  // 38
    std::uint32_t backgroundSolid = 0;  // 39
    std::uint32_t backgroundTiled = 0;  // 43
    std::uint32_t backgroundColour = 0;  // 47: RGB565
    char overlayType[6] = {};  // 51: resource type of the picture overlay (resource id 165)
    char pictureName[260] = {};  // 57: file name of the picture, without folder
    char title[40] = {};  // 317: shown in the link label
    char backgroundName[260] = {};  // 357: file name of the background picture
    std::uint32_t pictureLength = 0;  // 617: bytes of picture data
    std::uint32_t pictureOffset = 0;  // 621: from the start of the package
    std::uint32_t backgroundLength = 0;  // 625: NoBackgroundData when the package has none
    std::uint32_t backgroundOffset = 0;  // 629

    static constexpr std::uint32_t NoBackgroundData = 0xFFFFFFFFu;

    // The text of each array up to its first zero byte, or the whole array when it has none.
    std::string_view OverlayType() const { return FixedText(overlayType); }
    std::string_view PictureName() const { return FixedText(pictureName); }
    std::string_view Title() const { return FixedText(title); }
    std::string_view BackgroundName() const { return FixedText(backgroundName); }

    // Store a text zero-terminated, clearing the rest of the array. Returns false, storing nothing,
    // when the text and its terminator do not fit.
    bool SetOverlayType(std::string_view text) { return SetFixedText(overlayType, text); }
    bool SetPictureName(std::string_view text) { return SetFixedText(pictureName, text); }
    bool SetTitle(std::string_view text) { return SetFixedText(title, text); }
    bool SetBackgroundName(std::string_view text) { return SetFixedText(backgroundName, text); }

private:
    template <std::size_t N>
    static std::string_view FixedText(const char (&field)[N]) {
        std::size_t length = 0;
        while (length < N && field[length] != '\0') {
            ++length;
        }
        return std::string_view(field, length);
    }

    template <std::size_t N>
    static bool SetFixedText(char (&field)[N], std::string_view text) {
        if (text.size() >= N) {
            return false;
        }
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            field[i] = text[i];
        }
        for (; i < N; ++i) {
            field[i] = '\0';
        }
        return true;
    }
};

// Fills `header` from the first PuzzleHeaderSize bytes of `bytes` (the text arrays byte for byte).
// Returns false, leaving `header` unchanged, when fewer bytes are given.
bool ReadPuzzleHeader(std::span<const std::uint8_t> bytes, PuzzleHeader& header);

// Writes the byte image of `header` into the first PuzzleHeaderSize bytes of `out`. Returns false,
// writing nothing, when `out` is shorter.
bool WritePuzzleHeader(const PuzzleHeader& header, std::span<std::uint8_t> out);

}  // namespace tolvi
