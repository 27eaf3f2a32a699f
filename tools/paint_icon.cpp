// paint_icon: writes the game's icon as a PNG file for the desktop menu and the software centres,
// painted by the same code as every picture of the game.
//
//     paint_icon SIZE FILE.png
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "scenes/GameSprites.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: paint_icon SIZE FILE.png\n";
        return 2;
    }
    const std::string sizeText = argv[1];
    if (sizeText.empty() || sizeText.find_first_not_of("0123456789") != std::string::npos || sizeText.size() > 4) {
        std::cerr << "paint_icon: the size \"" << sizeText << "\" is not a whole number of pixels\n";
        return 2;
    }
    const int size = std::stoi(sizeText);
    if (size < 16 || size > 1024) {
        std::cerr << "paint_icon: the size must lie between 16 and 1024 pixels\n";
        return 2;
    }
    const Bitmap icon = GameSprites::AppIcon(size);
    // The bitmap keeps its bottom row first and premultiplied colours; a PNG wants its top row
    // first and colours apart from their alpha.
    std::vector<std::uint8_t> png(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u);
    const std::vector<std::uint8_t>& px = icon.pixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t from = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4u;
            const std::size_t to =
                (static_cast<std::size_t>(size - 1 - y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4u;
            const int a = px[from + 3];
            for (int c = 0; c < 3; ++c)
                png[to + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(a ? std::min(255, (px[from + static_cast<std::size_t>(c)] * 255 + a / 2) / a) : 0);
            png[to + 3] = static_cast<std::uint8_t>(a);
        }
    }
    if (!stbi_write_png(argv[2], size, size, 4, png.data(), size * 4)) {
        std::cerr << "paint_icon: cannot write \"" << argv[2] << "\"\n";
        return 1;
    }
    return 0;
}
