// The random generator must give the same sequence as the one every cut relies on.
#include <gtest/gtest.h>

#include "core/Random.h"

using namespace tolvi;

TEST(Random, FirstValuesForKnownSeeds) {
    Random random;
    random.Seed(0);
    // state 0 -> 2531011 -> 505908858 -> ...: the classic sequence of this generator.
    EXPECT_EQ(random.Next(), 38);
    EXPECT_EQ(random.Next(), 7719);
    EXPECT_EQ(random.Next(), 21238);
    random.Seed(1);
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
    EXPECT_EQ(random.Next(), 6334);
}

TEST(Random, StaysInRangeAndWrapsTheState) {
    Random random;
    random.Seed(0xFFFFFFFFu);
    for (int i = 0; i < 100000; ++i) {
        const int r = random.Next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}
