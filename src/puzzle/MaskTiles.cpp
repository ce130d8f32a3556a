#include "puzzle/MaskTiles.h"

#include "puzzle/MaskCodes.h"
#include "puzzle/PieceRecord.h"

namespace {

// The left (or top) edges of the squares along a side of n pixels: every eighth, and one set back to end
// at the edge when n is not a multiple of eight.
std::vector<int> SquareStarts(int n) {
    std::vector<int> starts;
    for (int at = 0; at + MaskTileSize <= n; at += MaskTileSize) starts.push_back(at);
    if (n % MaskTileSize != 0 && n > MaskTileSize) starts.push_back(n - MaskTileSize);
    return starts;
}

}  // namespace

MaskTiles MakeMaskTiles(const std::uint8_t* mask, int width0, int height0) {
    MaskTiles result;
    if (!mask || width0 < MaskTileSize || height0 < MaskTileSize || width0 > 0xFFFF || height0 > 0xFFFF) return result;
    const std::vector<int> columns = SquareStarts(width0);
    for (const int row : SquareStarts(height0)) {
        for (const int column : columns) {
            std::uint8_t square[MaskTileCodes];
            bool outside = true, inside = true;
            for (int i = 0; i < MaskTileSize; ++i) {
                const std::uint8_t* codes = mask + static_cast<std::size_t>(row + i) * width0 + column;
                for (int j = 0; j < MaskTileSize; ++j) {
                    const std::uint8_t code = codes[j] == MaskOutside ? MaskOutside : codes[j] == MaskOutline ? MaskOutline : MaskInside;
                    square[i * MaskTileSize + j] = code;
                    outside = outside && code == MaskOutside;
                    inside = inside && code == MaskInside;
                }
            }
            if (outside) continue;
            MaskTile tile;
            tile.column = static_cast<std::uint16_t>(column);
            tile.row = static_cast<std::uint16_t>(row);
            if (inside) {
                tile.codes = WholeTile;
            } else {
                tile.codes = static_cast<std::uint32_t>(result.codes.size());
                result.codes.insert(result.codes.end(), std::begin(square), std::end(square));
                for (int j = 0; j < MaskTileSize; ++j)
                    for (int i = 0; i < MaskTileSize; ++i) result.codes.push_back(square[i * MaskTileSize + j]);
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
