// The hosts' pieces: the script checker, the command line, the key table, the
// frame pacer and JSON strings.

#include <gtest/gtest.h>

#include <optional>

#include "platform/host/frame_pacer.h"
#include "platform/host/headless/headless.h"
#include "platform/host/headless/script.h"
#include "platform/host/options.h"
#include "platform/host/window_keys.h"
#include "platform/winbase.h"
#include "tests/support/text_source.h"

namespace {

// Every command of text, or false at its first fault; as a pipe gives it,
// a few bytes at a time, too, which must come to the same.
bool Parse(const std::string& text, std::vector<ScriptCommand>* commands, std::string* error) {
    std::vector<ScriptCommand> pieced;
    std::string piecedError;
    // Next gets a pointer to a freshly added element on each call, and the pointer is used only
    // during that call, so later growth of the vector does no harm. The call that returns false,
    // at the end or at a fault, has already added one element too many.
    for (ScriptReader reader(PiecesOf(text, 3));
         reader.Next(&pieced.emplace_back(), &piecedError);) {}
    ScriptReader reader(PiecesOf(text, SIZE_MAX));
    // One command object is reused for the whole run, while the pieced run starts each command
    // fresh. The comparison below can therefore also catch a field that Next leaves standing from
    // the previous command. Commands are appended, so the caller must pass an empty list and an
    // empty error.
    for (ScriptCommand command; reader.Next(&command, error);) commands->push_back(command);
    // Drops the element added for the call that returned false. There is always one, even for
    // empty text, because emplace_back runs before Next can fail.
    pieced.pop_back();
    EXPECT_EQ(pieced, *commands);
    EXPECT_EQ(piecedError, *error);
    // Next returns false both at the end of the text and at a fault, so only the message tells the
    // two apart.
    return error->empty();
}

TEST(Script, ReadsEveryCommandWithItsArguments) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        Parse("# a comment\n\ntap 10 -20\nkey LEFT\nkey b\nkey shift+B\nkey RETURN\n"
              "menu 32782\nanswer no\nsize 320 188\nshot out.png 12\n  dump  \nclose\nrotate\n",
              &commands, &error))
        << error;
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(commands[0].Op, ScriptOp::Tap);
    EXPECT_EQ(commands[0].Line, 3);
    EXPECT_EQ(commands[0].Y, -20);
    EXPECT_EQ(commands[1].Key, VK_LEFT);
    EXPECT_EQ(commands[1].Char, 0);
    // Key holds the capital letter's code whatever the case in the script, and Char keeps the
    // case: b gives 'B' and 'b', shift+B gives 'B' as the character.
    EXPECT_EQ(commands[2].Key, UINT{'B'});
    EXPECT_EQ(commands[2].Char, 'b');
    EXPECT_EQ(commands[3].Char, 'B');
    EXPECT_EQ(commands[4].Key, VK_RETURN);
    // A menu command carries its id in X, the same field that holds a tap's or a size's first
    // number.
    EXPECT_EQ(commands[5].X, 32782);
    EXPECT_EQ(commands[6].Answer, IDNO);
    EXPECT_EQ(commands[7].X, 320);
    EXPECT_EQ(commands[8].File, "out.png");
    EXPECT_EQ(commands[8].Frame, 12);
    EXPECT_EQ(commands[9].Op, ScriptOp::Dump);
    EXPECT_EQ(commands[10].Line, 13);
    EXPECT_EQ(commands[11].Op, ScriptOp::Rotate);
}

TEST(Script, NamesTheLineOfTheFirstFault) {
    const std::pair<std::string, std::string> cases[] = {
        {"dump\njump 1 2\n", "script line 2: unknown command 'jump'"},
        {"tap 1\n", "script line 1: 'tap' takes 2 arguments"},
        {"dump\n\ntap 1 2x\n", "script line 3: bad coordinates '1 2x'"},
        {"move 1 99999\n", "script line 1: bad coordinates '1 99999'"},
        {"size 0 10\n", "script line 1: bad size '0 10' (1 to 2560 each)"},
        {"size 2561 10\n", "script line 1: bad size '2561 10' (1 to 2560 each)"},
        {"key F1\n", "script line 1: unknown key 'F1'"},
        {"key shift+\n", "script line 1: unknown key 'shift+'"},
        {"menu -1\n", "script line 1: bad menu id '-1'"},
        {"answer maybe\n", "script line 1: bad answer 'maybe' (ok, yes or no)"},
        {"close now\n", "script line 1: 'close' takes 0 arguments"},
        {"rotate 90\n", "script line 1: 'rotate' takes 0 arguments"},
        {"shot\n", "script line 1: 'shot' takes 1 or 2 arguments"},
        {"shot a.png -1\n", "script line 1: bad frame count '-1'"},
        // A byte-order mark is skipped; CR, LF and CR LF each end a line.
        {"\xEF\xBB\xBF"
         "dump\rdump\r\n\njump\n",
         "script line 4: unknown command 'jump'"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "dump\n",
         "script line 1: unknown command '\\xef\\xbb\\xbf"
         "dump'"},
        // Bytes that are not printable show escaped.
        {"key \x1b[2J\xff\n", "script line 1: unknown key '\\x1b[2J\\xff'"},
        {"dump\n" + std::string(65537, '#') + "\n", "script line 2: longer than 64 KiB"},
    };
    for (const auto& [text, message] : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(Parse(text, &commands, &error)) << text;
        EXPECT_EQ(error, message);
    }
}

int Argc(const std::vector<const char*>& argv) { return static_cast<int>(argv.size()); }

ParseOutcome ParseArgs(std::vector<const char*> argv, HostOptions* options, std::string* error) {
    // The parser expects the program's name first, as main receives it. The vector was passed by
    // value, so the insertion does not touch the caller's table. No null pointer follows the last
    // entry, so parsing has to go by the count.
    argv.insert(argv.begin(), "zolt");
    return ParseHostOptions(Argc(argv), const_cast<char**>(argv.data()), options, error);
}

TEST(Options, ScreenFlagsPickTheEmulatedScreen) {
    // --landscape swaps the sides of whichever size is in force, and --vga after --qvga brings
    // back 480 x 640.
    const struct {
        std::vector<const char*> Args;
        int Width, Height;
    } cases[] = {{{}, 480, 640},
                 {{"--qvga"}, 240, 320},
                 {{"--qvga", "--landscape"}, 320, 240},
                 {{"--landscape"}, 640, 480},
                 {{"--qvga", "--vga"}, 480, 640}};
    for (const auto& c : cases) {
        // Fresh options for each case, so that a flag from one row cannot carry over into the
        // next.
        HostOptions options;
        std::string error;
        ASSERT_EQ(ParseArgs(c.Args, &options, &error), ParseOutcome::Run) << error;
        EXPECT_EQ(options.ScreenWidth(), c.Width);
        EXPECT_EQ(options.ScreenHeight(), c.Height);
    }
}

// A room where the 480 x 640 screen does not fit at zoom 1 starts it turned,
// else on the small screen; a screen the player chose stays.
TEST(Options, TheStartingScreenFitsTheRoomUnlessThePlayerChoseIt) {
    // In 1024 x 560 the upright 640 rows are too many, but turned to 640 x 480 the screen fits. In
    // 620 x 560 it fits neither way, since 640 exceeds both sides. The --landscape row fits
    // neither way as well, yet keeps its size because it was asked for.
    const struct {
        std::vector<const char*> Args;
        int RoomWidth, RoomHeight;
        ScreenSize Screen;
    } cases[] = {
        {{}, 1366, 700, {480, 640}},
        {{}, 1024, 560, {640, 480}},  // a 1024 x 600 display less its bars
        {{}, 620, 560, {240, 320}},   // too narrow to turn
        {{}, 200, 200, {240, 320}},   // nothing fits
        {{"--vga"}, 1024, 560, {480, 640}},
        {{"--landscape"}, 620, 400, {640, 480}},
        {{"--qvga"}, 1920, 1080, {240, 320}},
    };
    for (const auto& c : cases) {
        HostOptions options;
        std::string error;
        ASSERT_EQ(ParseArgs(c.Args, &options, &error), ParseOutcome::Run) << error;
        EXPECT_EQ(StartingScreen(options, c.RoomWidth, c.RoomHeight), c.Screen)
            << c.Args.size() << " options in " << c.RoomWidth << " x " << c.RoomHeight;
    }
}

TEST(Options, ValuesHelpVersionAndFaults) {
    HostOptions options;
    std::string error;
    EXPECT_EQ(ParseArgs({"--headless", "--store", "s.reg", "--script", "a.txt", "--zoom", "3"},
                        &options, &error),
              ParseOutcome::Run);
    // These checks come before the next call because the calls below parse into the same options
    // object.
    EXPECT_TRUE(options.Headless);
    EXPECT_EQ(options.StorePath, "s.reg");
    EXPECT_EQ(options.ScriptPath, "a.txt");
    EXPECT_EQ(options.Zoom, 3);
    EXPECT_EQ(ParseArgs({"--zoom", "3", "--help"}, &options, &error), ParseOutcome::Help);
    EXPECT_EQ(ParseArgs({"--version"}, &options, &error), ParseOutcome::Version);
    EXPECT_EQ(ParseArgs({"--zoom", "0"}, &options, &error), ParseOutcome::Error);
    EXPECT_EQ(error, "zoom '0' is not a whole number from 1 to 16");
    // A value can be lacking in two ways, with the option as the last argument or followed by an
    // empty string, and both give the same message.
    EXPECT_EQ(ParseArgs({"--store"}, &options, &error), ParseOutcome::Error);
    EXPECT_EQ(error, "option '--store' needs a value");
    EXPECT_EQ(ParseArgs({"--headless", "--store", ""}, &options, &error), ParseOutcome::Error);
    EXPECT_EQ(error, "option '--store' needs a value");
    EXPECT_EQ(ParseArgs({"--headless", "--script", ""}, &options, &error), ParseOutcome::Error);
    EXPECT_EQ(ParseArgs({"--frobnicate"}, &options, &error), ParseOutcome::Error);
    EXPECT_EQ(error, "unknown option '--frobnicate'");
}

TEST(Options, ProgramsAddTheirOwnOptions) {
    // Static, so the handler can use it without a capture and it still exists for as long as the
    // option stays registered.
    static std::string seen;
    AddProgramOption("--levels", "FILE", "play the levels of FILE", [](const char* value) {
        seen = value;
        // The handler's result decides the outcome: false makes the parser report a bad value,
        // naming the option and the value.
        return seen != "bad";
    });
    HostOptions options;
    std::string error;
    EXPECT_EQ(ParseArgs({"--levels", "pack.txt"}, &options, &error), ParseOutcome::Run);
    EXPECT_EQ(seen, "pack.txt");
    EXPECT_EQ(ParseArgs({"--levels", "bad"}, &options, &error), ParseOutcome::Error);
    EXPECT_EQ(error, "bad value for '--levels': bad");
    EXPECT_NE(UsageText().find("  --levels FILE      play the levels of FILE\n"),
              std::string::npos);
    // The list of program options outlives the test, so it is emptied here to keep --levels out of
    // later parses and usage texts. This removes every added option, not just this one.
    ProgramOptions().clear();
}

TEST(Options, UsageNamesTheProgramAsItSaysItIs) {
    // The program's details are shared by the whole process, so they are saved here and put back
    // at the end. The check between is an EXPECT, which lets the test go on to the restoring line
    // even when it fails.
    ProgramInfo saved = Program();
    SetProgramInfo({"demo", "Demo", "2.0", "Demo, a program of the tests."});
    std::string head = "Usage: demo [OPTION]...\nDemo, a program of the tests.\n\n  --vga ";
    EXPECT_EQ(UsageText().substr(0, head.size()), head);
    SetProgramInfo(saved);
}

TEST(WindowKeys, EachHostFindsAKeyByItsOwnName) {
    const struct {
        KeyNames Names;
        const char* Name;
        UINT Key;
    } cases[] = {
        {KeyNames::Page, "ArrowLeft", VK_LEFT},
        {KeyNames::Desktop, "Left", VK_LEFT},
        {KeyNames::Page, "NumpadEnter", VK_RETURN},
        {KeyNames::Desktop, "Keypad Enter", VK_RETURN},
        {KeyNames::Page, "ContextMenu", KEY_MENU},
        {KeyNames::Desktop, "Menu", KEY_MENU},
        {KeyNames::Page, "Q", UINT{'Q'}},
        {KeyNames::Desktop, "Z", UINT{'Z'}},
        // Another host's name, a letter's place, a small letter, keys of no row.
        {KeyNames::Page, "Left", 0},
        {KeyNames::Page, "KeyQ", 0},
        {KeyNames::Desktop, "q", 0},
        {KeyNames::Desktop, "F1", 0},
        {KeyNames::Page, "", 0},
    };
    // Zero means that no key has this name. The next test shows that key 0 finds no row either, so
    // an unknown name leads to no action.
    for (const auto& c : cases) EXPECT_EQ(KeyNamed(c.Names, c.Name), c.Key) << c.Name;
}

TEST(WindowKeys, CtrlTakesOnlyItsOwnRowsAndShiftAloneFallsBack) {
    // Shift+N has the same result as N alone, but Ctrl+N finds nothing, since Ctrl must have a row
    // of its own. Ctrl+Z has one and is sent as 'u'. An As of 0 means the row names no substitute
    // character.
    const struct {
        UINT Key;
        unsigned Modifiers;
        std::optional<KeyDoes> Does;
        char As = 0;
    } cases[] = {
        {'N', NO_MODIFIER, KeyDoes::Press},
        {'N', MOD_SHIFT, KeyDoes::Press},
        {'N', MOD_CTRL, std::nullopt},
        {'N', MOD_CTRL | MOD_SHIFT, std::nullopt},
        {VK_LEFT, MOD_SHIFT, KeyDoes::Press},
        {VK_LEFT, MOD_CTRL, std::nullopt},
        {KEY_F9, NO_MODIFIER, KeyDoes::Rotate},
        {KEY_F10, MOD_SHIFT, KeyDoes::Menu},
        {KEY_MENU, NO_MODIFIER, KeyDoes::Menu},
        {'1', NO_MODIFIER, std::nullopt},
        {0, NO_MODIFIER, std::nullopt},
        // Undo and redo as the windowed hosts' keys: the device's U and Y.
        {'Z', NO_MODIFIER, KeyDoes::Press},
        {'Z', MOD_CTRL, KeyDoes::Press, 'u'},
        {'Z', MOD_CTRL | MOD_SHIFT, KeyDoes::Press, 'y'},
        {'Y', MOD_CTRL, KeyDoes::Press, 'y'},
        {'Y', MOD_CTRL | MOD_SHIFT, KeyDoes::Press, 'y'},
    };
    for (const auto& c : cases) {
        const WindowKey* row = FindWindowKey(c.Key, c.Modifiers);
        // FindWindowKey returns null when no row matches, so the row is read only after that
        // check, and null is compared as an empty optional.
        EXPECT_EQ(row == nullptr ? std::nullopt : std::optional(row->Does), c.Does)
            << c.Key << " with " << c.Modifiers;
        EXPECT_EQ(row == nullptr ? 0 : row->As, c.As) << c.Key << " with " << c.Modifiers;
    }
}

TEST(WindowKeys, AHeldKeyRepeatsButTheMenuAndATurnComeOnceAPress) {
    // The last field marks a repeat from a key held down: F9 is refused with it and accepted
    // without it.
    EXPECT_TRUE(QueueWindowKey({'A', NO_MODIFIER, false, true}));
    EXPECT_TRUE(QueueWindowKey({VK_DOWN, NO_MODIFIER, false, true}));
    EXPECT_FALSE(QueueWindowKey({KEY_F10, NO_MODIFIER, false, true}));
    EXPECT_FALSE(QueueWindowKey({KEY_F9, NO_MODIFIER, false, true}));
    EXPECT_TRUE(QueueWindowKey({KEY_F9, NO_MODIFIER, false, false}));
    // Refused although it is a first press, because Ctrl+A matches no row.
    EXPECT_FALSE(QueueWindowKey({'A', MOD_CTRL, false, false}));
    // The accepted keys went into state that outlives this test, so it is cleared for the tests
    // that follow.
    ResetWindowSystem();
}

TEST(FramePacer, SpacesPresentsOnePeriodApartAndRestartsAfterIdle) {
    int64_t now = 0;
    std::vector<int64_t> sleeps;
    FramePacer pacer(
        100, [&] { return now; },
        [&](int64_t ns) {
            sleeps.push_back(ns);
            // Sleeping must move the clock on, as a real sleep would, or the later waits would be
            // reckoned from the wrong time.
            now += ns;
        });
    pacer.WaitForSlot();  // first present: at once
    now += 30;
    pacer.WaitForSlot();  // 70 early
    now += 120;           // a slow frame: no wait, no catching up later
    // The time is 100 + 120 = 220, past the slot at 200, so there is no sleep and the spacing
    // starts again from 220.
    pacer.WaitForSlot();
    now += 10;
    // At 230 the next slot is 320, hence the sleep of 90. Had the pacer kept to the old grid, the
    // slot would be 300 and the sleep 70.
    pacer.WaitForSlot();
    EXPECT_EQ(sleeps, (std::vector<int64_t>{70, 90}));
}

TEST(Json, EscapesQuotesBackslashesAndControls) {
    EXPECT_EQ(JsonString("a \"b\" \\ c\nd\te"), "\"a \\\"b\\\" \\\\ c\\nd\\u0009e\"");
    // Bytes of a UTF-8 character pass through unchanged. Where char is signed they are negative,
    // so a plain test for values below 0x20 would wrongly take them for controls.
    EXPECT_EQ(JsonString("Zolt \xc2\xa9"), "\"Zolt \xc2\xa9\"");
}

}  // namespace
