/*
 * Checks how long each kind of animated step lasts and that a whole move ends the same with or
 * without frames. PlayFrame is installed as the redraw hook and plays the part of the screen:
 * while a step runs, each redraw notes the current offset, advances it and at the end lowers the
 * running flag, which lets the step finish. Frames and Offsets are shared by all tests here, so
 * the fixture clears them before each one.
 */
#include <gtest/gtest.h>

#include "engine/gamestate.h"
#include "engine/levels.h"
#include "engine/moves.h"
#include "engine/redraw.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Plays the animation as the frame composition does, one step per frame.
int Frames = 0;
std::vector<int32_t> Offsets;  // AnimOffset as each frame draws it

void PlayFrame() {
    ++Frames;
    bool* moving = Game.FallRunning         ? &Game.FallRunning
                   : Game.SlideRightRunning ? &Game.SlideRightRunning
                   : Game.SlideLeftRunning  ? &Game.SlideLeftRunning
                                            : nullptr;
    if (moving) {
        Offsets.push_back(Game.AnimOffset);
        Game.AnimOffset += Game.AnimStep;
        // Draws first and advances afterwards, so the value that ends the step is never drawn:
        // with a step of 4 the frames show 0, 4, 8, 12 and the offset rests at 16.
        if (Game.AnimOffset >= Game.TileSize) *moving = false;
    } else if (Game.EraseRunning) {
        Offsets.push_back(Game.AnimOffset);
        Game.AnimOffset -= Game.AnimStep / 2;
        // An erasure counts down by half a step and still draws offset 0, since only a negative
        // value ends it: 8, 6, 4, 2, 0, then -2.
        if (Game.AnimOffset < 0) Game.EraseRunning = false;
    }
}

class AnimationTest : public EngineTest {
protected:
    AnimationTest() {
        Frames = 0;
        Offsets.clear();
        // Replaces the hook that the base constructor has just installed, so RedrawCount stays at
        // 0 in these tests.
        SetRedrawHook(PlayFrame);
    }
    static void UseHighResolution() {
        // With these values a slide draws 0 and 20 and ends at 40, past the tile size.
        Game.TileSize = 32;
        Game.AnimStep = 20;
    }
};

struct FrameCase {
    bool HighResolution;
    const char* Keyword;
    int Col, Row;
    std::vector<int32_t> Offsets;
    int32_t FinalOffset;
};

class FrameCountTest : public AnimationTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameCountTest, EachStepTakesItsFrames) {
    const FrameCase& c = GetParam();
    if (c.HighResolution) UseHighResolution();
    // The block at (2,1) has empty cells to its left, to its right and below, so one board serves
    // all four keywords.
    SetBoard("9/1#a#");
    MoveStep(c.Col, c.Row, c.Keyword);
    EXPECT_EQ(Offsets, c.Offsets);
    EXPECT_EQ(Frames, static_cast<int>(c.Offsets.size()));
    EXPECT_EQ(Game.AnimOffset, c.FinalOffset);
    EXPECT_FALSE(Game.FallRunning || Game.SlideRightRunning || Game.SlideLeftRunning ||
                 Game.EraseRunning);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameCountTest,
                         ::testing::Values(FrameCase{false, "Right", 2, 1, {0, 4, 8, 12}, 16},
                                           FrameCase{false, "Left", 2, 1, {0, 4, 8, 12}, 16},
                                           FrameCase{false, "Down", 2, 1, {0, 4, 8, 12}, 16},
                                           FrameCase{false, "Erase", 2, 1, {8, 6, 4, 2, 0}, -2},
                                           FrameCase{true, "Right", 2, 1, {0, 20}, 40},
                                           FrameCase{true, "Down", 2, 1, {0, 20}, 40},
                                           FrameCase{true, "Erase", 2, 1, {16, 6}, -4}));

// A whole move ends the same with frames played and with the headless Redraw.
struct Outcome {
    Board Cells;
    int32_t BlockCount, Cursor;
    bool Solved;
};

Outcome PlayLevelOneMove() {
    Game = GameState{};
    LoadLevel(1);
    Outcome outcome{};
    // (6,7) one left, then (7,5) slides left until it drops onto it: both vanish.
    SlideBlock(6, 7, STEP_LEFT, 1);
    outcome.Solved = SlideBlock(7, 5, STEP_LEFT, 3);
    outcome.Cells = Game.Board;
    outcome.BlockCount = Game.BlockCount;
    outcome.Cursor = Game.Cursor;
    return outcome;
}

TEST_F(AnimationTest, HeadlessRedrawEndsMovesExactlyAsFramesDo) {
    Outcome animated = PlayLevelOneMove();
    // One slide step alone takes four frames, so this shows that the hook really played the move
    // before its result is compared.
    EXPECT_GT(Frames, 8);
    SetRedrawHook(nullptr);
    Outcome headless = PlayLevelOneMove();
    EXPECT_EQ(headless.Cells, animated.Cells);
    EXPECT_EQ(headless.BlockCount, animated.BlockCount);
    EXPECT_EQ(headless.Cursor, animated.Cursor);
    EXPECT_EQ(headless.Solved, animated.Solved);
}

TEST_F(AnimationTest, RedrawWithoutAnimationLeavesTheRecord) {
    SetRedrawHook(nullptr);
    Game.AnimCol = 3;
    Game.AnimOffset = 12;
    // No running flag is set, so the headless Redraw has nothing to finish and must not touch the
    // animation record.
    Redraw();
    EXPECT_EQ(Game.AnimCol, 3);
    EXPECT_EQ(Game.AnimOffset, 12);
}

}  // namespace
