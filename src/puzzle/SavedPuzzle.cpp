// Reading and writing the saved puzzle's content over the block stream, field by field, little-endian.
#include "puzzle/SavedPuzzle.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "core/ByteWriter.h"
#include "puzzle/Piece.h"
#include "puzzle/PuzzleStream.h"

namespace tolvi {

namespace {

// Bounds no writer of ours goes near; they keep a damaged file from asking for absurd memory.
constexpr std::int32_t MaxPreviewSide = 1024;
constexpr std::int32_t MaxPreviewPitch = 4096;
constexpr std::int32_t MaxGridSide = 1024;
constexpr std::int64_t MaxPieces = 65536;
// A group lies in or near the play field; a fraction beyond this is damage (and would overflow).
constexpr float MaxFraction = 16.0f;

// Bytes 1 and 2 of the turning field say that byte 3 holds the join tolerance. Files without the mark
// (zeros, or whatever another writer left there) join by the game's own rule.
constexpr std::uint8_t ToleranceMark[2] = {'J', 'T'};

constexpr std::size_t GroupHeaderBytes = 16;
constexpr std::size_t PieceRecordBytes = 4 + 32 + 4 * 40 + 4;

std::uint32_t U32At(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::int32_t I32At(const std::uint8_t* at) { return static_cast<std::int32_t>(U32At(at)); }
float F32At(const std::uint8_t* at) { return std::bit_cast<float>(U32At(at)); }

bool ReadU32(PuzzleStream& stream, std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (!stream.ReadBytes(bytes, sizeof bytes))
        return false;
    value = U32At(bytes);
    return true;
}

bool ReadI32(PuzzleStream& stream, std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!ReadU32(stream, raw))
        return false;
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool PlausibleFraction(float v) { return std::isfinite(v) && std::fabs(v) <= MaxFraction; }

// One piece record into a fresh piece; false when a field is out of bounds.
bool ParsePieceRecord(const std::uint8_t* at, std::int32_t pieceCount, PieceRecord& record) {
    record.index = I32At(at);
    at += 4;
    for (Corner& corner : record.corners) {
        corner.x = F32At(at);
        corner.y = F32At(at + 4);
        at += 8;
    }
    for (SideRecord& side : record.sides) {
        side.neighbour = I32At(at);
        side.kind = I32At(at + 4);
        at += 8;
        for (float& v : side.neck) {
            v = F32At(at);
            at += 4;
        }
        for (float& v : side.head) {
            v = F32At(at);
            at += 4;
        }
        if (side.neighbour < 0 || side.neighbour >= pieceCount || side.kind < -1 || side.kind > 1)
            return false;
    }
    return record.index >= 0 && record.index < pieceCount;
}

// One group record: its position, rotation and size, then its chain of pieces.
bool ReadGroup(PuzzleStream& stream, SavedPuzzle& saved, std::int32_t pieceCount) {
    std::uint8_t header[GroupHeaderBytes];
    if (!stream.ReadBytes(header, sizeof header))
        return false;
    SavedGroup group;
    group.x = F32At(header);
    group.y = F32At(header + 4);
    group.rotation = I32At(header + 8);
    const std::int32_t size = I32At(header + 12);
    if (!PlausibleFraction(group.x) || !PlausibleFraction(group.y) || group.rotation < 0 || group.rotation > 3 ||
        size < 1 || size > pieceCount)
        return false;

    std::unique_ptr<Piece>* link = &group.head;
    std::int32_t chained = 0;
    for (bool more = true; more;) {
        std::uint8_t bytes[PieceRecordBytes];
        if (chained == size || !stream.ReadBytes(bytes, sizeof bytes))
            return false;
        auto piece = std::make_unique<Piece>();
        piece->record = std::make_unique<PieceRecord>();
        if (!ParsePieceRecord(bytes, pieceCount, *piece->record))
            return false;
        Piece*& slot = saved.byIndex[static_cast<std::size_t>(piece->record->index)];
        if (slot)
            return false;  // the same piece twice
        slot = piece.get();
        more = U32At(bytes + PieceRecordBytes - 4) != 0;
        *link = std::move(piece);
        link = &(*link)->next;
        ++chained;
    }
    if (chained != size)
        return false;
    group.head->groupSize = size;
    saved.groups.push_back(std::move(group));
    return true;
}

}  // namespace

bool ReadSavedPreview(PuzzleStream& stream, SavedPreview& preview) {
    std::uint32_t length = 0;
    if (!ReadU32(stream, length) || length > MaxSavedPathLength)
        return false;
    char path[MaxSavedPathLength + 1];
    // The length must name the whole path: exactly one zero, at its end.
    if (!stream.ReadBytes(path, length + 1) || path[length] != '\0' || std::memchr(path, 0, length))
        return false;
    preview.picturePath.assign(path, length);

    if (!ReadI32(stream, preview.width) || !ReadI32(stream, preview.height) || !ReadI32(stream, preview.pitch))
        return false;
    if (preview.width < 1 || preview.width > MaxPreviewSide || preview.height < 1 || preview.height > MaxPreviewSide ||
        preview.pitch < 2 * preview.width || preview.pitch > MaxPreviewPitch)
        return false;
    preview.pixels.assign(static_cast<std::size_t>(preview.pitch) * static_cast<std::size_t>(preview.height), 0);
    if (!stream.ReadBytes(preview.pixels.data(), preview.pixels.size()))
        return false;

    if (!ReadI32(stream, preview.cols) || !ReadI32(stream, preview.rows))
        return false;
    return preview.cols >= 1 && preview.cols <= MaxGridSide && preview.rows >= 1 && preview.rows <= MaxGridSide &&
           static_cast<std::int64_t>(preview.cols) * preview.rows <= MaxPieces;
}

std::optional<SavedPuzzle> ReadSavedPuzzle(const std::string& path) {
    PuzzleStream stream(path, false);
    SavedPuzzle saved;
    if (!ReadSavedPreview(stream, saved.preview))
        return std::nullopt;

    std::uint8_t flags[8];
    std::uint32_t low = 0, high = 0;
    std::int32_t groupCount = 0;
    if (!stream.ReadBytes(flags, sizeof flags) || !ReadU32(stream, low) || !ReadU32(stream, high) ||
        !ReadI32(stream, groupCount))
        return std::nullopt;
    // Byte 0 of each flag field is the flag; the other three may hold anything but our mark.
    saved.rotationAllowed = flags[0] != 0;
    if (flags[1] == ToleranceMark[0] && flags[2] == ToleranceMark[1] && flags[3] != 0)
        saved.joinTolerance = flags[3];
    saved.clockShown = flags[4] != 0;
    saved.elapsedMs = static_cast<std::uint64_t>(high) << 32 | low;

    const std::int32_t pieceCount = saved.preview.cols * saved.preview.rows;
    if (groupCount < 1 || groupCount > pieceCount)
        return std::nullopt;
    saved.byIndex.assign(static_cast<std::size_t>(pieceCount), nullptr);
    saved.groups.reserve(static_cast<std::size_t>(groupCount));
    for (std::int32_t i = 0; i < groupCount; ++i)
        if (!ReadGroup(stream, saved, pieceCount))
            return std::nullopt;
    for (const Piece* piece : saved.byIndex)
        if (!piece)
            return std::nullopt;  // every piece of the grid belongs to a group
    return saved;
}

bool WriteSavedStart(ByteWriter& writer, const std::string& picturePath, const Image& preview, std::int32_t cols,
                     std::int32_t rows, bool rotationAllowed, bool clockShown, std::uint64_t elapsedMs,
                     std::int32_t groupCount, std::int32_t joinTolerance) {
    const std::uint8_t rotationField[4] = {static_cast<std::uint8_t>(rotationAllowed ? 1 : 0), ToleranceMark[0],
                                           ToleranceMark[1], static_cast<std::uint8_t>(joinTolerance)};
    const std::uint8_t clockField[4] = {static_cast<std::uint8_t>(clockShown ? 1 : 0), 0, 0, 0};
    return WriteU32(writer, static_cast<std::uint32_t>(picturePath.size())) &&
           writer.WriteBytes(picturePath.c_str(), picturePath.size() + 1) && WriteI32(writer, preview.width) &&
           WriteI32(writer, preview.height) && WriteI32(writer, preview.pitch) &&
           writer.WriteBytes(preview.bits,
                             static_cast<std::size_t>(preview.pitch) * static_cast<std::size_t>(preview.height)) &&
           WriteI32(writer, cols) && WriteI32(writer, rows) && writer.WriteBytes(rotationField, 4) &&
           writer.WriteBytes(clockField, 4) && WriteU32(writer, static_cast<std::uint32_t>(elapsedMs)) &&
           WriteU32(writer, static_cast<std::uint32_t>(elapsedMs >> 32)) && WriteI32(writer, groupCount);
}

}  // namespace tolvi
