/*
 * Reads outside text within a byte limit, either whole into a string or in pieces that can be gone
 * through twice, and splits text into lines. Named files are opened through OpenChecked both ways,
 * and the bytes are counted again as they arrive. TextReplay::Read can serve as the source of a
 * TextLines reader: one reader runs over the first pass, then Replay is called and a new reader
 * takes the second. Replay gives back only what the first pass read, so that pass has to run to
 * its end.
 */
#include "platform/core/text_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/file_calls.h"

namespace {

FileReading Refused(const std::string& problem) { return {FileRead::Refused, problem}; }
FileReading Failed(const file_calls::Failure& failure) {
    return {FileRead::Failed, failure.Reason};
}

FileReading CheckKind(file_calls::Kind kind, uint64_t size, size_t limit, FileKinds kinds) {
    using file_calls::Kind;
    if (kind == Kind::Directory) return Refused("Is a directory");  // as the C library says it
    bool pipe = kind == Kind::Pipe && kinds == FileKinds::RegularOrPipe;
    if (kind != Kind::Regular && !pipe)
        return Refused(kinds == FileKinds::RegularOnly ? "not a regular file"
                                                       : "not a regular file or a pipe");
    // A file of exactly limit bytes passes. A pipe is not measured here; its bytes are counted as
    // they are read.
    if (kind == Kind::Regular && size > limit) return Refused("larger than " + DescribeSize(limit));
    return {FileRead::Done, ""};
}

// Reads an open file to its end, within limit.
FileReading ReadOpen(intptr_t file, size_t limit, std::string* text) {
    char buffer[65536];
    file_calls::Failure failure;
    for (;;) {
        long long got = file_calls::Read(file, buffer, sizeof buffer, &failure);
        if (got < 0) return Failed(failure);
        if (got == 0) return {FileRead::Done, ""};
        // Needed although CheckKind saw the size, since a file may grow while it is read. The test
        // comes before the append, so text never exceeds limit.
        if (text->size() + static_cast<size_t>(got) > limit) {
            text->clear();
            return Refused("larger than " + DescribeSize(limit));
        }
        text->append(buffer, static_cast<size_t>(got));
    }
}

// Opens path and checks what it is; *file is -1 when it could not be opened.
FileReading OpenChecked(const std::string& path, size_t limit, FileKinds kinds, intptr_t* file) {
    file_calls::Failure failure;
    *file = file_calls::OpenToRead(path, kinds == FileKinds::RegularOrPipe, &failure);
    if (*file == -1)
        return failure.Missing ? FileReading{FileRead::Missing, failure.Reason} : Failed(failure);
    file_calls::Kind kind;
    uint64_t size = 0;
    // The open file is described, not the path, so what is checked is what is read. A refused file
    // stays open in *file for the caller to close.
    return file_calls::Describe(*file, &kind, &size, &failure) ? CheckKind(kind, size, limit, kinds)
                                                               : Failed(failure);
}

// Characters that show nothing or turn the text around them: zero-width
// ones, line separators, direction marks and overrides, the byte-order mark.
bool IsInvisible(unsigned point) {
    return (point >= 0x200B && point <= 0x200F) || (point >= 0x2028 && point <= 0x202E) ||
           (point >= 0x2060 && point <= 0x206F) || point == 0xFEFF;
}

// The byte count of the well-formed UTF-8 sequence at text[at] when it is
// one printable, visible character of two or more bytes; 0 otherwise.
size_t PrintableSequence(std::string_view text, size_t at) {
    // Gives 0 past the end of the text. Every range tested below starts at 0x80 or higher, so a
    // sequence cut off by the end fails without a length check of its own.
    auto byte = [&](size_t i) { return at + i < text.size() ? uint8_t(text[at + i]) : 0; };
    auto continues = [&](size_t i, uint8_t low, uint8_t high) {
        return byte(i) >= low && byte(i) <= high;
    };
    uint8_t lead = byte(0);
    if (lead == 0xC2) return continues(1, 0xA0, 0xBF) ? 2 : 0;  // not a C1 control
    if (lead >= 0xC3 && lead <= 0xDF) return continues(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        uint8_t high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
        if (!continues(1, low, high) || !continues(2, 0x80, 0xBF)) return 0;
        // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC, the euro sign, and counts 3 bytes; E2 80
        // 8B gives 0x200B, a zero-width space, and counts 0.
        unsigned point = (lead & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        return IsInvisible(point) ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 a lower second byte would be an overlong form; after F4 a higher one would pass
        // U+10FFFF.
        uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
        uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2, 0x80, 0xBF) && continues(3, 0x80, 0xBF) ? 4
                                                                                               : 0;
    }
    return 0;
}

}  // namespace

FileReading ReadTextFile(const std::string& path, size_t limit, FileKinds kinds,
                         std::string* text) {
    text->clear();
    intptr_t file = -1;
    FileReading reading = OpenChecked(path, limit, kinds, &file);
    if (reading.Result == FileRead::Done) reading = ReadOpen(file, limit, text);
    if (file != -1) file_calls::Close(file);
    return reading;
}

FileReading CheckTextFile(const std::string& path, size_t limit, FileKinds kinds) {
    file_calls::Kind kind;
    uint64_t size = 0;
    if (!file_calls::DescribePath(path, &kind, &size)) return {FileRead::Done, ""};
    return CheckKind(kind, size, limit, kinds);
}

TextReplay::~TextReplay() {
    if (m_File != -1) file_calls::Close(m_File);
    if (m_Copy != -1) file_calls::Close(m_Copy);
}

FileReading TextReplay::Open(const std::string& path, size_t limit, FileKinds kinds) {
    m_Limit = limit;
    if (path.empty()) {
        m_File = file_calls::StandardInput();
    } else if (FileReading opened = OpenChecked(path, limit, kinds, &m_File);
               opened.Result != FileRead::Done) {
        return opened;
    }
    long long start = file_calls::Position(m_File);
    if (start >= 0) {
        // Standard input may already be partly read: if it stands at byte 100, Replay goes back to
        // 100, not to 0.
        m_Start = static_cast<uint64_t>(start);
        return {FileRead::Done, ""};
    }
    file_calls::Failure failure;
    m_Copy = file_calls::OpenScratch(&failure);
    if (m_Copy == -1) return {FileRead::Failed, "cannot keep a copy (" + failure.Reason + ")"};
    return {FileRead::Done, ""};
}

// TextLines treats the -1 like the end of the text, so a caller has to look at Problem to tell a
// failure from a finished reading.
long long TextReplay::Fail(FileRead result, const std::string& problem) {
    m_Problem = {result, problem};
    return -1;
}

long long TextReplay::Read(char* buffer, size_t size) {
    if (m_Problem.Result != FileRead::Done) return -1;
    file_calls::Failure failure;
    if (m_Replaying) {
        // Bytes added to the file since the first reading are not given. With 1000 bytes read
        // first and 900 replayed, a request for 65536 becomes 100, and the next one becomes 0, the
        // end. Reaching the file's end sooner means it shrank.
        size = static_cast<size_t>(std::min<uint64_t>(size, m_Length - m_Replayed));
        long long got =
            size == 0 ? 0
                      : file_calls::Read(m_Copy != -1 ? m_Copy : m_File, buffer, size, &failure);
        if (got < 0) return Fail(FileRead::Failed, failure.Reason);
        if (got == 0 && size > 0) return Fail(FileRead::Failed, "it changed after it was checked");
        m_Replayed += static_cast<uint64_t>(got);
        return got;
    }
    long long got = file_calls::Read(m_File, buffer, size, &failure);
    if (got < 0) return Fail(FileRead::Failed, failure.Reason);
    if (m_Length + static_cast<uint64_t>(got) > m_Limit)
        return Fail(FileRead::Refused, "larger than " + DescribeSize(m_Limit));
    if (m_Copy != -1 && !file_calls::Write(m_Copy, buffer, static_cast<size_t>(got), &failure))
        return Fail(FileRead::Failed, "cannot keep a copy (" + failure.Reason + ")");
    m_Length += static_cast<uint64_t>(got);
    return got;
}

// A failure from the first reading stays in m_Problem, so Read goes on returning -1 even when the
// seek works.
bool TextReplay::Replay() {
    file_calls::Failure failure;
    m_Replaying = true;
    if (file_calls::Seek(m_Copy != -1 ? m_Copy : m_File, m_Copy != -1 ? 0 : m_Start, &failure))
        return true;
    Fail(FileRead::Failed, failure.Reason);
    return false;
}

// Uses the largest unit that divides evenly: 65536 is "64 KiB", 1572864 is "1536 KiB" and 1500 is
// "1500 bytes".
std::string DescribeSize(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

TextLines::TextLines(std::string_view text) : m_Piece(text) {}

TextLines::TextLines(Source source, size_t keep) : m_Source(std::move(source)), m_Keep(keep) {}

// For "ab\r\ncd" the first call gives "ab" and sets m_AfterCr; the second drops the LF and gives
// "cd". The flag is kept between calls because the LF may only come with the next piece, and a
// line ended by CR is given without waiting for it.
bool TextLines::Next(std::string_view* line) {
    m_Line.clear();
    m_Length = 0;
    bool spans = false, any = false;
    for (;;) {
        if (m_AfterCr && !m_Piece.empty()) {
            if (m_Piece[0] == '\n') m_Piece.remove_prefix(1);
            m_AfterCr = false;
        }
        size_t end = m_Piece.find_first_of("\r\n");
        // A whole text's last line ends with it, and is not copied either.
        bool last = end == std::string_view::npos && !m_Source && !spans && !m_Piece.empty();
        if (end != std::string_view::npos || last) {
            std::string_view part = m_Piece.substr(0, end);
            if (spans) Keep(part);
            m_Length += part.size();
            m_AfterCr = !last && m_Piece[end] == '\r';
            m_Piece.remove_prefix(last ? part.size() : end + 1);
            return Give(spans ? std::string_view(m_Line) : part, line);
        }
        if (!m_Piece.empty()) {
            any = spans = true;
            // The line goes on past this piece. Its start is copied now because Refill writes over
            // the buffer that m_Piece points into.
            Keep(m_Piece);
            m_Length += m_Piece.size();
            m_Piece = {};
        }
        // A text that ends in a line end has no further line: "a\n" gives "a" and then false, as
        // any is still unset.
        if (!Refill()) return any && Give(m_Line, line);
    }
}

bool TextLines::Refill() {
    if (!m_Source) return false;
    m_Buffer.resize(size_t{64} << 10);
    long long got = m_Source(m_Buffer.data(), m_Buffer.size());
    if (got <= 0) {
        // Dropped so that it is not asked again after its end or a failure.
        m_Source = nullptr;
        return false;
    }
    m_Piece = std::string_view(m_Buffer.data(), static_cast<size_t>(got));
    return true;
}

// The first line keeps room for a byte-order mark, which it then loses.
size_t TextLines::Cap() const { return m_Number == 0 && m_Keep != SIZE_MAX ? m_Keep + 3 : m_Keep; }

void TextLines::Keep(std::string_view part) {
    // With a cap of 10 and 8 bytes held, 2 more are taken; the min keeps the subtraction from
    // going below zero.
    m_Line.append(part.substr(0, Cap() - std::min(Cap(), m_Line.size())));
}

bool TextLines::Give(std::string_view taken, std::string_view* line) {
    // Cut before m_Number goes up, as Cap allows the extra 3 bytes only while it is 0. Without a
    // mark, the last cut below takes them off again.
    taken = taken.substr(0, Cap());
    ++m_Number;
    if (m_Number == 1 && taken.substr(0, 3) == "\xEF\xBB\xBF") {
        taken.remove_prefix(3);
        m_Length -= 3;
    }
    *line = taken.substr(0, m_Keep);
    return true;
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t length = c >= 0x20 && c < 0x7F ? 1 : PrintableSequence(text, i);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        // Room for the backslash, the x, two hex digits and the closing zero.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        out += escaped;
        // Moves on by one byte only, so each byte of a refused sequence is judged by itself: E2 80
        // 8B comes out as \xe2\x80\x8b.
        ++i;
    }
    return out;
}
