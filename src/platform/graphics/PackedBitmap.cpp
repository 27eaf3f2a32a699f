/*
 * Run-length coding of a bitmap: the constructor walks the pixels in storage order and writes each
 * stretch of equal ones as a count and one pixel, and Unpack replays those records into a bitmap
 * of the same size.
 */
#include "platform/graphics/PackedBitmap.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kLongestRun = 255;
constexpr std::size_t kRunBytes = 5;
}  // namespace

PackedBitmap::PackedBitmap(const Bitmap& picture) : _width(picture.width()), _height(picture.height()) {
    const std::vector<std::uint8_t>& px = picture.pixels();
    const std::size_t count = px.size() / 4u;
    std::size_t i = 0;
    while (i < count) {
        std::size_t run = 1;
        while (i + run < count && run < kLongestRun && std::memcmp(&px[(i + run) * 4u], &px[i * 4u], 4u) == 0) ++run;
        // The cap keeps the count within one byte: 600 equal pixels become runs of 255, 255 and
        // 90.
        _runs.push_back(static_cast<std::uint8_t>(run));
        _runs.insert(_runs.end(), px.begin() + static_cast<std::ptrdiff_t>(i * 4u),
                     px.begin() + static_cast<std::ptrdiff_t>(i * 4u + 4u));
        i += run;
    }
    _runs.shrink_to_fit();
}

Bitmap PackedBitmap::Unpack() const {
    Bitmap picture(_width, _height);
    std::vector<std::uint8_t>& px = picture.pixels();
    std::size_t at = 0;
    // A record is read only when all its bytes are there, and no pixel is written past the
    // bitmap's end.
    for (std::size_t r = 0; r + kRunBytes <= _runs.size(); r += kRunBytes)
        for (std::size_t n = 0; n < _runs[r] && at + 4u <= px.size(); ++n, at += 4u)
            std::copy_n(&_runs[r + 1], 4, &px[at]);
    return picture;
}
