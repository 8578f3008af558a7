// Packs made a slice at a time, as the game makes them: the same levels as
// zolt-solve --pack, in slices that stay small.

#include <gtest/gtest.h>

#include "solver/design.h"

namespace {

// The first eight levels of zolt-solve --pack 7. When the designer makes
// other levels for a seed, PACK_EDITION grows (so that a player's progress
// in a pack is not read against other levels) and these are renewed.
const char* const PACK_7[] = {
    "9/1#######1/1#######1/1##1####1/1######a1/1##1###2/1#######1/1#a##a#a1/9",
    "9/1#######1/1#######1/1##6/1#g#####1/6##1/1#######1/1##g###g1/9",
    "9/1#######1/1#######1/1###a###1/1###faf#1/3#1f1#1/3#3#1/3#3#1/9",
    "9/1f######1/1h######1/4####1/1c######1/2#f####1/2#c####1/2ch#h##1/9",
    "9/1#h#####1/4####1/1#######1/1#######1/1####hc#1/1h##1ca#1/3h3a1/9",
    "9/1b######1/1g######1/1b##bg##1/2#3#g1/2#3#2/2g3#2/2b3#2/9",
    "9/1######b1/1a###4/3###3/1###b###1/1###a###1/1###1a#a1/1#a#1b#b1/9",
    "9/1#######1/1##f####1/5#g#1/1#####f#1/1##f#4/1##g#f#g1/9/9",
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

}  // namespace
