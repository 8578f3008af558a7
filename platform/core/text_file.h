#pragma once
// Text that comes from outside the program (the store, level packs, scripts):
// whole files read within a limit, split into lines whatever the line ends,
// and shown in messages without raw bytes that could upset a terminal.

#include <cstddef>
#include <string>
#include <string_view>

enum class FileKinds { RegularOnly, RegularOrPipe };

enum class FileRead {
    Done,
    Missing,  // no such file
    Refused,  // a directory, another kind of file, or larger than the limit
    Failed,   // it could not be opened or read (permissions, an I/O error)
};

struct FileReading {
    FileRead Result;
    std::string Problem;  // for Refused and Failed: "Is a directory", "larger than 64 KiB" ...
};

// Reads the whole of path into *text: at most limit bytes, and only from a
// regular file (or a pipe, when kinds allow it). Never waits on a named pipe
// that only a regular file is wanted from.
FileReading ReadTextFile(const std::string& path, size_t limit, FileKinds kinds, std::string* text);
// What ReadTextFile would refuse path for, from its kind and size alone;
// Done also when it is missing or cannot be looked at.
FileReading CheckTextFile(const std::string& path, size_t limit, FileKinds kinds);

// "64 KiB", "1 MiB", "123 bytes".
std::string DescribeSize(size_t bytes);

// The lines of text one at a time: CR, LF and CR LF each end one, a last
// line without an end counts, and a UTF-8 byte-order mark at the very start
// is skipped. The text must outlive the reader.
class TextLines {
public:
    explicit TextLines(std::string_view text);
    // The next line; false after the last.
    bool Next(std::string_view* line);
    size_t Number() const { return m_Number; }  // of the line Next gave, from 1

private:
    std::string_view m_Text;
    size_t m_Pos = 0;
    size_t m_Number = 0;
};

// text with each byte that is not printable as \xNN: control characters,
// invisible and direction-changing characters, and bytes that are not part
// of well-formed UTF-8.
std::string Printable(std::string_view text);
