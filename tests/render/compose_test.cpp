// Whole frames composed from the fixture pictures, checked region by region.

#include "render/compose.h"

#include <vector>

#include "engine/gamestate.h"
#include "render/assets.h"
#include "tests/render/fixture_art.h"
#include "tests/render/render_test.h"

namespace {

constexpr uint32_t BLACK = 0;

class ComposeTest : public RenderTest {
protected:
    static uint32_t Colour(int lowId) { return FixtureColour(Id(lowId)); }
    static int PictureWidth() { return Game.HiRes ? 480 : 240; }
    static int PictureHeight() { return Game.HiRes ? 320 : 160; }

    // A board with one block of colour 1 at (4, 4) standing on a floor of
    // interior walls along row 5.
    static void FloorBoard() {
        ClearBoard();
        for (int col = 1; col < 8; ++col) CellAt(col, 5) = CELL_WALL;
        CellAt(4, 4) = 1;
        Game.BlockCount = 1;
    }

    // Move mode on the block at (4, 4), as activating it leaves the state: the
    // focus on the block and the aim at offset.
    static void SelectBlock(int offset) {
        Game.FocusCol = Game.SelectedCol = 4;
        Game.FocusRow = Game.SelectedRow = 4;
        Game.MoveMode = true;
        Game.MoveOffset = offset;
    }

    // The four corner brackets of the focus frame around cell (col, row), and
    // its transparent inside showing what was drawn beneath.
    ::testing::AssertionResult FocusFrameAround(int col, int row, uint32_t inside) const {
        int side = Game.FocusFrameSide;
        int bracket = FixtureBracketSide(side);
        int x = CellX(col) - Game.FocusFrameInset;
        int y = CellY(row) - Game.FocusFrameInset;
        for (int dx : {0, side - bracket}) {
            for (int dy : {0, side - bracket}) {
                auto corner = RegionIs(x + dx, y + dy, bracket, bracket, FIXTURE_BRACKET);
                if (!corner) return corner;
            }
        }
        return RegionIs(x + bracket, y + bracket, side - 2 * bracket, side - 2 * bracket, inside);
    }

    // The cell less the margin a focus frame on a neighbour may cover.
    ::testing::AssertionResult CellInteriorIs(int col, int row, uint32_t colour) const {
        int inset = Game.FocusFrameInset;
        return RegionIs(CellX(col) + inset, CellY(row) + inset, Tile() - 2 * inset,
                        Tile() - 2 * inset, colour);
    }

    bool FocusFrameAnywhere() const {
        for (int y = 0; y < Game.BackBufferSide; ++y) {
            for (int x = 0; x < Game.BackBufferSide; ++x) {
                if (Pixel(x, y) == FIXTURE_BRACKET) return true;
            }
        }
        return false;
    }
};

TEST_P(ComposeTest, TitleFrameShowsOnlyTheTopOfTheTitlePicture) {
    Game.GameStarted = 0;
    FloorBoard();
    Game.FocusCol = 3;
    Game.FocusRow = 6;
    Game.MoveOffset = 5;
    Game.SlideRightRunning = true;
    ComposeFrame();

    int x = Game.PictureOriginX, y = Game.BoardOriginY;
    EXPECT_TRUE(RegionIs(x, y, PictureWidth(), PictureHeight(), Colour(ID_TITLE)));
    int side = Game.BackBufferSide;
    EXPECT_TRUE(RegionIs(0, 0, side, y, BLACK));
    EXPECT_TRUE(RegionIs(0, y + PictureHeight(), side, side - y - PictureHeight(), BLACK));
    EXPECT_TRUE(RegionIs(x + PictureWidth(), y, side - x - PictureWidth(), PictureHeight(), BLACK));
    EXPECT_EQ(Game.FocusCol, 3);
    EXPECT_EQ(Game.FocusRow, 6);
    EXPECT_EQ(Game.MoveOffset, 5);
    EXPECT_TRUE(Game.SlideRightRunning);
    EXPECT_EQ(Game.AnimOffset, 0);
}

TEST_P(ComposeTest, BoardCellsComeFromTheirOwnPictures) {
    ClearBoard();
    CellAt(4, 4) = CELL_WALL;
    CellAt(3, 3) = 5;
    CellAt(6, 2) = 8;
    Game.BlockCount = 2;
    Game.Cursor = Game.BlockCount + 1;  // focus on the restart button, clear of these cells
    ComposeFrame();

    EXPECT_TRUE(CellIs(1, 1, Colour(ID_ALT_TILE_0)));  // row + column even: grey
    EXPECT_TRUE(CellIs(1, 2, Colour(ID_TILE_0)));      // odd: white
    EXPECT_TRUE(CellIs(7, 7, Colour(ID_ALT_TILE_0)));
    EXPECT_TRUE(CellIs(4, 4, Colour(ID_ALT_TILE_0 + CELL_WALL)));  // interior wall
    EXPECT_TRUE(CellIs(0, 4, Colour(ID_TILE_0 + CELL_WALL)));      // border walls
    EXPECT_TRUE(CellIs(4, 8, Colour(ID_TILE_0 + CELL_WALL)));
    EXPECT_TRUE(CellIs(0, 0, Colour(ID_TILE_0 + CELL_WALL)));
    EXPECT_TRUE(CellIs(3, 3, Colour(ID_TILE_0 + 5)));
    EXPECT_TRUE(CellIs(6, 2, Colour(ID_TILE_0 + 8)));
}

TEST_P(ComposeTest, CheckerboardIsFixedToTheGrid) {
    Game.Board.fill(CELL_EMPTY);
    Game.Cursor = 5;  // the help button of an empty board
    ComposeFrame();
    EXPECT_TRUE(CellIs(0, 0, Colour(ID_ALT_TILE_0)));
    EXPECT_TRUE(CellIs(8, 0, Colour(ID_ALT_TILE_0)));
    EXPECT_TRUE(CellIs(1, 0, Colour(ID_TILE_0)));
    EXPECT_TRUE(CellIs(0, 1, Colour(ID_TILE_0)));
    EXPECT_TRUE(CellIs(8, 8, Colour(ID_ALT_TILE_0)));
}

// The dark board turns each empty cell's tone dark, the two tones still apart,
// and leaves blocks and walls as they are.
TEST_P(ComposeTest, DarkBoardDarkensOnlyTheEmptyCells) {
    FloorBoard();
    Game.Cursor = Game.BlockCount + 1;  // focus on the restart button, clear of these cells
    ComposeFrame({.DarkBoard = true});
    auto dark = [](uint32_t light) {
        uint32_t out = 0;
        for (int c = 0; c < 3; ++c) {
            uint32_t base = (0x1a1d24u >> (8 * c)) & 0xff;
            out |= (base + (255 - ((light >> (8 * c)) & 0xff)) * 4 / 5) << (8 * c);
        }
        return out;
    };
    EXPECT_TRUE(CellIs(1, 1, dark(Colour(ID_ALT_TILE_0))));
    EXPECT_TRUE(CellIs(1, 2, dark(Colour(ID_TILE_0))));
    EXPECT_NE(dark(Colour(ID_ALT_TILE_0)), dark(Colour(ID_TILE_0)));
    EXPECT_TRUE(CellIs(4, 4, Colour(ID_TILE_0 + 1)));
    EXPECT_TRUE(CellIs(3, 5, Colour(ID_ALT_TILE_0 + CELL_WALL)));
    EXPECT_TRUE(CellIs(0, 4, Colour(ID_TILE_0 + CELL_WALL)));
    ComposeFrame();
    EXPECT_TRUE(CellIs(1, 1, Colour(ID_ALT_TILE_0)));
    // A window showing the frame before takes the new look whole.
    RECT damage = FrameDamage(PlanFrame(), PlanFrame({.DarkBoard = true}));
    EXPECT_EQ((std::vector<LONG>{damage.left, damage.top, damage.right, damage.bottom}),
              (std::vector<LONG>{0, 0, Game.BackBufferSide, Game.BackBufferSide}));
}

TEST_P(ComposeTest, ToolRowShowsFiveButtonsOverTheBackground) {
    FloorBoard();
    ComposeFrame();
    EXPECT_TRUE(CellIs(0, 9, Colour(ID_RESTART_ICON)));
    EXPECT_TRUE(CellIs(1, 9, Colour(ID_UNDO_ICON)));
    EXPECT_TRUE(CellIs(2, 9, Colour(ID_PREV_ICON)));
    EXPECT_TRUE(CellIs(3, 9, Colour(ID_NEXT_ICON)));
    EXPECT_TRUE(CellIs(4, 9, Colour(ID_BACKGROUND)));
    EXPECT_TRUE(CellIs(5, 9, Colour(ID_HELP_ICON)));
    EXPECT_TRUE(CellIs(6, 9, Colour(ID_BACKGROUND)));
    // Left and right of the playfield the background shows; beyond it, black.
    EXPECT_TRUE(RegionIs(Game.PictureOriginX, CellY(0), CellX(0) - Game.PictureOriginX, Tile(),
                         Colour(ID_BACKGROUND)));
    EXPECT_EQ(Pixel(Game.PictureOriginX + PictureWidth(), CellY(0)), BLACK);
    EXPECT_EQ(Pixel(0, CellY(0) - 1), BLACK);
}

TEST_P(ComposeTest, FocusedToolButtonShowsItsLabelAtTheLeftEdge) {
    const struct {
        int Button, Column, LabelId, IconId;
    } cases[] = {{1, 0, ID_RESTART_LABEL, ID_RESTART_ICON},
                 {2, 1, ID_UNDO_LABEL, ID_UNDO_ICON},
                 {3, 2, ID_PREV_LABEL, ID_PREV_ICON},
                 {4, 3, ID_NEXT_LABEL, ID_NEXT_ICON},
                 {5, 5, ID_HELP_LABEL, ID_HELP_ICON}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        FloorBoard();
        Game.Cursor = Game.BlockCount + c.Button;
        ComposeFrame();
        EXPECT_TRUE(RegionIs(0, CellY(7), Game.LabelWidth, Game.LabelHeight, Colour(c.LabelId)));
        EXPECT_EQ(Game.FocusCol, c.Column);
        EXPECT_EQ(Game.FocusRow, 9);
        EXPECT_TRUE(FocusFrameAround(c.Column, 9, Colour(c.IconId)));
    }
}

TEST_P(ComposeTest, FocusOnABlockDrawsNoLabel) {
    FloorBoard();
    Game.Cursor = 1;
    ComposeFrame();
    EXPECT_EQ(Game.FocusCol, 4);
    EXPECT_EQ(Game.FocusRow, 4);
    int x = Game.PictureOriginX;
    EXPECT_TRUE(
        RegionIs(x, CellY(7), Game.LabelWidth - x, Game.LabelHeight, Colour(ID_BACKGROUND)));
    EXPECT_TRUE(FocusFrameAround(4, 4, Colour(ID_TILE_0 + 1)));
}

TEST_P(ComposeTest, FocusFrameInsideIsTransparent) {
    FloorBoard();
    Game.Cursor = 1;
    ComposeFrame();
    int inset = Game.FocusFrameInset;
    int bracket = FixtureBracketSide(Game.FocusFrameSide);
    // The frame overhangs the cell: its brackets cover the neighbours' edges,
    // while the neighbours show through between them.
    EXPECT_EQ(Pixel(CellX(4) - inset, CellY(4) - inset), FIXTURE_BRACKET);
    EXPECT_EQ(Pixel(CellX(5) + inset - 1, CellY(5) + inset - 1), FIXTURE_BRACKET);
    EXPECT_EQ(Pixel(CellX(4) - inset + bracket, CellY(4) - 1), Colour(ID_TILE_0));
    EXPECT_EQ(Pixel(CellX(4) - 1, CellY(4) - inset + bracket), Colour(ID_TILE_0));
    EXPECT_EQ(Pixel(CellX(4) - inset - 1, CellY(4) - inset), Colour(ID_ALT_TILE_0));
}

TEST_P(ComposeTest, LevelNumberDigits) {
    // The last case is a stored progress of the largest index: its number has no int32.
    const struct {
        int64_t Number;
        int Tens, Units;
    } cases[] = {{7, 0, 7}, {10, 1, 0}, {64, 6, 4}, {int64_t{INT32_MAX} + 1, 4, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        FloorBoard();
        Game.CurrentLevel = static_cast<int32_t>(c.Number - 1);
        ComposeFrame();
        EXPECT_TRUE(CellIs(8, 9, Colour(ID_DIGIT_0 + c.Units)));
        EXPECT_TRUE(RegionIs(CellX(7), CellY(9), 2, Tile(), Colour(ID_BACKGROUND)));
        uint32_t tens = c.Tens ? Colour(ID_DIGIT_0 + c.Tens) : Colour(ID_BACKGROUND);
        EXPECT_TRUE(RegionIs(CellX(7) + 2, CellY(9), Tile() - 2, Tile(), tens));
    }
}

TEST_P(ComposeTest, MoveModeHighlightsTheBlockAndMarksItsWalk) {
    FloorBoard();
    SelectBlock(4);  // (8, 4) is a wall: the walk stops after three columns
    ComposeFrame();
    EXPECT_EQ(Game.MoveOffset, 3);
    EXPECT_EQ(Game.FocusCol, 7);
    EXPECT_TRUE(CellIs(4, 4, Colour(ID_ALT_TILE_0 + 1)));
    EXPECT_TRUE(CellIs(5, 4, Colour(ID_RIGHT_MARKER)));
    EXPECT_TRUE(CellInteriorIs(6, 4, Colour(ID_RIGHT_MARKER)));
    EXPECT_TRUE(FocusFrameAround(7, 4, Colour(ID_RIGHT_MARKER)));

    Game.MoveOffset = -1;
    ComposeFrame();
    EXPECT_TRUE(FocusFrameAround(3, 4, Colour(ID_LEFT_MARKER)));
    EXPECT_TRUE(CellIs(5, 4, Colour(ID_TILE_0)));
    EXPECT_EQ(Game.FocusCol, 3);
}

TEST_P(ComposeTest, MoveModeWithoutAWalkAddsOnlyTheHighlight) {
    for (int offset : {0, -1}) {
        SCOPED_TRACE(offset);
        FloorBoard();
        CellAt(3, 4) = CELL_WALL;  // walled in on the left
        SelectBlock(offset);
        ComposeFrame();
        EXPECT_EQ(Game.MoveOffset, 0);
        EXPECT_EQ(Game.FocusCol, 4);
        EXPECT_TRUE(FocusFrameAround(4, 4, Colour(ID_ALT_TILE_0 + 1)));
        EXPECT_TRUE(CellInteriorIs(5, 4, Colour(ID_TILE_0)));
        EXPECT_TRUE(CellInteriorIs(3, 4, Colour(ID_ALT_TILE_0 + CELL_WALL)));
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, ComposeTest, ::testing::Values(LOW_RES_MODE, HIGH_RES_MODE),
                         ModeName);

}  // namespace
