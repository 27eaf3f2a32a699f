#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/Bitmap.h"

// A picture kept while it waits to be shown, as runs of equal pixels. The game's pictures are flat
// colours on a clear ground with smooth edges, so a picture keeps in about an eighth of its size,
// and comes back exactly as it was painted.
class PackedBitmap {
public:
    PackedBitmap() = default;
    explicit PackedBitmap(const Bitmap& picture);

    Bitmap Unpack() const;

    // State.
    int width() const { return _width; }
    int height() const { return _height; }
    // What the packed picture holds, in bytes.
    std::size_t bytes() const { return _runs.size(); }

private:
    int _width = 0;
    int _height = 0;
    // Each run: how many pixels (1 to 255), then the pixel's four bytes.
    std::vector<std::uint8_t> _runs;
};
