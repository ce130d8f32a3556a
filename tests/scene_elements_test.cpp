// Scene elements read from packed archives: the factory, cycle modes, commands, drawing, hit
// tests, cut-outs and entries too short for what they announce.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pictures/SceneAnimation.h"
#include "pictures/SceneCodes.h"
#include "pictures/SceneCutout.h"
#include "pictures/SceneSoundAnimation.h"
#include "scene_test_support.h"

using namespace tolvi;

using namespace scene_test;

namespace {

// Gives null when the name yields nothing or an element of another class. Callers use the pointer
// unchecked, so the name must be that of an animation entry in the archive.
SceneAnimation* Animation(PackedArchive& packed, const char* name) {
    return dynamic_cast<SceneAnimation*>(packed.elements->Get(name));
}

}  // namespace

TEST(SceneElements, FactoryChoosesTheClassByTheEntryTypeAndSharesByName) {
    // One entry of each type the factory has to tell apart. The wave entry is here to show that a
    // name present in the archive still gives no element when its type is not a scene element.
    PackedArchive packed({PictureEntry("glass", "gla0", Solid(1, 1, kRed), {}, PackMethod::Stored),
                          PictureEntry("back", "fon0", Solid(1, 1, kRed), {}, PackMethod::Stored),
                          PictureEntry("still", "fons", Solid(1, 1, kRed), {}, PackMethod::Stored),
                          StripAnimation("fish", 2), StripAnimation("frog", 2, {{0, "croak"}}),
                          CutoutEntry("hole", "back", Solid(1, 1, kWhite), {}, PackMethod::Stored),
                          PackEntry("croak", EntryTag("wave"), {1, 2, 3})});
    SceneElements& elements = *packed.elements;
    struct Case {
        const char* name;
        const char* expected;
    } const cases[] = {{"glass", "still"},          {"BACK", "still"},   {"still", "still"}, {"fish", "animation"},
                       {"frog", "sound animation"}, {"hole", "cut-out"}, {"croak", "none"},  {"nosuch", "none"}};
    for (const Case& c : cases) {
        SceneElement* element = elements.Get(c.name);
        // The sound animation must be tried before the plain one: it is a kind of SceneAnimation
        // too, so with the two casts swapped "frog" would be reported as "animation".
        const char* kind = element == nullptr                                       ? "none"
                           : dynamic_cast<SceneSoundAnimation*>(element) != nullptr ? "sound animation"
                           : dynamic_cast<SceneAnimation*>(element) != nullptr      ? "animation"
                           : dynamic_cast<SceneCutout*>(element) != nullptr         ? "cut-out"
                                                                                    : "still";
        EXPECT_STREQ(kind, c.expected) << c.name;
    }
    // Compares pointers, not contents: a differently cased name has to give the very same object,
    // so a position or frame set through one name is seen through the other.
    EXPECT_EQ(elements.Get("Fish"), elements.Get("fish")) << "one element per name";
    EXPECT_EQ(elements.GetByType(EntryTag("fons")), elements.Get("still"));
    EXPECT_EQ(elements.GetByType(EntryTag("xxxx")), nullptr);
}

// With three frames, modes 0 and 3 stop on frame 2 and mode 1 wraps to 0. Mode 2 turns round,
// showing the last frame twice but the first once: 2, 2, 1, 0, 1. Mode 4 goes from 2 straight to
// 1, because frame 0 would only repeat the pose that frame 2 ended on.
TEST(SceneElements, CycleModesGiveTheirFrameSequences) {
    struct Case {
        std::int32_t mode;
        std::vector<std::int32_t> frames;  // currentFrame after loading, then after each Advance
    } const cases[] = {
        {0, {0, 1, 2, 2, 2, 2}}, {1, {0, 1, 2, 0, 1, 2, 0}}, {2, {0, 1, 2, 2, 1, 0, 1, 2, 2, 1}},
        {3, {0, 1, 2, 2, 2}},    {4, {0, 1, 2, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        // A new archive for each mode, so the frame and direction reached in one mode cannot carry
        // over into the next.
        PackedArchive packed({StripAnimation("fish", 3)});
        SceneAnimation* fish = Animation(packed, "fish");
        fish->Load();
        fish->Command(CommandCicl, c.mode);
        std::vector<std::int32_t> seen{fish->Command(CommandFGet, 0)};
        // The list starts with the frame after loading and grows to the expected length, so ten
        // expected numbers mean nine Next commands.
        while (seen.size() < c.frames.size()) {
            fish->Command(CommandNext, 0);
            seen.push_back(fish->Command(CommandFGet, 0));
        }
        EXPECT_EQ(seen, c.frames) << "mode " << c.mode;
    }
}

TEST(SceneElements, WalkingOnDisplacesTheAnimationByItsLastPose) {
    // Frame i stands at x = 3 i: each pass ends 6 pixels on, and frame 0 takes over from there.
    std::vector<AnimationFrame> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back({Solid(1, 1, kWhite), {3 * i, 0, 0, 0}});
    PackedArchive packed({AnimationEntry("walker", frames, {}, PackMethod::Stored)});
    SceneAnimation* walker = Animation(packed, "walker");
    walker->Load();
    walker->Command(CommandCicl, 4);
    std::vector<std::int32_t> lefts;
    for (int i = 0; i < 6; ++i) {
        // The place on screen is the frame's own x plus the element's offset. After frame 2 at 6
        // the offset becomes 6 and the animation goes on with frame 1, giving 3 + 6 = 9, then 6 +
        // 6 = 12. At the next turn the offset is 12, giving 15.
        lefts.push_back(walker->frameHeader.x + walker->x);
        walker->Advance();
    }
    EXPECT_EQ(lefts, (std::vector<std::int32_t>{0, 3, 6, 9, 12, 15}));
}

TEST(SceneElements, StepKeepsTheRemainderWithItsSignAndFazeIsLimited) {
    PackedArchive packed({StripAnimation("fish", 3)});
    SceneAnimation* fish = Animation(packed, "fish");
    fish->Load();
    // The step is the value modulo the three frames, with the C++ remainder, which takes the sign
    // of the dividend: 5 gives 2, -4 gives -1 and 3 gives 0. A negative step is therefore kept as
    // a backward one and not turned into a positive one.
    for (const auto& [value, step] : std::vector<std::pair<int, int>>{{5, 2}, {-4, -1}, {3, 0}, {1, 1}, {-2, -2}}) {
        fish->Command(CommandStep, value);
        EXPECT_EQ(fish->step, step) << "Step " << value;
    }
    // Faze clamps where Step takes a remainder: 7 becomes the last frame, 2, and not 7 % 3 = 1,
    // while -3 becomes 0.
    fish->Command(CommandFaze, 7);
    EXPECT_EQ(fish->Command(CommandFGet, 0), 2);
    fish->Command(CommandFaze, -3);
    EXPECT_EQ(fish->Command(CommandFGet, 0), 0);
    // SzPl answers 0 and not the value it stores; the value is read back with GzPl.
    EXPECT_EQ(fish->Command(CommandSzPl, 9), 0);
    EXPECT_EQ(fish->Command(CommandGzPl, 0), 9);
}

TEST(SceneElements, TransparentPicturesShowTheBackgroundThroughColourZero) {
    // Index 5 maps to colour 0: every pixel of it is see-through and hits nothing.
    IndexedImage indexed;
    indexed.width = 2;
    indexed.height = 2;
    // Transparency goes by the colour an index maps to, not by index 0. The see-through pixels
    // here use index 5, so a test of the index alone would draw them.
    indexed.palette[1] = kRed565;
    indexed.palette[5] = 0;
    indexed.indices = {5, 1, 1, 5};
    PackedArchive packed({PackEntry("glass", EntryTag("gla0"), PictureBytes("gla0", {1, 1, -1, 0}, indexed))});
    SceneElement* glass = packed.elements->Get("glass");
    glass->Load();
    ASSERT_TRUE(glass->Loaded());
    Image canvas = Canvas(3, 2);
    FillImage(&canvas, kBlue565);
    glass->Draw(canvas);  // top-left at (1 - 1, 1 + 0) = (0, 1)
    // Row 1 of the canvas gets the picture's first row: a see-through pixel at x 0 and red at x 1.
    // The picture's second row would fall at y 2, below the canvas, and is cut off.
    EXPECT_EQ(Pixels(canvas), (std::vector<std::uint16_t>{kBlue565, kBlue565, kBlue565, kBlue565, kRed565, kBlue565}));
    EXPECT_EQ(glass->HitTest(0, 1), nullptr) << "colour 0";
    EXPECT_EQ(glass->HitTest(1, 1), glass);
    EXPECT_EQ(glass->HitTest(2, 1), nullptr) << "outside";

    // DrawAt takes the given point in place of the picture's own position but still adds the
    // offset. The top-left comes to (1, 0), so red lands at (2, 0) and (1, 1).
    glass->SetPosition(1, -1);
    FillImage(&canvas, kBlue565);
    glass->DrawAt(canvas, 0, 1);  // (0, 1) plus the offset (1, -1)
    EXPECT_EQ(Pixels(canvas), (std::vector<std::uint16_t>{kBlue565, kBlue565, kRed565, kBlue565, kRed565, kBlue565}));
}

TEST(SceneElements, OpaquePicturesAreCutAtTheEdgesAndHitOnTheirWholeRectangle) {
    PackedArchive packed(
        {PictureEntry("back", "fon0", Drawn({"rgb", "wrg", "bwr"}), {-1, -1, 0, 0}, PackMethod::Huffman)});
    SceneElement* back = packed.elements->Get("back");
    back->Load();
    Image canvas = Canvas(3, 3);
    FillImage(&canvas, kBlue565);
    back->Draw(canvas);
    // At (-1, -1) the first row and column of the picture are lost. What remains is "rg" from the
    // second row and "wr" from the third, with the blue fill left in the last column and row.
    EXPECT_EQ(Pixels(canvas), (std::vector<std::uint16_t>{kRed565, kGreen565, kBlue565, kWhite565, kRed565, kBlue565,
                                                          kBlue565, kBlue565, kBlue565}));
    // The hit test uses the whole rectangle from -1 to 1 on both axes, including the part that
    // drawing cuts off.
    EXPECT_EQ(back->HitTest(-1, -1), back);
    EXPECT_EQ(back->HitTest(1, 1), back) << "edges included";
    EXPECT_EQ(back->HitTest(2, 1), nullptr);
    back->Unload();
    EXPECT_FALSE(back->Loaded());
    EXPECT_EQ(back->HitTest(0, 0), nullptr) << "unloaded elements hit nothing";
}

TEST(SceneElements, CutoutsShowTheirPictureThroughTheMaskDisplaced) {
    PackedArchive packed({PictureEntry("back", "fon0", Drawn({"rgbw"}), {}, PackMethod::Stored),
                          CutoutEntry("hole", "back", Drawn({".ww."}), {}, PackMethod::Lzss)});
    auto* hole = dynamic_cast<SceneCutout*>(packed.elements->Get("hole"));
    hole->Load();
    ASSERT_TRUE(hole->Loaded());
    // For a cut-out SetPosition moves where the masked part appears, and its x stays 0. Mask
    // columns 1 and 2 still pick green and blue from the picture, but these are drawn at x 2 and
    // 3. Hit tests follow the displaced mask, so x 1 meets the clear column 0.
    hole->SetPosition(1, 0);
    EXPECT_EQ(hole->x, 0) << "the element offset is not used";
    Image canvas = Canvas(4, 1);
    hole->Draw(canvas);
    EXPECT_EQ(Pixels(canvas), (std::vector<std::uint16_t>{0, 0, kGreen565, kBlue565}));
    EXPECT_EQ(hole->HitTest(2, 0), hole);
    EXPECT_EQ(hole->HitTest(1, 0), nullptr);
    // The picture is the shared element "back", so unloading the cut-out also unloads it for
    // anyone else who got it by name.
    hole->Unload();
    EXPECT_FALSE(packed.elements->Get("back")->Loaded()) << "the cut-out unloads its picture";
}

TEST(SceneElements, EntriesTooShortForWhatTheyAnnounceStayUnloaded) {
    IndexedImage four;
    four.width = 2;
    four.height = 2;
    four.indices = {1, 1, 1, 1};
    std::vector<std::uint8_t> shortPicture = PictureBytes("gla0", {}, four);
    // Leaves the entry one byte short of its 2 x 2 picture.
    shortPicture.pop_back();
    std::vector<std::uint8_t> negative = PictureBytes("fon0", {}, four);
    // Four 0xFF bytes from offset 24 read as -1 when taken as a signed 32-bit number.
    negative[8 + 16] = 0xFF, negative[8 + 17] = 0xFF, negative[8 + 18] = 0xFF, negative[8 + 19] = 0xFF;
    PackEntry manyFrames = StripAnimation("many", 2);
    manyFrames.data[8] = 3;  // a third frame record that is not there
    PackEntry badFrame = StripAnimation("badframe", 1);
    badFrame.attached[0].data.resize(100);  // a frame without its palette and pixels
    // Nine pixels at one bit each need at least two bytes a row. The picture "pic" is itself nine
    // wide and whole, so the mask is what keeps "narrow" from loading.
    std::vector<std::uint8_t> cutout = CutoutEntry("narrow", "pic", Solid(9, 1, kWhite), {}, PackMethod::Stored).data;
    cutout[32] = 1;  // one mask byte for nine pixels a row
    // The last two cut-outs are well formed but have no usable picture: "orphan" names an entry
    // that does not exist, and "itself" names itself, so loading it must end and not go round for
    // ever.
    PackedArchive packed({PackEntry("short", EntryTag("gla0"), shortPicture),
                          PackEntry("negative", EntryTag("fon0"), negative), manyFrames, badFrame,
                          PackEntry("narrow", EntryTag("bitm"), cutout),
                          PictureEntry("pic", "fon0", Solid(9, 1, kRed), {}, PackMethod::Stored),
                          CutoutEntry("orphan", "nosuch", Solid(1, 1, kWhite), {}, PackMethod::Stored),
                          CutoutEntry("itself", "itself", Solid(1, 1, kWhite), {}, PackMethod::Stored)});
    Image canvas = Canvas(2, 2);
    for (const char* name : {"short", "negative", "many", "badframe", "narrow", "orphan", "itself"}) {
        SceneElement* element = packed.elements->Get(name);
        // The element is still created, because the factory goes by the entry's type. A broken
        // entry shows up only at Load, after which Draw and HitTest must do nothing.
        ASSERT_NE(element, nullptr) << name;
        element->Load();
        EXPECT_FALSE(element->Loaded()) << name;
        element->Draw(canvas);
        EXPECT_EQ(element->HitTest(0, 0), nullptr) << name;
    }
    EXPECT_EQ(Pixels(canvas), std::vector<std::uint16_t>(4, 0)) << "nothing drawn";
}
