// Text from outside: its lines whatever their ends, and messages that show
// no raw byte a terminal could take for a command or hide.

#include <gtest/gtest.h>

#include "platform/core/text_file.h"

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
    }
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
