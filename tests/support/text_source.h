#pragma once
// A text as a TextLines source that gives it in pieces of at most piece
// bytes, as a pipe may.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/core/text_file.h"

inline TextLines::Source PiecesOf(std::string_view text, size_t piece) {
    return [text, piece, at = size_t{0}](char* buffer, size_t size) mutable -> long long {
        size_t count = std::min({piece, size, text.size() - at});
        std::memcpy(buffer, text.data() + at, count);
        at += count;
        return static_cast<long long>(count);
    };
}
