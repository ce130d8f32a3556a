// Cutting a piece mask into 8 x 8 squares for drawing, and setting a piece's mask with its squares.
#include "puzzle/MaskTiles.h"

#include <cstring>

#include "puzzle/MaskCodes.h"
#include "puzzle/PieceRecord.h"

namespace tolvi {

namespace {

// The left (or top) edges of the squares along a side of n pixels: every eighth, and one set back to end
// at the edge when n is not a multiple of eight.
std::vector<int> SquareStarts(int n) {
    std::vector<int> starts;
    for (int at = 0; at + MaskTileSize <= n; at += MaskTileSize)
        starts.push_back(at);
    if (n % MaskTileSize != 0 && n > MaskTileSize)
        starts.push_back(n - MaskTileSize);
    return starts;
}

// One high bit per byte of x that is not zero.
std::uint64_t NonZeroBytes(std::uint64_t x) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return (((x & low7) + low7) | x) & ~low7;
}

// Eight mask codes as the squares keep them: outside and outline as they are, any inside code MaskInside.
std::uint64_t NormalisedCodes(std::uint64_t codes) {
    constexpr std::uint64_t outline = 0x0101010101010101ull * MaskOutline;
    const std::uint64_t inside = NonZeroBytes(codes) & NonZeroBytes(codes ^ outline);
    return codes | ((inside >> 7) * 0xFF);
}

}  // namespace

MaskTiles MakeMaskTiles(const std::uint8_t* mask, int width0, int height0) {
    MaskTiles result;
    if (!mask || !DrawnBySquares(width0, height0))
        return result;
    const std::vector<int> columns = SquareStarts(width0), rows = SquareStarts(height0);
    result.tiles.reserve(columns.size() * rows.size());
    for (const int row : rows) {
        for (const int column : columns) {
            // The square eight codes to a word, a word per row: most squares are told apart by words.
            std::uint64_t words[MaskTileSize];
            std::uint64_t any = 0, all = ~std::uint64_t{0};
            for (int i = 0; i < MaskTileSize; ++i) {
                std::memcpy(&words[i], mask + static_cast<std::size_t>(row + i) * width0 + column, sizeof words[i]);
                words[i] = NormalisedCodes(words[i]);
                any |= words[i];
                all &= words[i];
            }
            if (any == 0)
                continue;
            MaskTile tile;
            tile.column = static_cast<std::uint16_t>(column);
            tile.row = static_cast<std::uint16_t>(row);
            if (all == ~std::uint64_t{0}) {
                tile.codes = WholeTile;
            } else {
                const std::size_t at = result.codes.size();
                tile.codes = static_cast<std::uint32_t>(at);
                result.codes.resize(at + 2 * MaskTileCodes);
                std::uint8_t* out = result.codes.data() + at;
                std::memcpy(out, words, sizeof words);
                for (int k = 0; k < MaskTileCodes; ++k)
                    out[MaskTileCodes + (k % MaskTileSize) * MaskTileSize + k / MaskTileSize] = out[k];
            }
            result.tiles.push_back(tile);
        }
    }
    return result;
}

void SetPieceMask(PieceRecord& record, std::unique_ptr<std::uint8_t[]> mask) {
    const int width0 = (record.rotation & 1) ? record.height : record.width;
    const int height0 = (record.rotation & 1) ? record.width : record.height;
    record.tiles = MakeMaskTiles(mask.get(), width0, height0);
    record.mask = std::move(mask);
}

}  // namespace tolvi
