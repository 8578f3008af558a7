// Text from outside: its lines whatever their ends, and messages that show
// no raw byte a terminal could take for a command or hide.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/text_file.h"
#include "tests/support/text_source.h"

namespace {

TEST(TextFile, LinesEndAtCrLfOrCrLfAndAByteOrderMarkIsSkipped) {
    const std::pair<std::string, std::vector<std::string_view>> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\rc\n\rd", {"a", "b", "c", "", "d"}},
        {"\r\n\r\n", {"", ""}},
        {"\xEF\xBB\xBF"
         "a\n",
         {"a"}},
        {"a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}},  // only at the very start
        {std::string("a\0b\n", 4), {std::string_view("a\0b", 3)}},
    };
    for (const auto& [text, lines] : cases) {
        TextLines reader(text);
        std::vector<std::string_view> read;
        for (std::string_view line; reader.Next(&line);) read.push_back(line);
        EXPECT_EQ(read, lines) << text;
        EXPECT_EQ(reader.Number(), lines.size());
        // The same text as a pipe gives it, in pieces that may split a CR LF
        // or the byte-order mark.
        for (size_t piece : {1, 2, 3}) {
            TextLines pieces(PiecesOf(text, piece), SIZE_MAX);
            std::vector<std::string> kept;
            for (std::string_view line; pieces.Next(&line);) kept.emplace_back(line);
            EXPECT_EQ(kept, std::vector<std::string>(lines.begin(), lines.end())) << text;
        }
    }
}

TEST(TextFile, LinesReadInPiecesAreKeptUpToALengthAndCountWhole) {
    TextLines reader(PiecesOf("\xEF\xBB\xBF"
                              "abcdefg\nxy\r\n0123456789",
                              4),
                     5);
    std::vector<std::pair<std::string, size_t>> read;
    for (std::string_view line; reader.Next(&line);) read.emplace_back(line, reader.Length());
    EXPECT_EQ(read, (std::vector<std::pair<std::string, size_t>>{
                        {"abcde", 7}, {"xy", 2}, {"01234", 10}}));
}

// A regular file and a pipe holding text, by path; the pipe's writer is done.
struct FileAndPipe {
    FileAndPipe(const std::string& name, const std::string& text) {
        File = testing::TempDir() + name;
        std::ofstream(File, std::ios::binary) << text;
        int ends[2];
        if (pipe(ends) != 0 || write(ends[1], text.data(), text.size()) != ssize_t(text.size()))
            ADD_FAILURE() << "no pipe";
        close(ends[1]);
        Reader = ends[0];
        Pipe = "/proc/self/fd/" + std::to_string(Reader);
    }
    ~FileAndPipe() { close(Reader); }
    std::string File, Pipe;
    int Reader = -1;
};

// A text read twice gives the same bytes both times: a regular file from
// where its reading began, a pipe from the copy its first reading kept.
TEST(TextFile, ATextReadTwiceGivesTheSameBytesFromAFileOrAPipe) {
    auto readAll = [](TextReplay& replay) {
        std::string text;
        char buffer[3];
        for (long long got; (got = replay.Read(buffer, sizeof buffer)) > 0;)
            text.append(buffer, got);
        return text;
    };
    FileAndPipe sources("text_replay.txt", "one:\ntwo\n");
    // Standard input, the file from its fifth byte on.
    int savedInput = dup(0);
    int file = open(sources.File.c_str(), O_RDONLY);
    ASSERT_EQ(lseek(file, 5, SEEK_SET), 5);
    dup2(file, 0);
    for (const std::string& source : {sources.File, sources.Pipe, std::string()}) {
        TextReplay replay;
        ASSERT_EQ(replay.Open(source, 64, FileKinds::RegularOrPipe).Result, FileRead::Done);
        std::string first = readAll(replay);
        EXPECT_EQ(first, source.empty() ? "two\n" : "one:\ntwo\n") << source;
        ASSERT_TRUE(replay.Replay());
        EXPECT_EQ(readAll(replay), first) << source;
    }
    dup2(savedInput, 0);
    close(savedInput);
    close(file);
}

TEST(TextFile, ATextReadTwiceEndsAtItsLimit) {
    FileAndPipe sources("text_limit.txt", "123456789");
    TextReplay file;
    EXPECT_EQ(file.Open(sources.File, 8, FileKinds::RegularOrPipe).Problem, "larger than 8 bytes");
    TextReplay pipe;
    ASSERT_EQ(pipe.Open(sources.Pipe, 8, FileKinds::RegularOrPipe).Result, FileRead::Done);
    char buffer[16];
    EXPECT_EQ(pipe.Read(buffer, sizeof buffer), -1);
    EXPECT_EQ(pipe.Problem().Result, FileRead::Refused);
    EXPECT_EQ(pipe.Problem().Problem, "larger than 8 bytes");
}

TEST(TextFile, MessagesShowBytesThatAreNotPrintableEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text ~", "plain text ~"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82"},
        {"\x1b[2J\t\x7f", "\\x1b[2J\\x09\\x7f"},
        {"\xC2\x9B"
         "31m",
         "\\xc2\\x9b"
         "31m"},                                                  // a C1 control
        {"\xEF", "\\xef"},                                        // cut short
        {"\xC0\xAF \xE0\x80\xAF", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                      // a surrogate
        {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},             // beyond U+10FFFF
        {"\xE2\x80\xAE"
         "txt",
         "\\xe2\\x80\\xae"
         "txt"},                              // a direction override
        {"\xEF\xBB\xBF", "\\xef\\xbb\\xbf"},  // zero width
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Printable(text), shown) << shown;
}

TEST(TextFile, SizesReadAsAPersonWouldSayThem) {
    EXPECT_EQ(DescribeSize(1 << 20), "1 MiB");
    EXPECT_EQ(DescribeSize(64 << 10), "64 KiB");
    EXPECT_EQ(DescribeSize(1000), "1000 bytes");
}

}  // namespace
