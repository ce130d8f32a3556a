// A frame's lower layers drawn in stripes on several cores: every row drawn once per frame, frame after
// frame and after the helpers have gone to sleep, and the same pixels as one pass over the whole field.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/Random.h"
#include "core/Stripes.h"
#include "display/Layers.h"
#include "piece_fixture.h"
#include "puzzle/ShapeCutter.h"

using namespace tolvi;

namespace {

// The generator the cuts draw from, seeded by each test.
Random generator;

TEST(DrawInStripes, EveryRowOnceWhateverTheHeight) {
    StripeWorkers workers;
    for (const int height : {0, 1, 2, 7, 8, 9, 1080}) {
        std::vector<std::atomic<int>> drawn(static_cast<std::size_t>(height));
        DrawInStripes(&workers, height, [&](int rowFrom, int rowTo) {
            ASSERT_LE(0, rowFrom);
            ASSERT_LE(rowFrom, rowTo);
            ASSERT_LE(rowTo, height);
            for (int y = rowFrom; y < rowTo; ++y)
                drawn[static_cast<std::size_t>(y)].fetch_add(1);
        });
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(drawn[static_cast<std::size_t>(y)].load(), 1) << "row " << y << " of " << height;
    }
}

TEST(DrawInStripes, SharesALargeFrameAmongCoresAndKeepsGoingFrameAfterFrame) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    StripeWorkers workers;
    for (int frame = 0; frame < 300; ++frame) {
        std::atomic<int> rows{0};
        DrawInStripes(&workers, 1080, [&](int rowFrom, int rowTo) {
            rows.fetch_add(rowTo - rowFrom);
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        ASSERT_EQ(rows.load(), 1080) << "frame " << frame;
        // Now and then a pause long enough for the helpers to sleep: they must wake for the next frame.
        if (frame % 50 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(StripeCount(), 1);
    ASSERT_LE(StripeCount(), MaxStripes);
    EXPECT_EQ(threads.size(), static_cast<std::size_t>(StripeCount()));
}

// A dealt 12 x 9 puzzle with some groups joined and a gap in the order: drawn in stripes over a ground
// of row-coloured lines, it is the same pixels as the ground laid whole and the groups drawn bottom up.
TEST(DrawLayers, SamePixelsAsOnePassOverTheWholeField) {
    constexpr int FieldW = 420, FieldH = 333, PictureW = 300, PictureH = 240, Cols = 12, Rows = 9, N = Cols * Rows;
    TestImage picture(PictureW, PictureH, 0, 0);
    for (int y = 0; y < PictureH; ++y)
        for (int x = 0; x < PictureW; ++x)
            picture.Set(x, y, static_cast<std::uint16_t>(x * 131 + y * 977));
    ShapeCutter cutter;
    generator.Seed(11);
    std::vector<std::unique_ptr<Piece>> owned = cutter.CutShapes(generator, 100, 100, Cols, Rows);
    ASSERT_TRUE(cutter.MakeMasks(PictureW, PictureH, N, owned));
    // Groups of three neighbours in a row, dealt turned and overlapping across the field's edges.
    std::vector<const Piece*> groups;
    for (int i = 0; i + 2 < N; i += 3) {
        Piece* head = owned[static_cast<std::size_t>(i)].get();
        head->next = std::move(owned[static_cast<std::size_t>(i) + 1]);
        head->next->next = std::move(owned[static_cast<std::size_t>(i) + 2]);
        head->groupSize = 3;
        const int turns = (i / 3) % 4;
        for (int t = 0; t < turns; ++t)
            head->Rotate();
        head->MoveBy((i * 37) % FieldW - 30 - head->record->x, (i * 53) % FieldH - 25 - head->record->y);
        groups.push_back(head);
    }
    groups.insert(groups.begin() + 5, nullptr);
    StripeWorkers workers;
    auto ground = [](Image& image, const Rect& area) {
        const Rect inside = Intersection(area, WholeOf(image.width, image.height));
        for (int y = inside.y0; y < inside.y1; ++y)
            for (int x = inside.x0; x < inside.x1; ++x)
                image.Row16(y)[x] = static_cast<std::uint16_t>(0x8000 + y);
    };

    TestImage expected(FieldW, FieldH, 5, 1);
    ground(expected.image, Everywhere);
    for (std::size_t i = groups.size(); i-- > 0;)
        if (groups[i])
            groups[i]->Draw(&expected.image, &picture.image);

    // The whole field in stripes, and clips that cut groups, reach past the field's edges or are a
    // column wide: inside the clip the pixels of one pass, outside it what was there before.
    const Rect clips[] = {Everywhere,        {37, 20, 211, 140},   {-10, 300, 500, 340},
                          {0, 0, 9, FieldH}, {200, 100, 201, 101}, {50, 50, 50, 90}};
    for (const Rect& clip : clips) {
        SCOPED_TRACE(testing::Message() << clip.x0 << "," << clip.y0 << " " << clip.x1 << "," << clip.y1);
        TestImage striped(FieldW, FieldH, 5, 1);
        DrawLayers(
            &striped.image, &picture.image, groups.data(), static_cast<int>(groups.size()), clip,
            [&](const Rect& area) { ground(striped.image, area); }, &workers);
        const Rect inside = Intersection(clip, WholeOf(FieldW, FieldH));
        int wrong = 0;
        for (int y = 0; y < FieldH; ++y)
            for (int x = 0; x < FieldW + 5; ++x) {
                const bool drawn = x >= inside.x0 && x < inside.x1 && y >= inside.y0 && y < inside.y1;
                const std::uint16_t want = drawn ? expected.At(x, y) : 1;  // the fill TestImage starts with
                if (striped.At(x, y) != want && wrong++ == 0)
                    ADD_FAILURE() << "first difference at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
