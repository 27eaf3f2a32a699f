#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/Sprite.h"

// The named sprites of the game, registered by the scene design and looked up by the renderer
// when an image or a material names one. It lives as long as the program, across scene loads.
class SpriteLibrary {
public:
    // Registers or replaces a sprite; a replaced sprite is painted again when next shown.
    static void Register(const std::string& name, Sprite sprite);
    static const Sprite* Find(const std::string& name);
    static bool Has(const std::string& name) { return Find(name) != nullptr; }
    // Changes whenever a sprite is registered, so that the renderer knows to look again.
    static std::uint64_t generation();
    static std::uint64_t generationOf(const std::string& name);
    // The names of the sprites of one kind, in name order.
    static std::vector<std::string> Names(Sprite::Kind kind);
    static void Clear();

private:
    struct Entry {
        Sprite sprite;
        std::uint64_t generation = 0;
    };
    static std::map<std::string, Entry>& Entries();
    static inline std::uint64_t _generation = 0;
};
