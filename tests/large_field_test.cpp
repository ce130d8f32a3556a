// A 2400 x 1500 play field, as today's large screens give: the stretched background and the picture
// scale over the whole field, a group lying wholly right of 2000 has its box, draws and is hit there, and
// a saved puzzle comes back with every group where it lay.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bmp_test_support.h"
#include "pictures/JpegPicture.h"
#include "play/Join.h"
#include "play/Layout.h"
#include "play/SaveRestore.h"
#include "play_fixture.h"
#include "temp_folder.h"

using namespace tolvi;

namespace {

constexpr int FieldWidth = 2400, FieldHeight = 1500;
constexpr int PictureWidth = 2390, PictureHeight = 1490;

class LargeFieldTest : public PlayFixture {
protected:
    static constexpr const char* BackgroundFile = "~~large~back.bmp";

    void SetUp() override {
        PlayFixture::SetUp();
        host.metrics = {3, 3, 19, 2560, 1600};
        BmpFile background;
        background.width = 173;
        background.height = 183;
        background.bitsPerPixel = 24;
        background.Write(game.programDirectory + BackgroundFile);
        PuzzleHeader header = game.startupPuzzle.header;
        header.SetPictureName(StillPicture);
        header.SetBackgroundName(BackgroundFile);
        header.SetOverlayType("");  // the picture exactly as decoded
        header.fieldWidth = FieldWidth;
        header.fieldHeight = FieldHeight;
        header.pictureWidth = PictureWidth;
        header.pictureHeight = PictureHeight;
        // Small pieces, so that a joined pair fits between x = 2000 and the field's right edge.
        header.cols = 16;
        header.rows = 10;
        header.rotationAllowed = 1;
        header.clockShown = 0;
        header.backgroundSolid = 0;
        header.backgroundTiled = 0;
        game.random.Seed(11);
        NewGame(game, header);
        // The picture keeps its aspect when the puzzle starts; the grow command then sets each side.
        SetPictureSize(game, PictureWidth, PictureHeight);
    }
    // The still picture decoded at its own size, rows packed.
    std::vector<std::uint16_t> NativePicture(int& width, int& height) {
        const std::vector<std::uint8_t> bytes = ReadBytes(game.programDirectory + StillPicture);
        std::unique_ptr<std::uint16_t[]> pixels = DecodeJpegMemory(bytes.data(), bytes.size(), width, height);
        if (!pixels)
            return {};
        return {pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height};
    }
    // Nearest neighbour written out pixel by pixel: destination (x, y) of a dw x dh image takes source
    // column x * sw / dw and row y * sh / dh.
    static int Nearest(int at, int sourceSize, int destinationSize) {
        return static_cast<int>(static_cast<long long>(at) * sourceSize / destinationSize);
    }
};

TEST_F(LargeFieldTest, StretchedBackgroundAndPictureCoverTheWholeFieldByNearestNeighbour) {
    ASSERT_EQ(game.playFieldWidth, FieldWidth);
    ASSERT_EQ(game.pictureWidth, PictureWidth);
    ASSERT_EQ(game.pictureHeight, PictureHeight);
    ASSERT_EQ(game.pictureLeft, 5);
    ASSERT_EQ(game.pictureTop, 5);
    int nativeWidth = 0, nativeHeight = 0;
    const std::vector<std::uint16_t> native = NativePicture(nativeWidth, nativeHeight);
    ASSERT_EQ(nativeWidth, 640);
    const Image& background = game.puzzle.background.image;
    ASSERT_EQ(background.width, 173);
    ASSERT_EQ(background.height, 183);

    Isolate({});  // every piece off the field: the frame is the background and the preview
    KeyDown('V');
    host.Tick();
    ASSERT_EQ(host.lastFrameWidth, FieldWidth);
    ASSERT_EQ(host.lastFrameHeight, FieldHeight);

    int wrongBackground = 0, wrongPicture = 0;
    for (int y = 0; y < FieldHeight; ++y)
        for (int x = 0; x < FieldWidth; ++x) {
            const int px = x - game.pictureLeft, py = y - game.pictureTop;
            const std::uint16_t shown = FramePixel(x, y);
            if (px >= 0 && px < PictureWidth && py >= 0 && py < PictureHeight) {
                const std::size_t at =
                    static_cast<std::size_t>(Nearest(py, nativeHeight, PictureHeight)) * nativeWidth +
                    Nearest(px, nativeWidth, PictureWidth);
                if (shown != native[at] && wrongPicture++ == 0)
                    ADD_FAILURE() << "picture pixel at " << x << "," << y;
            } else {
                const std::uint16_t expected = background.Row16(
                    Nearest(y, background.height, FieldHeight))[Nearest(x, background.width, FieldWidth)];
                if (shown != expected && wrongBackground++ == 0)
                    ADD_FAILURE() << "background pixel at " << x << "," << y;
            }
        }
    EXPECT_EQ(wrongPicture, 0);
    EXPECT_EQ(wrongBackground, 0);
}

// Two grid neighbours joined far right and low on the field, upright and turned.
class LargeFieldGroupTest : public LargeFieldTest, public ::testing::WithParamInterface<int> {};

TEST_P(LargeFieldGroupTest, JoinedGroupRightOfTwoThousandHasItsBoxDrawsAndIsHitThere) {
    const int rotation = GetParam();
    Piece* a = GroupOf(21);
    Piece* b = GroupOf(22);  // the right-hand neighbour
    Piece* other = GroupOf(90);
    Isolate({a, b});
    TurnTo(a, 0);
    TurnTo(b, 0);
    PlaceAt(a, 2030, 1100);
    PlaceAt(b, 2030 + b->record->homeX - a->record->homeX + 1, 1100 + b->record->homeY - a->record->homeY - 1);
    Raise(b);
    JoinCheck(game);
    ASSERT_EQ(game.puzzle.groupCount, 159);
    Piece* head = game.puzzle.groupOrder[0].get();
    ASSERT_EQ(head->groupSize, 2);
    while (head->record->rotation != rotation) {
        head->Rotate();
        head->KeepInField(game.playFieldWidth, game.playFieldHeight);
    }

    int minX = head->record->x, minY = head->record->y, maxX = minX, maxY = minY;
    for (const Piece* p = head; p; p = p->next.get()) {
        minX = std::min(minX, p->record->x);
        minY = std::min(minY, p->record->y);
        maxX = std::max(maxX, p->record->x + p->record->width);
        maxY = std::max(maxY, p->record->y + p->record->height);
    }
    ASSERT_GT(minX, 2000);
    EXPECT_EQ(head->boxX, minX);
    EXPECT_EQ(head->boxY, minY);
    EXPECT_EQ(head->boxWidth, maxX - minX);
    EXPECT_EQ(head->boxHeight, maxY - minY);

    // The top group casts a shadow over the background: another group goes on top, off the field. The
    // first frame shows the seam of the join; the second shows the group as it lies.
    Raise(other);
    host.Tick();
    host.Tick();
    // Every pixel of the box: the picture where a mask is inside, black on the outline, and a hit exactly
    // where a mask is not empty; the background elsewhere.
    const Image& background = game.puzzle.background.image;
    int wrong = 0, hits = 0;
    for (int y = minY; y < maxY; ++y)
        for (int x = minX; x < maxX; ++x) {
            std::uint8_t code = 0;
            std::uint16_t picture = 0;
            for (const Piece* p = head; p; p = p->next.get()) {
                const PieceRecord& r = *p->record;
                const int dx = x - r.x, dy = y - r.y;
                if (dx < 0 || dy < 0 || dx >= r.width || dy >= r.height)
                    continue;
                // The unturned mask column and row under (dx, dy).
                const int c = rotation == 0   ? dx
                              : rotation == 1 ? dy
                              : rotation == 2 ? r.width - 1 - dx
                                              : r.height - 1 - dy;
                const int row = rotation == 0   ? dy
                                : rotation == 1 ? r.width - 1 - dx
                                : rotation == 2 ? r.height - 1 - dy
                                                : dx;
                const int w0 = rotation & 1 ? r.height : r.width;
                const std::uint8_t m = r.mask[static_cast<std::size_t>(row) * w0 + c];
                if (m != 0) {
                    code = m;
                    picture = game.pictureImage.Row16(r.homeY + row)[r.homeX + c];
                }
            }
            const bool hit = head->HitTest(x, y) == head;
            hits += hit;
            const std::uint16_t expected =
                code == 0 ? background.Row16(
                                Nearest(y, background.height, FieldHeight))[Nearest(x, background.width, FieldWidth)]
                : code == 160 ? 0
                              : picture;
            if ((FramePixel(x, y) != expected || hit != (code != 0)) && wrong++ == 0)
                ADD_FAILURE() << "at " << x << "," << y << " mask " << int(code);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(hits, 0);

    // The player takes it there: a press on it raises it among the others and a drag carries it.
    const Point at = InsidePoint(head);
    LeftDown(at.first, at.second);
    ASSERT_EQ(game.puzzle.groupOrder[0].get(), head);
    Move(at.first + 37, at.second + 23);
    LeftUp(at.first + 37, at.second + 23);
    EXPECT_EQ(head->boxX, minX + 37);
    EXPECT_EQ(head->boxY, minY + 23);
}

INSTANTIATE_TEST_SUITE_P(Rotations, LargeFieldGroupTest, ::testing::Values(0, 1, 2, 3));

TEST_F(LargeFieldTest, SaveAndRestoreKeepEveryGroupWhereItLayOverTheWholeField) {
    // A joined pair wholly right of 2000, turned, and every group moved off its dealt place by a few
    // pixels, so that positions up to the field's far edge take every remainder.
    Piece* a = GroupOf(21);
    Piece* b = GroupOf(22);
    TurnTo(a, 0);
    TurnTo(b, 0);
    PlaceAt(a, 2030, 1100);
    PlaceAt(b, 2030 + b->record->homeX - a->record->homeX, 1100 + b->record->homeY - a->record->homeY);
    Raise(b);
    JoinCheck(game);
    ASSERT_EQ(game.puzzle.groupCount, 159);
    game.puzzle.groupOrder[0]->Rotate();
    for (int i = 1; i < game.puzzle.groupCount; ++i)
        game.puzzle.groupOrder[i]->MoveBy(i % 7, i % 5);

    struct Group {
        int x, y, rotation, boxX, boxY, boxWidth, boxHeight, size;
        bool operator==(const Group&) const = default;
    };
    auto snapshot = [this] {
        std::vector<Group> groups;
        for (int i = 0; i < game.puzzle.groupCount; ++i) {
            const Piece* g = game.puzzle.groupOrder[i].get();
            groups.push_back({g->record->x, g->record->y, g->record->rotation, g->boxX, g->boxY, g->boxWidth,
                              g->boxHeight, g->groupSize});
        }
        return groups;
    };
    const std::vector<Group> before = snapshot();
    ASSERT_GT(before[0].boxX, 2000);

    TempFolder folder;
    host.saveAnswer = folder.File("large.pzq");
    host.Send(WindowId::Main, MsgCommand, 12);
    for (int i = 0; i < game.puzzle.groupCount; ++i)
        game.puzzle.groupOrder[i]->MoveBy(-40, 25);
    ASSERT_TRUE(RestorePuzzle(game, host.saveAnswer));
    const std::vector<Group> after = snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << "group " << i << " at " << after[i].x << "," << after[i].y << ", was "
                                           << before[i].x << "," << before[i].y;
}

}  // namespace
