// The puzzle header's byte image: field offsets, byte order, bounds and fixed-size texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "puzzle/PuzzleHeader.h"

using namespace tolvi;

// Builds the value byte by byte, lowest first, so the result doesn't depend on the machine's byte
// order or on alignment: 01 02 03 04 gives 0x04030201. Each byte is widened to unsigned before the
// shift, since 0xC3 << 24 would not fit a signed int. The caller must make sure that offset + 3
// lies inside the image.
static std::uint32_t U32At(const std::vector<std::uint8_t>& image, std::size_t offset) {
    return static_cast<std::uint32_t>(image[offset]) | static_cast<std::uint32_t>(image[offset + 1]) << 8 |
           static_cast<std::uint32_t>(image[offset + 2]) << 16 | static_cast<std::uint32_t>(image[offset + 3]) << 24;
}

// Taking the array by reference lets the compiler deduce its size, so every element is filled and
// no terminator is left. The characters repeat after 26: from 'a', element 25 is 'z' and element
// 26 is 'a' again.
template <std::size_t N>
static void FillText(char (&field)[N], char first) {
    for (std::size_t i = 0; i < N; ++i) {
        field[i] = static_cast<char>(first + static_cast<char>(i % 26));
    }
}

// Every numeric field has bytes of its own, so a field at the wrong place or in the wrong byte order
// shows; every text array is full, so a short copy or a copy that stops at a zero shows.
static PuzzleHeader DistinctHeader() {
    // Written lowest byte first, the numbers run 01, 02, 03 and so on through the image, so a
    // wrong byte points to the field it came from.
    PuzzleHeader h;
    h.fieldWidth = 0x04030201;
    h.fieldHeight = 0x08070605;
    h.pictureWidth = 0x0C0B0A09;
    h.pictureHeight = 0x100F0E0D;
    h.cols = 0x14131211;
    h.rows = 0x18171615;
    h.pieceCount = 0x1C1B1A19;
    h.nodeVariation = -0x201F1E1E;  // bytes E2 E1 E0 DF: the sign must survive
    h.knobVariation = 0x24232221;
    // The three flags hold values other than 0 and 1, so a conversion to a truth value on the way
    // would be noticed.
    h.soundOn = 0x25;
    h.rotationAllowed = 0x26;
    h.clockShown = 0x27;
    h.backgroundSolid = 0x2B2A2928;
    h.backgroundTiled = 0x2F2E2D2C;
    h.backgroundColour = 0x33323130;
    // Each array starts from a different letter, so two texts that changed places would not
    // compare equal.
    FillText(h.overlayType, 'A');
    FillText(h.pictureName, 'a');
    FillText(h.title, 'N');
    FillText(h.backgroundName, 'K');
    h.pictureLength = 0x37363534;
    h.pictureOffset = 0x3B3A3938;
    h.backgroundLength = 0x3F3E3D3C;
    // The top bit is set, so this offset has to survive as an unsigned number.
    h.backgroundOffset = 0xC3C2C1C0;
    return h;
}

// Compares field by field, which leaves out any padding in the struct and names the field that
// differs. The checks don't stop at the first mismatch, so one run reports them all.
static void ExpectSameHeader(const PuzzleHeader& a, const PuzzleHeader& b) {
    EXPECT_EQ(a.fieldWidth, b.fieldWidth);
    EXPECT_EQ(a.fieldHeight, b.fieldHeight);
    EXPECT_EQ(a.pictureWidth, b.pictureWidth);
    EXPECT_EQ(a.pictureHeight, b.pictureHeight);
    EXPECT_EQ(a.cols, b.cols);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.pieceCount, b.pieceCount);
    EXPECT_EQ(a.nodeVariation, b.nodeVariation);
    EXPECT_EQ(a.knobVariation, b.knobVariation);
    EXPECT_EQ(a.soundOn, b.soundOn);
    EXPECT_EQ(a.rotationAllowed, b.rotationAllowed);
    EXPECT_EQ(a.clockShown, b.clockShown);
    EXPECT_EQ(a.backgroundSolid, b.backgroundSolid);
    EXPECT_EQ(a.backgroundTiled, b.backgroundTiled);
    EXPECT_EQ(a.backgroundColour, b.backgroundColour);
    // The texts are compared over their whole arrays: a full array has no terminator for a string
    // comparison to stop at, and bytes after a terminator count as well.
    EXPECT_EQ(0, std::memcmp(a.overlayType, b.overlayType, sizeof a.overlayType));
    EXPECT_EQ(0, std::memcmp(a.pictureName, b.pictureName, sizeof a.pictureName));
    EXPECT_EQ(0, std::memcmp(a.title, b.title, sizeof a.title));
    EXPECT_EQ(0, std::memcmp(a.backgroundName, b.backgroundName, sizeof a.backgroundName));
    EXPECT_EQ(a.pictureLength, b.pictureLength);
    EXPECT_EQ(a.pictureOffset, b.pictureOffset);
    EXPECT_EQ(a.backgroundLength, b.backgroundLength);
    EXPECT_EQ(a.backgroundOffset, b.backgroundOffset);
}

// The buffer is exactly one header long and prefilled with 0xEE, so a byte the writer skips stays
// visible in the comparisons. EXPECT is used because ASSERT can't be used in a function that
// returns a value.
static std::vector<std::uint8_t> ImageOf(const PuzzleHeader& header) {
    std::vector<std::uint8_t> image(PuzzleHeaderSize, 0xEE);
    EXPECT_TRUE(WritePuzzleHeader(header, image));
    return image;
}

TEST(PuzzleHeader, FieldsSitAtTheirOffsetsLittleEndian) {
    const PuzzleHeader header = DistinctHeader();
    const std::vector<std::uint8_t> image = ImageOf(header);

    // The flags take one byte each at 36 to 38, so the numbers after them start at 39 and are no
    // longer aligned to four. The gap from 51 to 617 is the text block: 6 + 260 + 40 + 260 = 566
    // bytes.
    const struct {
        std::size_t offset;
        std::uint32_t value;
    } words[] = {
        {0, 0x04030201u},   {4, 0x08070605u},   {8, 0x0C0B0A09u},   {12, 0x100F0E0Du},
        {16, 0x14131211u},  {20, 0x18171615u},  {24, 0x1C1B1A19u},  {28, 0xDFE0E1E2u},
        {32, 0x24232221u},  {39, 0x2B2A2928u},  {43, 0x2F2E2D2Cu},  {47, 0x33323130u},
        {617, 0x37363534u}, {621, 0x3B3A3938u}, {625, 0x3F3E3D3Cu}, {629, 0xC3C2C1C0u},
    };
    for (const auto& word : words) {
        EXPECT_EQ(U32At(image, word.offset), word.value) << "offset " << word.offset;
    }
    EXPECT_EQ(image[36], 0x25);
    EXPECT_EQ(image[37], 0x26);
    EXPECT_EQ(image[38], 0x27);

    // Each text array from its first to its last byte, right before the next field.
    const struct {
        // The offsets follow from the sizes: 51 + 6 = 57, 57 + 260 = 317, 317 + 40 = 357, and 357
        // + 260 = 617, where the picture length begins.
        std::size_t offset;
        const char* field;
        std::size_t size;
    } texts[] = {
        {51, header.overlayType, sizeof header.overlayType},
        {57, header.pictureName, sizeof header.pictureName},
        {317, header.title, sizeof header.title},
        {357, header.backgroundName, sizeof header.backgroundName},
    };
    for (const auto& text : texts) {
        EXPECT_EQ(0, std::memcmp(image.data() + text.offset, text.field, text.size)) << "offset " << text.offset;
    }

    // The way back: reading the image restores every field, and writing the result again gives the
    // same bytes.
    PuzzleHeader back;
    ASSERT_TRUE(ReadPuzzleHeader(image, back));
    ExpectSameHeader(back, header);
    EXPECT_EQ(ImageOf(back), image);
}

// Both directions must check the size before they store anything, so a refused call leaves its
// target as it was.
TEST(PuzzleHeader, ShortBuffersAreRejectedUntouched) {
    const std::vector<std::uint8_t> image = ImageOf(DistinctHeader());

    PuzzleHeader header;
    // A marker that a partial read would overwrite, as the image holds 0x14131211 there.
    header.cols = 7;
    // One byte too few is the closest refused size; the empty span below is the other extreme.
    EXPECT_FALSE(ReadPuzzleHeader(std::span(image).first(PuzzleHeaderSize - 1), header));
    EXPECT_FALSE(ReadPuzzleHeader({}, header));
    EXPECT_EQ(header.cols, 7);
    EXPECT_EQ(header.fieldWidth, 0);

    std::vector<std::uint8_t> out(PuzzleHeaderSize - 1, 0xEE);
    EXPECT_FALSE(WritePuzzleHeader(DistinctHeader(), out));
    // Not one byte may be written, not even the fields that would have fitted.
    EXPECT_EQ(out, std::vector<std::uint8_t>(PuzzleHeaderSize - 1, 0xEE));
}

TEST(PuzzleHeader, LongerBuffersUseOnlyTheFirstBytes) {
    // A package: the header is followed by the picture's bytes.
    std::vector<std::uint8_t> package = ImageOf(DistinctHeader());
    package.insert(package.end(), 100, 0x5A);

    PuzzleHeader header;
    ASSERT_TRUE(ReadPuzzleHeader(package, header));
    ExpectSameHeader(header, DistinctHeader());

    // Three bytes more than a header needs. They must keep their 0x77, which is checked at the
    // first and the last of them.
    std::vector<std::uint8_t> out(PuzzleHeaderSize + 3, 0x77);
    ASSERT_TRUE(WritePuzzleHeader(header, out));
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + PuzzleHeaderSize), ImageOf(header));
    EXPECT_EQ(out[PuzzleHeaderSize], 0x77);
    EXPECT_EQ(out[PuzzleHeaderSize + 2], 0x77);
}

// With no terminator in the arrays, the text accessors have to stop at the array's size, here 6,
// 260, 40 and 260 characters.
TEST(PuzzleHeader, TextsThatFillTheirArraysStopAtTheArrayEnd) {
    // Read from an image, the full arrays sit right before other fields' bytes.
    PuzzleHeader header;
    ASSERT_TRUE(ReadPuzzleHeader(ImageOf(DistinctHeader()), header));

    EXPECT_EQ(header.OverlayType(), "ABCDEF");
    EXPECT_EQ(header.PictureName().size(), 260u);
    EXPECT_EQ(header.PictureName().substr(0, 3), "abc");
    // The last index is 259, and 259 % 26 = 25, so the text ends in 'z'.
    EXPECT_EQ(header.PictureName().back(), 'a' + 259 % 26);
    EXPECT_EQ(header.Title().size(), 40u);
    EXPECT_EQ(header.BackgroundName().size(), 260u);
    // The title's characters run from 'N' up to 'g' and never include 'K', the first letter of
    // backgroundName, so a 'K' here would mean the text ran on.
    EXPECT_EQ(std::string(header.Title()).find('K'), std::string::npos);  // nothing of backgroundName
}

// A zero ends the text at any position, including the first, where the text is empty.
TEST(PuzzleHeader, TextsStopAtTheirTerminator) {
    PuzzleHeader header = DistinctHeader();
    // Bytes after the terminator are kept in the image but are not part of the text.
    header.pictureName[5] = '\0';
    EXPECT_EQ(header.PictureName(), "abcde");
    header.title[0] = '\0';
    EXPECT_EQ(header.Title(), "");
    const std::vector<std::uint8_t> image = ImageOf(header);
    // The picture name starts at 57 and its zero is at index 5, so index 6 is the first byte
    // behind the terminator and must still hold its old 'g'.
    EXPECT_EQ(image[57 + 6], static_cast<std::uint8_t>('g'));

    PuzzleHeader back;
    ASSERT_TRUE(ReadPuzzleHeader(image, back));
    EXPECT_EQ(back.PictureName(), "abcde");
    EXPECT_EQ(back.Title(), "");
    EXPECT_EQ(ImageOf(back), image);
}

// Starts from full arrays, so letters of the old text would show if a setter left them behind.
TEST(PuzzleHeader, SettingATextKeepsRoomForItsTerminator) {
    PuzzleHeader header = DistinctHeader();

    ASSERT_TRUE(header.SetPictureName("~~tmp~pzq.avi"));
    EXPECT_EQ(header.PictureName(), "~~tmp~pzq.avi");
    // The name has 13 characters, so index 13 is its terminator, and everything after it must be
    // cleared too.
    for (std::size_t i = 13; i < sizeof header.pictureName; ++i) {
        ASSERT_EQ(header.pictureName[i], '\0') << i;
    }

    EXPECT_TRUE(header.SetOverlayType("TIMER"));  // five letters and the zero fill all six bytes
    EXPECT_EQ(header.OverlayType(), "TIMER");
    // Six letters and the zero would need seven bytes. The setter refuses the text whole instead
    // of cutting it, and the earlier text stays.
    EXPECT_FALSE(header.SetOverlayType("TIMERS"));
    EXPECT_EQ(header.OverlayType(), "TIMER");

    // 259 characters and the zero fill the 260 bytes exactly; one more is refused.
    EXPECT_TRUE(header.SetBackgroundName(std::string(259, 'b')));
    EXPECT_FALSE(header.SetBackgroundName(std::string(260, 'c')));
    EXPECT_EQ(header.BackgroundName(), std::string(259, 'b'));
    EXPECT_TRUE(header.SetTitle(""));
    EXPECT_EQ(header.Title(), "");
}

// A header with realistic values, checked against bytes written out by hand, so the layout is not
// tested merely by reading back what was written.
TEST(PuzzleHeader, BuiltInPuzzleValues) {
    PuzzleHeader header;
    header.fieldWidth = 800;
    header.fieldHeight = 600;
    header.pictureWidth = 640;
    header.pictureHeight = 480;
    header.cols = 7;
    header.rows = 7;
    header.pieceCount = 48;
    header.nodeVariation = 0;
    header.knobVariation = 50;
    header.soundOn = 1;
    header.rotationAllowed = 1;
    header.clockShown = 1;
    header.backgroundSolid = 1;
    header.backgroundTiled = 1;
    header.backgroundColour = 0x0000A514;
    ASSERT_TRUE(header.SetOverlayType("TICK"));
    ASSERT_TRUE(header.SetPictureName("Untitled.avi"));
    ASSERT_TRUE(header.SetTitle("Frog Puzzle"));
    ASSERT_TRUE(header.SetBackgroundName("fon0.bmp"));
    header.pictureLength = 439950;
    // The picture data starts right behind the 633-byte header, and 633 + 439950 = 440583 is the
    // background offset set below.
    header.pictureOffset = 633;
    header.backgroundLength = PuzzleHeader::NoBackgroundData;
    header.backgroundOffset = 440583;

    const std::vector<std::uint8_t> image = ImageOf(header);
    // The first 58 bytes: nine numbers, three flags, three more numbers, the six bytes of the
    // overlay type and the first letter of the picture name. 800 is 0x320, so the image starts
    // with 20 03 00 00.
    const std::vector<std::uint8_t> start = {0x20, 0x03, 0x00, 0x00, 0x58, 0x02, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00,
                                             0xE0, 0x01, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,
                                             0x30, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00,
                                             0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x14,
                                             0xA5, 0x00, 0x00, 'T',  'I',  'C',  'K',  0x00, 0x00, 'U'};
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 58), start);
    // The last four numbers, 16 bytes from 617 to the end. 439950 is 0x0006B68E and is stored as
    // 8E B6 06 00.
    const std::vector<std::uint8_t> end = {0x8E, 0xB6, 0x06, 0x00, 0x79, 0x02, 0x00, 0x00,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0xB9, 0x06, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 617, image.end()), end);
    // The lengths 12 and 9 include the terminating zero of each text.
    EXPECT_EQ(0, std::memcmp(image.data() + 317, "Frog Puzzle", 12));
    EXPECT_EQ(0, std::memcmp(image.data() + 357, "fon0.bmp", 9));

    PuzzleHeader back;
    ASSERT_TRUE(ReadPuzzleHeader(image, back));
    ExpectSameHeader(back, header);
    EXPECT_EQ(back.OverlayType(), "TICK");
    EXPECT_EQ(back.PictureName(), "Untitled.avi");
    EXPECT_EQ(back.Title(), "Frog Puzzle");
    EXPECT_EQ(back.BackgroundName(), "fon0.bmp");
    // NoBackgroundData has all 32 bits set, and it must come back as that same unsigned value.
    EXPECT_EQ(back.backgroundLength, 0xFFFFFFFFu);
}
