#pragma once
// Text that comes from outside the program (the store, level packs, scripts):
// whole files read within a limit, split into lines whatever the line ends,
// and shown in messages without raw bytes that could upset a terminal.

#include <cstddef>
#include <cstdint>
#include <functional>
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

// A text from outside read twice, a piece at a time, within a limit: first to
// check it, then to use it, the same bytes. It is what ReadTextFile takes, or
// standard input, whatever it is. What cannot be read again (a pipe, a
// terminal) is kept in a temporary file during the first reading.
class TextReplay {
public:
    TextReplay() = default;
    ~TextReplay();
    TextReplay(const TextReplay&) = delete;
    TextReplay& operator=(const TextReplay&) = delete;

    // Opens path, or standard input when path is empty.
    FileReading Open(const std::string& path, size_t limit, FileKinds kinds);
    // A TextLines source: the first reading, then after Replay the second.
    // A failure (larger than the limit, the system's) ends the reading and
    // stays in Problem.
    long long Read(char* buffer, size_t size);
    const FileReading& Problem() const { return m_Problem; }
    // Starts the second reading; false when it cannot (Problem says why).
    bool Replay();

private:
    long long Fail(FileRead result, const std::string& problem);

    intptr_t m_File = -1;
    intptr_t m_Copy = -1;   // the temporary file, or -1
    uint64_t m_Start = 0;   // where the first reading began in m_File
    uint64_t m_Length = 0;  // the bytes of the first reading
    uint64_t m_Replayed = 0;
    size_t m_Limit = 0;
    bool m_Replaying = false;
    FileReading m_Problem{FileRead::Done, ""};
};

// "64 KiB", "1 MiB", "123 bytes".
std::string DescribeSize(size_t bytes);

// The lines of a text one at a time: CR, LF and CR LF each end one, a last
// line without an end counts, and a UTF-8 byte-order mark at the very start
// is skipped. The text is given whole, or read in pieces from a source as the
// lines are asked for; then a line is kept up to a number of bytes, and a
// longer one comes cut, with its whole length.
class TextLines {
public:
    // Reads up to size bytes into buffer: how many, 0 at the end, -1 when it failed.
    using Source = std::function<long long(char* buffer, size_t size)>;

    // The text must outlive the reader.
    explicit TextLines(std::string_view text);
    TextLines(Source source, size_t keep);
    // The next line, valid until the next call (or, of a whole text, as long
    // as the text); false after the last, or when the source failed.
    bool Next(std::string_view* line);
    size_t Number() const { return m_Number; }  // of the line Next gave, from 1
    size_t Length() const { return m_Length; }  // of that line, whole

private:
    bool Refill();
    size_t Cap() const;  // the bytes of this line kept
    void Keep(std::string_view part);
    bool Give(std::string_view taken, std::string_view* line);

    Source m_Source;
    size_t m_Keep = SIZE_MAX;
    std::string m_Buffer;      // the piece read last
    std::string_view m_Piece;  // what of it, or of the whole text, is not taken yet
    std::string m_Line;        // a line that spans pieces
    bool m_AfterCr = false;    // the last line ended with CR: an LF that follows is its end too
    size_t m_Number = 0;
    size_t m_Length = 0;
};

// text with each byte that is not printable as \xNN: control characters,
// invisible and direction-changing characters, and bytes that are not part
// of well-formed UTF-8.
std::string Printable(std::string_view text);
