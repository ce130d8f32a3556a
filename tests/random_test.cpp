// The program's random generator must give the same sequence as the one every cut relies on.
#include <gtest/gtest.h>

#include "core/Random.h"

using namespace tolvi;

TEST(Random, FirstValuesForKnownSeeds) {
    SeedRandom(0);
    // state 0 -> 2531011 -> 505908858 -> ...: the classic sequence of this generator.
    EXPECT_EQ(Random(), 38);
    EXPECT_EQ(Random(), 7719);
    EXPECT_EQ(Random(), 21238);
    SeedRandom(1);
    EXPECT_EQ(Random(), 41);
    EXPECT_EQ(Random(), 18467);
    EXPECT_EQ(Random(), 6334);
}

TEST(Random, StaysInRangeAndWrapsTheState) {
    SeedRandom(0xFFFFFFFFu);
    for (int i = 0; i < 100000; ++i) {
        const int r = Random();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}
