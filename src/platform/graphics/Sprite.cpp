#include "platform/graphics/Sprite.h"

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
    s.paint = std::move(paint);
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
    static std::map<std::string, Entry> entries;
    return entries;
}

void SpriteLibrary::Register(const std::string& name, Sprite sprite) {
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

void SpriteLibrary::Clear() {
    Entries().clear();
    ++_generation;
}
