// Reuse of freed bitmap storage.

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/objects.h"

namespace gdi {

std::vector<uint32_t> PixelPool::Take(size_t count) {
    // The most recent fit first; a fit wastes at most half of what it holds.
    for (size_t i = Count; i-- > 0;) {
        size_t capacity = Kept[i].capacity();
        if (capacity < count || capacity / 2 > count) continue;
        std::vector<uint32_t> pixels = std::move(Kept[i]);
        std::move(Kept.begin() + i + 1, Kept.begin() + Count, Kept.begin() + i);
        --Count;
        pixels.resize(count);
        std::memset(pixels.data(), 0, count * sizeof(uint32_t));
        return pixels;
    }
    return std::vector<uint32_t>(count, 0);
}

void PixelPool::Give(std::vector<uint32_t>&& pixels) {
    if (pixels.capacity() == 0 || pixels.capacity() > LARGEST) return;
    if (Count == KEPT) {  // the oldest makes room
        std::move(Kept.begin() + 1, Kept.end(), Kept.begin());
        --Count;
    }
    Kept[Count++] = std::move(pixels);
}

size_t PixelPool::KeptBytes() const {
    size_t bytes = 0;
    for (size_t i = 0; i < Count; ++i) bytes += Kept[i].capacity() * sizeof(uint32_t);
    return bytes;
}

}  // namespace gdi
