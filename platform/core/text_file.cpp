/*
 * Reads outside text whole within a byte limit, splits it into lines and makes it fit to show in
 * messages. ReadTextFile and CheckTextFile share CheckKind, the first asking about the file it has
 * opened and the second about the path. ReadOpen then counts the bytes itself, since a pipe has no
 * size to check beforehand and a file can grow while it is read. TextLines and Printable work on
 * text already in memory, whatever its source.
 */
#include "platform/core/text_file.h"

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
    // A file of exactly limit bytes passes. A pipe's size is not judged here but in ReadOpen.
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
        // Tested before appending, so text never grows past limit. A refusal empties it, while a
        // failed read leaves what had arrived, so callers must go by Result.
        if (text->size() + static_cast<size_t>(got) > limit) {
            text->clear();
            return Refused("larger than " + DescribeSize(limit));
        }
        text->append(buffer, static_cast<size_t>(got));
    }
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
    // Past the end this gives 0, which no continuation range includes, so a sequence cut short
    // fails like a malformed one.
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
        // E2 80 8B gives 0x2000 | 0 | 0x0B = 0x200B, a zero-width space, and so returns 0.
        unsigned point = (lead & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        return IsInvisible(point) ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // The bounds on the second byte keep the result within U+10000 (F0 90 80 80) to U+10FFFF
        // (F4 8F BF BF).
        uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
        uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2, 0x80, 0xBF) && continues(3, 0x80, 0xBF) ? 4
                                                                                               : 0;
    }
    // Left over are ASCII, stray continuation bytes, C0 and C1, which could only start overlong
    // forms, and leads above F4.
    return 0;
}

}  // namespace

FileReading ReadTextFile(const std::string& path, size_t limit, FileKinds kinds,
                         std::string* text) {
    text->clear();
    file_calls::Failure failure;
    intptr_t file = file_calls::OpenToRead(path, kinds == FileKinds::RegularOrPipe, &failure);
    if (file == -1)
        return failure.Missing ? FileReading{FileRead::Missing, failure.Reason} : Failed(failure);
    file_calls::Kind kind;
    uint64_t size = 0;
    // Asking the open file rather than the path means that what is checked is what is read, even
    // if the path is replaced meanwhile.
    FileReading reading = file_calls::Describe(file, &kind, &size, &failure)
                              ? CheckKind(kind, size, limit, kinds)
                              : Failed(failure);
    if (reading.Result == FileRead::Done) reading = ReadOpen(file, limit, text);
    file_calls::Close(file);
    return reading;
}

FileReading CheckTextFile(const std::string& path, size_t limit, FileKinds kinds) {
    file_calls::Kind kind;
    uint64_t size = 0;
    // What cannot be described passes, which leaves it to ReadTextFile to report the reason.
    if (!file_calls::DescribePath(path, &kind, &size)) return {FileRead::Done, ""};
    return CheckKind(kind, size, limit, kinds);
}

std::string DescribeSize(size_t bytes) {
    // A unit is used only when it divides the size evenly: 65536 is "64 KiB", 1572864 is "1536
    // KiB" and 1000 is "1000 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

TextLines::TextLines(std::string_view text) : m_Text(text) {
    if (m_Text.substr(0, 3) == "\xEF\xBB\xBF") m_Text.remove_prefix(3);
}

bool TextLines::Next(std::string_view* line) {
    // Text that ends in a line break gives no empty line after it, but an empty line between two
    // breaks is given.
    if (m_Pos >= m_Text.size()) return false;
    size_t end = m_Text.find_first_of("\r\n", m_Pos);
    if (end == std::string_view::npos) end = m_Text.size();
    *line = m_Text.substr(m_Pos, end - m_Pos);
    // For a last line without an end this puts m_Pos one past the size, which the >= test above
    // allows for.
    m_Pos = end + (m_Text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++m_Number;
    return true;
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // A backslash counts as printable and stays single, so the output is for reading and
        // cannot be turned back reliably.
        size_t length = c >= 0x20 && c < 0x7F ? 1 : PrintableSequence(text, i);
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        // Room for the backslash, the x, two hex digits and the terminating null.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        out += escaped;
        // Only one byte is skipped, so a good character right after a damaged one is still shown:
        // E2 followed by 41 gives \xe2A.
        ++i;
    }
    return out;
}
