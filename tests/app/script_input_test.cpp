// The scripted run's input and output under hostile conditions: scripts that
// are no files, too large or endless, and output that cannot be written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>

#include "scenario.h"

namespace {

// Each row: how the script reaches the program, and the one line it is
// refused with (exit 2, nothing run).
TEST(ScriptInput, ScriptsThatAreNoFileOrTooLargeAreRefusedBeforeAnythingRuns) {
    struct Case {
        // Called before the run, so a row can write its script into the sandbox or change the
        // options; the arguments it returns are appended to the common ones.
        std::function<std::vector<std::string>(const Sandbox&, RunOptions*)> Args;
        // Matched as a substring of the error output, so rows whose script lies in the temporary
        // folder leave out the path before the closing quote.
        std::string Message;
    } cases[] = {
        {[](const Sandbox& box, RunOptions*) {
             return std::vector<std::string>{"--script", box.Dir};
         },
         "': Is a directory"},
        {[](const Sandbox&, RunOptions*) {
             return std::vector<std::string>{"--script", "/dev/zero"};
         },
         "cannot read script '/dev/zero': not a regular file or a pipe"},
        {[](const Sandbox&, RunOptions* options) {
             // With no --script argument, the script comes from standard input.
             options->Stdin = "/dev/zero";  // endless standard input
             return std::vector<std::string>{};
         },
         "script larger than 16 MiB"},
        {[](const Sandbox& box, RunOptions*) {
             // 16 << 20 is 16,777,216 newlines; the five bytes of "dump\n" take the file just past
             // the limit.
             box.Write("big.txt", std::string(16 << 20, '\n') + "dump\n");
             return std::vector<std::string>{"--script", box.Path("big.txt")};
         },
         "': larger than 16 MiB"},
        {[](const Sandbox& box, RunOptions*) {
             box.Write("long.txt", "dump\ntap 1 " + std::string(70000, '1') + "\n");
             return std::vector<std::string>{"--script", box.Path("long.txt")};
         },
         "script line 2: longer than 64 KiB"},
        {[](const Sandbox& box, RunOptions*) {
             box.Write("size.txt", "size 32767 32767\n");
             return std::vector<std::string>{"--script", box.Path("size.txt")};
         },
         "script line 1: bad size '32767 32767' (1 to 2560 each)"},
    };
    for (const Case& c : cases) {
        Sandbox box;
        RunOptions options;
        std::vector<std::string> args = {"--headless", "--store", box.Path("store.reg")};
        std::vector<std::string> more = c.Args(box, &options);
        args.insert(args.end(), more.begin(), more.end());
        Outcome run = box.Exec(args, options);
        EXPECT_EQ(run.Exit, 2) << c.Message;
        EXPECT_TRUE(run.Events.empty()) << run.Stdout;
        EXPECT_NE(run.Stderr.find(c.Message), std::string::npos) << run.Stderr;
        EXPECT_EQ(std::count(run.Stderr.begin(), run.Stderr.end(), '\n'), 1) << run.Stderr;
        EXPECT_FALSE(std::filesystem::exists(box.Path("store.reg")));
    }
}

// The pipe is read to its end and checked before anything runs, then the
// run reads what it kept of it: a fault on its last line stops it first.
TEST(ScriptInput, ANamedPipeIsReadAsItsWriterWritesItAndCheckedWhole) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF"
         "dump\rkey SPACE\r\ndump\n",
         ""},
        {"dump\nkey SPACE\njump\n", "zolt: script line 3: unknown command 'jump'\n"},
    };
    for (const auto& [script, fault] : cases) {
        Sandbox box;
        ASSERT_EQ(mkfifo(box.Path("pipe").c_str(), 0600), 0);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            int fd = open(box.Path("pipe").c_str(), O_WRONLY);
            _exit(fd >= 0 && write(fd, script.data(), script.size()) == ssize_t(script.size()) ? 0
                                                                                               : 1);
        }
        RunOptions options;
        options.NoTwin = "the pipe has one writer, for this run";
        Outcome run =
            box.Exec({"--headless", "--store", box.Path("store.reg"), "--script", box.Path("pipe")},
                     options);
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_EQ(run.Stderr, fault);
        if (!fault.empty()) {
            EXPECT_EQ(run.Exit, 2);
            EXPECT_TRUE(run.Events.empty()) << run.Stdout;
            continue;
        }
        ASSERT_EQ(run.Exit, 0) << run.Stderr;
        auto states = run.All("state");
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[1].Int("started"), 1);
    }
}

// The run reads the script file again as it goes: a file that no longer
// holds what was checked (here a shot written over it) ends the run there.
TEST(ScriptInput, AScriptFileChangedWhileItRunsEndsTheRunThere) {
    Sandbox box;
    std::string padding;
    while (padding.size() < (200 << 10)) padding += "# " + std::string(98, '-') + "\n";
    box.Write("script.txt", "dump\nshot " + box.Path("script.txt") + "\n" + padding + "dump\n");
    Outcome run = box.Exec(
        {"--headless", "--store", box.Path("store.reg"), "--script", box.Path("script.txt")});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.All("state").size(), 1u);
    EXPECT_NE(run.Stderr.find("it changed after it was checked\n"), std::string::npos)
        << run.Stderr;
    EXPECT_EQ(StoredValue(box.Path("store.reg")), 0) << "not saved";
}

// Output that cannot be written ends the run through the close path: the
// game saves, the exit status says the run failed, and a line says why.
TEST(ScriptInput, OutputThatCannotBeWrittenClosesTheGameAndFails) {
    std::string dumps;
    for (int i = 0; i < 2000; ++i) dumps += "dump\n";
    struct Case {
        const char* Name;
        std::string Script;
        RunOptions Options;
    } cases[] = {
        {"a reader that has gone", dumps, {.StdoutReaderGone = true}},
        {"a full device", dumps, {.Stdout = "/dev/full"}},
        {"a full device, at the last write", "dump\n", {.Stdout = "/dev/full"}},
    };
    for (const Case& c : cases) {
        Sandbox box;
        Outcome run = box.Play(c.Script, {}, c.Options);
        EXPECT_EQ(run.Exit, 1) << c.Name;
        // Comparing the whole text also proves that the failure is reported once, however many
        // dumps were left.
        EXPECT_EQ(run.Stderr, "zolt: the output cannot be written; the run is closed\n") << c.Name;
        // A store without the value would give -1, so 0 means that the starting progress was
        // really written.
        EXPECT_EQ(StoredValue(box.Path("store.reg")), 0) << c.Name << ": not saved";
    }
}

}  // namespace
