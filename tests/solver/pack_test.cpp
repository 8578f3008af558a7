// Packs made a slice at a time, as the game makes them: the same levels as
// zolt-solve --pack, and slices that stay small.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "solver/design.h"
#include "solver/shapes.h"

namespace {

// The first twelve levels of zolt-solve --pack 7. When the designer makes
// other levels for a seed, PACK_EDITION grows (so that a player's progress
// in a pack is not read against other levels) and these are renewed.
const char* const PACK_7[] = {
    "9/9/9/3###3/3#5/1##c##3/5#3/3c####1/9",
    "9/9/2######1/2e#####1/4#4/2######1/2e##e##1/9/9",
    "9/1#######1/1#######1/1#######1/1#g##g##1/9/1####c#c1/2#6/9",
    "9/1#7/1##6/1f#1#4/1g#1#4/1egeaf#2/4da#2/6#d1/9",
    "9/1#######1/1#######1/1####1#2/1####4/1##h#4/1e#eh###1/1h#he#he1/9",
    "9/1#######1/1#######1/1#######1/1#######1/2#####f1/2fd#d#2/4f1f2/9",
    "9/9/1c##c#3/2#6/1c##a#3/2#6/1#a#a4/9/9",
    "9/1#######1/1#######1/1c#####e1/1f#cf##b1/2f2##2/6e2/6b2/9",
    "9/1#######1/1######d1/1#####df1/1#####3/1##e##3/1b#b#4/2bef4/9",
    "9/1##h#h##1/6##1/1###1b#b1/1##1ag3/1###ea1#1/1##2g1#1/1#e#e1##1/9",
    "9/1##b####1/2#1####1/4####1/1#######1/1###g###1/1###eb#g1/3e2g2/9",
    "9/3#5/3#5/3#3#1/3#2##1/1#1#1#fa1/4b#eb1/2#1fea2/9",
};
constexpr int PACK_7_EDITION = 1;

TEST(PackDesigner, MakesThePacksLevelsOneSliceAtATime) {
    ASSERT_EQ(PACK_EDITION, PACK_7_EDITION) << "renew PACK_7 from zolt-solve --pack 7";
    PackDesigner designer(7);
    constexpr int64_t SLICE = 4096;
    size_t made = 0;
    while (made < std::size(PACK_7)) {
        int64_t before = designer.BoardsListed();
        ASSERT_FALSE(designer.Step(SLICE)) << designer.Error();
        // A slice ends at its first new level, or once it has listed its
        // boards; one candidate may take it past by one analysis.
        EXPECT_LE(designer.BoardsListed() - before, SLICE + DESIGN_BOARD_LIMIT);
        ASSERT_LE(designer.Levels().size(), made + 1);
        if (designer.Levels().size() > made) {
            EXPECT_EQ(designer.Levels()[made], PACK_7[made]) << "level " << made + 1;
            ++made;
        } else {
            EXPECT_GE(designer.BoardsListed() - before, SLICE);
        }
    }
}

// The draws are the ones GCC 12's std::shuffle makes over the same engine,
// which made the built-in levels and the packs so far.
TEST(Dice, ShufflesAsTheLevelsWereMade) {
#if defined(__GLIBCXX__) && _GLIBCXX_RELEASE == 12
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        for (int size = 0; size <= 41; ++size) {
            std::vector<int> ours(size), library(size);
            for (int i = 0; i < size; ++i) ours[i] = library[i] = i;
            Dice dice(seed);
            std::mt19937 engine(seed);
            dice.Shuffle(&ours);
            std::shuffle(library.begin(), library.end(), engine);
            ASSERT_EQ(ours, library) << "seed " << seed << ", " << size << " items";
            // Both have drawn the same numbers, so they go on alike.
            EXPECT_EQ(dice.Below(1000), int(engine() % 1000));
        }
    }
#else
    GTEST_SKIP() << "the draws are held to GCC 12's library";
#endif
}

}  // namespace
