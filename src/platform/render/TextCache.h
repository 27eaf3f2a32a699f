#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

// Labels as textures: SDL_ttf renders each distinct text at its pixel size in the DejaVu fonts once,
// white on transparent (the colour is applied when drawn), and the texture is kept while the label
// shows. A dark outline version is rendered beside it for labels that ask for one. Each font file
// is opened once and set to the size (and outline) asked for: a face a size held its own copy of
// the font's tables and caches, and the screens use some thirty sizes. What a text measures is
// kept with it, so that a label measured every frame does not set its font again.
class TextCache {
public:
    struct Entry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font could be opened; labels are then not drawn (and this is logged once).
    bool ok() const { return _ok; }
    // The size a text would take at a pixel size, without rendering it.
    bool Measure(const std::string& text, int pixelSize, bool bold, int& width, int& height);
    // outlinePixels > 0 gives the outline's texture, larger by that much on every side.
    const Entry* Get(const std::string& text, int pixelSize, bool bold, int outlinePixels, std::int64_t frame);
    // Frees the textures of texts not shown for a while (a counter that changed).
    void Trim(std::int64_t frame, std::int64_t keepFrames = 120);
    std::size_t size() const { return _entries.size(); }

private:
    struct Face {
        _TTF_Font* font = nullptr;
        int pixelSize = 0;
        int outlinePixels = 0;
        bool failed = false;
    };
    struct Measured {
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };
    // The font of a file set to a size and outline, opening it the first time.
    _TTF_Font* Font(int pixelSize, bool bold, int outlinePixels);

    bool _ok = false;
    std::string _regularPath;
    std::string _boldPath;
    std::map<bool, Face> _faces;
    std::map<std::tuple<std::string, int, bool, int>, Entry> _entries;
    std::map<std::tuple<std::string, int, bool>, Measured> _measured;
    std::int64_t _frame = 0;
};
