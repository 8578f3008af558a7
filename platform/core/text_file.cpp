#include "platform/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

FileReading Refused(const std::string& problem) { return {FileRead::Refused, problem}; }
FileReading Failed(int error) { return {FileRead::Failed, std::strerror(error)}; }

FileReading CheckKind(const struct stat& info, size_t limit, FileKinds kinds) {
    if (S_ISDIR(info.st_mode)) return Refused(std::strerror(EISDIR));
    bool pipe = S_ISFIFO(info.st_mode) && kinds == FileKinds::RegularOrPipe;
    if (!S_ISREG(info.st_mode) && !pipe)
        return Refused(kinds == FileKinds::RegularOnly ? "not a regular file"
                                                       : "not a regular file or a pipe");
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > limit)
        return Refused("larger than " + DescribeSize(limit));
    return {FileRead::Done, ""};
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
        unsigned point = (lead & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        return IsInvisible(point) ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
        uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2, 0x80, 0xBF) && continues(3, 0x80, 0xBF) ? 4
                                                                                               : 0;
    }
    return 0;
}

}  // namespace

FileReading ReadTextFd(int fd, size_t limit, std::string* text) {
    text->clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(errno);
        if (got == 0) return {FileRead::Done, ""};
        if (text->size() + static_cast<size_t>(got) > limit) {
            text->clear();
            return Refused("larger than " + DescribeSize(limit));
        }
        text->append(buffer, static_cast<size_t>(got));
    }
}

FileReading ReadTextFile(const std::string& path, size_t limit, FileKinds kinds,
                         std::string* text) {
    text->clear();
    // Opening a named pipe waits for its writer; where none is wanted, it
    // must not.
    int flags =
        O_RDONLY | O_CLOEXEC | O_NOCTTY | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0);
    int fd = open(path.c_str(), flags);
    if (fd < 0)
        return errno == ENOENT ? FileReading{FileRead::Missing, std::strerror(ENOENT)}
                               : Failed(errno);
    struct stat info;
    FileReading reading = fstat(fd, &info) != 0 ? Failed(errno) : CheckKind(info, limit, kinds);
    if (reading.Result == FileRead::Done) reading = ReadTextFd(fd, limit, text);
    close(fd);
    return reading;
}

FileReading CheckTextFile(const std::string& path, size_t limit, FileKinds kinds) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return {FileRead::Done, ""};
    return CheckKind(info, limit, kinds);
}

std::string DescribeSize(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

TextLines::TextLines(std::string_view text) : m_Text(text) {
    if (m_Text.substr(0, 3) == "\xEF\xBB\xBF") m_Text.remove_prefix(3);
}

bool TextLines::Next(std::string_view* line) {
    if (m_Pos >= m_Text.size()) return false;
    size_t end = m_Text.find_first_of("\r\n", m_Pos);
    if (end == std::string_view::npos) end = m_Text.size();
    *line = m_Text.substr(m_Pos, end - m_Pos);
    m_Pos = end + (m_Text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++m_Number;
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
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        out += escaped;
        ++i;
    }
    return out;
}
