// The step animations, frame by frame, in both modes.

#include <vector>

#include "engine/gamestate.h"
#include "render/animation.h"
#include "render/assets.h"
#include "render/compose.h"
#include "tests/render/fixture_art.h"
#include "tests/render/render_test.h"

namespace {

constexpr uint32_t WHITE = 0x00FFFFFF;
constexpr int COLOUR = 3;

class AnimationTest : public RenderTest {
protected:
    static uint32_t Colour(int lowId) { return FixtureColour(Id(lowId)); }

    // Block of colour COLOUR moving from (4, 4) in the middle of an empty board,
    // as MoveStep leaves it: the cell already empty.
    static void StartMove(bool* flag) {
        ClearBoard();
        CellAt(2, 2) = 1;  // a block elsewhere, for the cursor to rest on
        Game.BlockCount = 1;
        Game.AnimCol = 4;
        Game.AnimRow = 4;
        Game.AnimColour = COLOUR;
        Game.AnimOffset = 0;
        *flag = true;
    }

    static std::vector<int> ExpectedOffsets() {
        return Game.HiRes ? std::vector<int>{0, 20} : std::vector<int>{0, 4, 8, 12};
    }

    bool BracketVisible() const {
        for (int y = 0; y < Game.BackBufferSide; ++y) {
            for (int x = 0; x < Game.BackBufferSide; ++x) {
                if (Pixel(x, y) == FIXTURE_BRACKET) return true;
            }
        }
        return false;
    }
};

TEST_P(AnimationTest, SlidesAndFallsMoveTheBlockByAnimStepPerFrame) {
    const struct {
        const char* Kind;
        bool GameState::*Flag;
        int Dx, Dy;
    } kinds[] = {{"fall", &GameState::FallRunning, 0, 1},
                 {"right", &GameState::SlideRightRunning, 1, 0},
                 {"left", &GameState::SlideLeftRunning, -1, 0}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Kind);
        StartMove(&(Game.*k.Flag));
        std::vector<int> offsets = ExpectedOffsets();
        for (size_t frame = 0; frame < offsets.size(); ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_TRUE(Game.*k.Flag);
            ComposeFrame();
            int x = CellX(4) + k.Dx * offsets[frame], y = CellY(4) + k.Dy * offsets[frame];
            EXPECT_TRUE(RegionIs(x, y, Tile(), Tile(), Colour(ID_TILE_0 + COLOUR)));
            if (offsets[frame] > 0) {
                // The part of the cell the block has left shows the empty cell.
                int backX = k.Dx < 0 ? CellX(5) - 1 : CellX(4);
                int backY = k.Dy < 0 ? CellY(5) - 1 : CellY(4);
                EXPECT_EQ(Pixel(backX, backY), Colour(ID_ALT_TILE_0));
            }
            EXPECT_FALSE(BracketVisible());
        }
        EXPECT_FALSE(Game.*k.Flag);
        EXPECT_EQ(Game.AnimOffset, Game.HiRes ? 40 : 16);
    }
}

TEST_P(AnimationTest, ErasureGrowsAWhiteBoxFromTheCentre) {
    ClearBoard();
    CellAt(4, 4) = COLOUR;  // the block stays on the board while it vanishes
    Game.BlockCount = 1;
    Game.AnimCol = 4;
    Game.AnimRow = 4;
    Game.AnimOffset = Tile() / 2;
    Game.EraseRunning = true;
    std::vector<int> sides =
        Game.HiRes ? std::vector<int>{0, 20} : std::vector<int>{0, 4, 8, 12, 16};
    for (int side : sides) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(Game.EraseRunning);
        ComposeFrame();
        // The box of that side, grown by the 2-pixel pen by one pixel all round.
        int left = CellX(4) + (Tile() - side) / 2 - 1;
        int top = CellY(4) + (Tile() - side) / 2 - 1;
        EXPECT_TRUE(RegionIs(left, top, side + 2, side + 2, WHITE));
        if (side + 2 < Tile()) {
            EXPECT_EQ(Pixel(left - 1, top + 1), Colour(ID_TILE_0 + COLOUR));
            EXPECT_EQ(Pixel(left + side + 2, top + 1), Colour(ID_TILE_0 + COLOUR));
            EXPECT_EQ(Pixel(left + 1, top + side + 2), Colour(ID_TILE_0 + COLOUR));
        }
        EXPECT_FALSE(BracketVisible());
    }
    EXPECT_FALSE(Game.EraseRunning);
    EXPECT_EQ(Game.AnimOffset, Game.HiRes ? -4 : -2);
}

TEST_P(AnimationTest, MoveModeDecorationsWaitForTheAnimation) {
    StartMove(&Game.SlideRightRunning);
    CellAt(3, 4) = COLOUR;  // the selected block, about to be slid
    for (int col = 1; col < 8; ++col) CellAt(col, 5) = CELL_WALL;
    Game.BlockCount = 2;
    Game.MoveMode = true;
    Game.SelectedCol = 3;
    Game.SelectedRow = 4;
    Game.MoveOffset = 3;
    ComposeFrame();
    EXPECT_TRUE(CellIs(3, 4, Colour(ID_TILE_0 + COLOUR)));  // no highlight
    EXPECT_TRUE(CellIs(6, 4, Colour(ID_ALT_TILE_0)));       // no marker
    EXPECT_EQ(Game.MoveOffset, 3);                          // the walk did not run
    EXPECT_FALSE(BracketVisible());
}

TEST_P(AnimationTest, ToolLabelStaysDuringAnAnimation) {
    StartMove(&Game.FallRunning);
    Game.Cursor = Game.BlockCount + 5;
    ComposeFrame();
    EXPECT_TRUE(RegionIs(0, CellY(7), Game.LabelWidth, Game.LabelHeight, Colour(ID_HELP_LABEL)));
    EXPECT_FALSE(BracketVisible());
}

TEST_P(AnimationTest, IdleFrameLeavesTheRecordAlone) {
    ClearBoard();
    Game.AnimCol = 2;
    Game.AnimRow = 3;
    Game.AnimColour = 4;
    Game.AnimOffset = 7;
    ComposeFrame();
    EXPECT_FALSE(AnimationRunning());
    EXPECT_EQ(Game.AnimCol, 2);
    EXPECT_EQ(Game.AnimRow, 3);
    EXPECT_EQ(Game.AnimColour, 4);
    EXPECT_EQ(Game.AnimOffset, 7);
}

TEST_P(AnimationTest, SkippedStepsEndTheAnimationWithoutDrawing) {
    StartMove(&Game.SlideLeftRunning);
    ComposeFrame();
    long long steps = AnimationStepsTaken();
    int frames = 1;
    while (AnimationRunning()) {
        AnimationStep();
        ++frames;
    }
    EXPECT_EQ(frames, Game.HiRes ? 2 : 4);
    EXPECT_EQ(AnimationStepsTaken(), steps + frames - 1);
    // The back buffer still holds the first frame: the block in its own cell.
    EXPECT_TRUE(CellIs(4, 4, Colour(ID_TILE_0 + COLOUR)));
}

INSTANTIATE_TEST_SUITE_P(BothModes, AnimationTest, ::testing::Values(LOW_RES_MODE, HIGH_RES_MODE),
                         ModeName);

}  // namespace
