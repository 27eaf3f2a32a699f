/*
 * Builds sprites of the three kinds and keeps them in one registry by name. A bitmap sprite
 * carries two closures over one shared record, so painting ahead and showing may come in either
 * order. Each change to the registry advances a counter, and an entry keeps the value it was
 * registered with, so comparing the two tells whether a name now stands for another sprite.
 */
#include "platform/graphics/Sprite.h"

#include <memory>
#include <optional>

#include "platform/graphics/PackedBitmap.h"
#include "platform/graphics/SpriteLibrary.h"

Sprite Sprite::MakeBox(const BoxStyle& style) {
    Sprite s;
    s.kind = Kind::Box;
    s.box = style;
    return s;
}

Sprite Sprite::MakeBitmap(std::function<Bitmap()> paint, Vector4 border, float borderScale) {
    Sprite s;
    s.kind = Kind::Bitmap;
    // A picture painted ahead waits here, packed, for whoever shows it, and is theirs from then on:
    // the pictures that the first screens do not show wait for as long as the player does not open
    // theirs (the shop's, the chests', the house banner's).
    struct Kept {
        std::function<Bitmap()> paint;
        std::optional<PackedBitmap> picture;
        bool handedOver = false;
    };
    // Copies of the sprite copy only this pointer, so a picture painted ahead through one copy is
    // found by the paint of another.
    auto kept = std::make_shared<Kept>();
    kept->paint = std::move(paint);
    s.paint = [kept] {
        // Set on both paths, so a later paintAhead does nothing; a second call of paint finds
        // nothing packed and paints afresh.
        kept->handedOver = true;
        if (!kept->picture) return kept->paint();
        Bitmap picture = kept->picture->Unpack();
        kept->picture.reset();
        return picture;
    };
    s.paintAhead = [kept] {
        if (!kept->picture && !kept->handedOver) kept->picture.emplace(kept->paint());
    };
    s.border = border;
    s.borderScale = borderScale;
    return s;
}

Sprite Sprite::MakePortrait(std::function<void(Scene&)> build, int size) {
    Sprite s;
    s.kind = Kind::Portrait;
    s.portrait = std::move(build);
    s.portraitSize = size;
    return s;
}

std::map<std::string, SpriteLibrary::Entry>& SpriteLibrary::Entries() {
    // Made on first use, so registering during static initialisation finds the map ready.
    static std::map<std::string, Entry> entries;
    return entries;
}

void SpriteLibrary::Register(const std::string& name, Sprite sprite) {
    // Raised before use, so stamps start at 1 and 0 is left for an unknown name. Replacing writes
    // into the same entry: a pointer from Find stays valid and shows the new sprite.
    Entries()[name] = Entry{std::move(sprite), ++_generation};
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
    auto& e = Entries();
    auto it = e.find(name);
    return it == e.end() ? nullptr : &it->second.sprite;
}

std::uint64_t SpriteLibrary::generation() { return _generation; }

std::uint64_t SpriteLibrary::generationOf(const std::string& name) {
    auto& e = Entries();
    auto it = e.find(name);
    return it == e.end() ? 0 : it->second.generation;
}

std::vector<std::string> SpriteLibrary::Names(Sprite::Kind kind) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries())
        if (entry.sprite.kind == kind) names.push_back(name);
    return names;
}

void SpriteLibrary::Clear() {
    Entries().clear();
    // The counter goes on rather than back to 0, so a sprite registered after a clear never
    // repeats an earlier stamp.
    ++_generation;
}
