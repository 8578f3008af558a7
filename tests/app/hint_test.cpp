// H: the first move of a shortest solution, aimed as the player would aim
// it, or a message when the board cannot be cleared.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gamestate.h"
#include "engine/level_format.h"
#include "engine/levels.h"
#include "scenario.h"
#include "solver/solver.h"

namespace {

const char* const NO_SOLUTION = "No solution from here. Undo or restart the level.";

// One run from the first level to the last by hints alone: H, then the
// action button, over and over. Each level is cleared in exactly its fewest
// moves, which the dump shows beside the line's moves, and each best is
// stored as that.
TEST(Hints, ClearEveryLevelInItsFewestMoves) {
    Sandbox box;
    std::string script = "key SPACE\n";
    for (int level = 0; level < LEVEL_COUNT; ++level)
        for (int move = 0; move < BuiltinFewestMoves[level]; ++move)
            script += "key H\nkey SPACE\ndump\n";
    Outcome run = box.Play(script);
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    auto states = run.All("state");
    auto state = states.begin();
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        for (int move = 1; move <= BuiltinFewestMoves[level]; ++move, ++state) {
            ASSERT_NE(state, states.end());
            bool cleared = move == BuiltinFewestMoves[level];
            int shown = cleared ? std::min(level + 1, LEVEL_COUNT - 1) : level;
            ASSERT_EQ(state->Int("level"), shown) << "level " << level + 1 << ", move " << move;
            EXPECT_EQ(state->Int("moves"), cleared ? 0 : move);
            EXPECT_EQ(state->Int("fewest"), BuiltinFewestMoves[shown]);
            EXPECT_EQ(state->Int("move_mode"), 0);
        }
    }
    EXPECT_EQ(state, states.end());
    std::vector<int> fewest(BuiltinFewestMoves, BuiltinFewestMoves + LEVEL_COUNT);
    EXPECT_EQ(StoredBytes(box.Path("store.reg"), "Best"), fewest);
    // Only the game's own notices: the first level's two and the last level's.
    EXPECT_EQ(run.Captions(), (std::vector<std::string>{"Zolt", "Zolt", "Zolt"}));
    EXPECT_EQ(run.All("msgbox")[1].Str("text"), LEVEL_ONE_DONE);
}

int ShownOffset(const BlockMove& move) { return move.Right ? move.Columns : -move.Columns; }

TEST(Hints, AimTheBlockAsThePlayerWouldAndLeaveTheMoveToThem) {
    const BlockMove hint = SolveBoard(BuiltinBoard(1)).Moves.front();
    Sandbox box;
    box.Write("store.reg", StoreText(1));
    // From the title, again in move mode, and with another block selected
    // (a tap on the hinted block lets it go; the cursor steps to the next).
    Outcome run =
        box.Play("key H\nkey SPACE\ndump\nkey shift+H\ndump\n" + At("tap", hint.Col, hint.Row) +
                 "key RIGHT\nkey SPACE\ndump\nkey H\ndump\nkey RETURN\ndump\n");
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 5u);
    for (int i : {0, 1, 3}) {
        EXPECT_EQ(states[i].Int("move_mode"), 1) << i;
        EXPECT_EQ(states[i].Raw("selected"),
                  "[" + std::to_string(hint.Col) + "," + std::to_string(hint.Row) + "]");
        EXPECT_EQ(states[i].Int("offset"), ShownOffset(hint));
        EXPECT_EQ(states[i].Raw("focus"), "[" + std::to_string(hint.Col + ShownOffset(hint)) + "," +
                                              std::to_string(hint.Row) + "]");
        EXPECT_EQ(states[i].Str("board"), LevelBoard(1));
        EXPECT_EQ(states[i].Int("undo_depth"), 0);
    }
    EXPECT_EQ(states[2].Int("move_mode"), 1);
    EXPECT_NE(states[2].Raw("selected"), states[0].Raw("selected"));
    EXPECT_EQ(states[4].Int("move_mode"), 0);
    EXPECT_EQ(states[4].Int("moves"), 1);
    Board after = ReplayMoves(BuiltinBoard(1), {hint});
    std::string cells;
    for (int32_t cell : after) cells += static_cast<char>('0' + cell);
    EXPECT_EQ(states[4].Str("board"), cells);
    EXPECT_TRUE(run.All("msgbox").empty());
}

// A pack's first level that one wrong move leaves unwinnable, though every
// colour keeps two blocks: the b at (5,2) slid left drops into the shaft.
const char* const TRAP = "9/1####a##1/1####ba#1/1####cbc1/1#2#4/1#2#4/1#2#4/1#2#4/9";

TEST(Hints, UndoneIntoABoardThatCannotBeClearedSaySo) {
    Sandbox box;
    box.Write("pack.txt", PackStartingWith(TRAP));
    Outcome run = box.Play("key SPACE\n" + At("down", 5, 2) + At("move", 4, 2) + At("up", 4, 2) +
                               At("down", 5, 3) + At("move", 4, 3) + At("up", 4, 3) +
                               "key U\ndump\nkey H\ndump\nkey H\n",
                           {"--levels", box.Path("pack.txt")});
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Int("undo_depth"), 1);
    for (const char* field : {"board", "move_mode", "cursor", "focus", "undo_depth"})
        EXPECT_EQ(states[1].Raw(field), states[0].Raw(field)) << field;
    auto boxes = run.All("msgbox");
    ASSERT_EQ(boxes.size(), 3u);  // the first level's hint, then one for each H
    EXPECT_EQ(boxes[0].Str("text"), FIRST_HINT);
    for (const Event& shown : {boxes[1], boxes[2]}) {
        EXPECT_EQ(shown.Str("text"), NO_SOLUTION);
        EXPECT_EQ(shown.Str("caption"), "Zolt");
        EXPECT_EQ(shown.Str("owner"), "game");
        EXPECT_EQ(shown.Int("style"), 0);
    }
}

// The level 43 of the built-in table when this was written: its hint needs
// two slices of the search, so one frame is shown between them.
const char* const DEEP = "9/1#######1/1####d##1/1###bc##1/1###d1d#1/1###c1c#1/1ceb3d1/2be3b1/9";

TEST(Hints, ALongSearchShowsAFrameAfterEachSliceAndGivesTheSameHint) {
    Board board{};
    ReadLevelString(DEEP, &board);
    SolveResult whole = SolveBoard(board);
    ASSERT_GT(whole.StatesExplored, GAME_SEARCH_SLICE);
    ASSERT_LE(whole.StatesExplored, 2 * GAME_SEARCH_SLICE);
    Sandbox box;
    box.Write("pack.txt", PackStartingWith(DEEP));
    Outcome run =
        box.Play("key SPACE\ndump\nkey H\ndump\nkey H\ndump\n", {"--levels", box.Path("pack.txt")});
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 3u) << run.Stderr;
    EXPECT_EQ(states[1].Int("frames") - states[0].Int("frames"), 2);
    EXPECT_EQ(states[2].Int("frames") - states[1].Int("frames"), 1);  // known: no search
    EXPECT_EQ(states[1].Int("offset"), ShownOffset(whole.Moves.front()));
    EXPECT_EQ(states[2].Raw("selected"), states[1].Raw("selected"));
    EXPECT_EQ(states[2].Int("offset"), states[1].Int("offset"));
}

// Thirty blocks of four colours in the open room: more boards than the
// game searches, so neither a hint nor the fewest moves is known.
const char* const DENSE =
    "9/1#######1/1##b#c##1/1##d#a##1/1#ca#bcd1/1dacbada1/1acbcdab1/1cadbacd1/9";

TEST(Hints, OnABoardTooLargeToDecideSaySoPlainly) {
    Sandbox box;
    box.Write("pack.txt", PackStartingWith(DENSE));
    Outcome run = box.Play("key H\ndump\n", {"--levels", box.Path("pack.txt")});
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    EXPECT_EQ(run.Last("state").Int("fewest"), 0);
    EXPECT_EQ(run.Last("state").Int("move_mode"), 0);
    EXPECT_EQ(run.Last("msgbox").Str("text"),
              "No hint: the search gave up before it could tell whether this board can be "
              "solved.");
}

}  // namespace
