// The squares a piece mask is drawn in: every pixel of the piece in some square, no square past the
// mask, whole squares wholly inside, mixed squares carrying the mask's codes both ways round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/MaskCodes.h"
#include "puzzle/MaskTiles.h"
#include "puzzle/PieceRecord.h"

using namespace tolvi;

namespace {

struct MaskCase {
    const char* name;
    int width, height;
};

// Codes laid so that every kind of square occurs: a wholly inside block at the top left, a wholly
// outside band, outline strokes, and an inside code other than 255.
std::vector<std::uint8_t> MixedMask(int w, int h) {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t code = (x * 7 + y * 5) % 11 < 6 ? MaskInside : MaskOutside;
            if (x < 8 && y < 8)
                code = MaskInside;
            if (y >= 8 && y < 16 && x >= 8)
                code = MaskOutside;
            if ((x + 2 * y) % 13 == 0)
                code = MaskOutline;
            if (x % 9 == 4 && y % 3 == 1)
                code = 200;
            mask[static_cast<std::size_t>(y) * w + x] = code;
        }
    return mask;
}

std::uint8_t Normalised(std::uint8_t code) { return code == MaskOutside || code == MaskOutline ? code : MaskInside; }

class MaskTilesCover : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTilesCover, EveryPieceCodeOnceAtLeastAndNothingPastTheMask) {
    const MaskCase c = GetParam();
    const std::vector<std::uint8_t> mask = MixedMask(c.width, c.height);
    const MaskTiles tiles = MakeMaskTiles(mask.data(), c.width, c.height);
    std::vector<int> covered(mask.size(), 0);
    for (const MaskTile& tile : tiles.tiles) {
        ASSERT_LE(tile.column + MaskTileSize, c.width);
        ASSERT_LE(tile.row + MaskTileSize, c.height);
        bool anyPiece = false;
        for (int i = 0; i < MaskTileSize; ++i)
            for (int j = 0; j < MaskTileSize; ++j) {
                const std::size_t at = static_cast<std::size_t>(tile.row + i) * c.width + tile.column + j;
                ++covered[at];
                anyPiece = anyPiece || mask[at] != MaskOutside;
                if (tile.codes == WholeTile) {
                    ASSERT_NE(mask[at], MaskOutside);
                    ASSERT_NE(mask[at], MaskOutline);
                } else {
                    ASSERT_LE(tile.codes + 2 * MaskTileCodes, tiles.codes.size());
                    // Row by row, then column by column.
                    ASSERT_EQ(tiles.codes[tile.codes + i * MaskTileSize + j], Normalised(mask[at]))
                        << "square at " << tile.column << "," << tile.row << " pixel " << j << "," << i;
                    ASSERT_EQ(tiles.codes[tile.codes + MaskTileCodes + j * MaskTileSize + i], Normalised(mask[at]))
                        << "square at " << tile.column << "," << tile.row << " pixel " << j << "," << i;
                }
            }
        EXPECT_TRUE(anyPiece) << "a square wholly outside the piece is listed";
    }
    for (std::size_t at = 0; at < mask.size(); ++at)
        if (mask[at] != MaskOutside) {
            ASSERT_GE(covered[at], 1) << "pixel " << at % c.width << "," << at / c.width;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MaskTilesCover,
                         ::testing::Values(MaskCase{"exact", 8, 8}, MaskCase{"two_by_one", 16, 8},
                                           MaskCase{"ragged", 23, 11}, MaskCase{"just_over", 9, 17},
                                           MaskCase{"piece_sized", 54, 40}),
                         [](const ::testing::TestParamInfo<MaskCase>& param) { return std::string(param.param.name); });

TEST(MaskTiles, KindsOfSquare) {
    // 16 x 8: the left square wholly inside, the right one half outline.
    std::vector<std::uint8_t> mask(16 * 8, MaskInside);
    for (int y = 0; y < 8; ++y)
        for (int x = 12; x < 16; ++x)
            mask[static_cast<std::size_t>(y) * 16 + x] = MaskOutline;
    MaskTiles tiles = MakeMaskTiles(mask.data(), 16, 8);
    ASSERT_EQ(tiles.tiles.size(), 2u);
    EXPECT_EQ(tiles.tiles[0].codes, WholeTile);
    EXPECT_EQ(tiles.tiles[1].codes, 0u);
    EXPECT_EQ(tiles.codes.size(), 2u * MaskTileCodes);

    // Wholly outside on the right: only the left square is listed.
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            mask[static_cast<std::size_t>(y) * 16 + x] = MaskOutside;
    tiles = MakeMaskTiles(mask.data(), 16, 8);
    ASSERT_EQ(tiles.tiles.size(), 1u);
    EXPECT_EQ(tiles.tiles[0].column, 0);
}

TEST(MaskTiles, NoneForMasksSmallerThanASquare) {
    const std::vector<std::uint8_t> mask(7 * 30, MaskInside);
    EXPECT_TRUE(MakeMaskTiles(mask.data(), 7, 30).tiles.empty());
    EXPECT_TRUE(MakeMaskTiles(mask.data(), 30, 7).tiles.empty());
    EXPECT_TRUE(MakeMaskTiles(nullptr, 30, 30).tiles.empty());
}

TEST(MaskTiles, SetPieceMaskReadsTheMaskAtRotationZeroOfATurnedRecord) {
    // A record turned a quarter: its box is 8 wide and 16 high, its mask 16 wide and 8 high.
    PieceRecord record;
    record.rotation = 1;
    record.width = 8;
    record.height = 16;
    auto bytes = std::make_unique<std::uint8_t[]>(16 * 8);
    std::fill_n(bytes.get(), 16 * 8, MaskInside);
    SetPieceMask(record, std::move(bytes));
    ASSERT_EQ(record.tiles.tiles.size(), 2u);
    EXPECT_EQ(record.tiles.tiles[1].column, 8);
    EXPECT_EQ(record.tiles.tiles[1].row, 0);
    EXPECT_NE(record.mask, nullptr);
}

}  // namespace
