/*
 * Turns label texts into GL textures and keeps them, with their measured sizes, while they are
 * still asked for. The constructor finds the two font files and sets _ok, without which Measure
 * and Get give nothing. Both go through Font, which retunes one shared face for regular and one
 * for bold, so a font it returns is good only until the next call for that face. Get also records
 * the frame number that Measure stamps on its results, and Trim drops from both maps what has gone
 * unused too long. Get, Trim and the destructor need the GL context current.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

#include "platform/scene/Log.h"

namespace {
// Where Debian and most Linux systems keep the DejaVu fonts; WARMERGE_FONT_DIR comes first.
std::string FindFont(const char* file) {
    // The first directory that holds the file wins, so the order of adding is the order of
    // preference; an empty string means that none has it.
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("WARMERGE_FONT_DIR")) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/local/share/fonts");
    for (const auto& d : dirs) {
        // With an error code the check does not throw: a directory that cannot be read counts as
        // not having the file.
        std::error_code ec;
        const auto p = std::filesystem::path(d) / file;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}
}  // namespace

TextCache::TextCache() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("the text library does not start: {}; labels are not drawn", TTF_GetError());
        return;
    }
    _regularPath = FindFont("DejaVuSans.ttf");
    _boldPath = FindFont("DejaVuSans-Bold.ttf");
    // Either file stands in for the other, so after these two lines the paths are both set or both
    // empty, and one test is enough for _ok.
    if (_boldPath.empty()) _boldPath = _regularPath;
    if (_regularPath.empty()) _regularPath = _boldPath;
    _ok = !_regularPath.empty();
    if (!_ok) Log::Error("the DejaVu fonts are not installed (fonts-dejavu-core); labels are not drawn");
}

TextCache::~TextCache() {
    for (auto& [key, e] : _entries) glDeleteTextures(1, &e.texture);
    // Fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (auto& [bold, face] : _faces)
        if (face.font) TTF_CloseFont(face.font);
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outlinePixels) {
    Face& face = _faces[bold];
    if (face.failed) return nullptr;
    if (!face.font) {
        face.font = TTF_OpenFont((bold ? _boldPath : _regularPath).c_str(), pixelSize);
        if (!face.font) {
            // Said once: its labels are not drawn.
            Log::Warn("font at {} px does not open: {}", pixelSize, TTF_GetError());
            // Remembered for the face as a whole: later calls return null at the top, whatever
            // size they ask for.
            face.failed = true;
            return nullptr;
        }
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        face.pixelSize = pixelSize;
    }
    if (face.pixelSize != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            Log::Warn("font at {} px cannot be set: {}", pixelSize, TTF_GetError());
            // Callers pass only sizes above zero, so 0 matches none and the next call sets the
            // size again instead of trusting an unknown state.
            face.pixelSize = 0;
            return nullptr;
        }
        face.pixelSize = pixelSize;
    }
    if (face.outlinePixels != outlinePixels) {
        TTF_SetFontOutline(face.font, outlinePixels);
        face.outlinePixels = outlinePixels;
    }
    return face.font;
}

bool TextCache::Measure(const std::string& text, int pixelSize, bool bold, int& width, int& height) {
    if (!_ok || text.empty() || pixelSize <= 0) return false;
    const auto key = std::make_tuple(text, pixelSize, bold);
    if (auto it = _measured.find(key); it != _measured.end()) {
        // Measure is given no frame, so it stamps the one last passed to Get or Trim.
        it->second.lastUsed = _frame;
        width = it->second.width;
        height = it->second.height;
        return true;
    }
    TTF_Font* f = Font(pixelSize, bold, 0);
    if (!f) return false;
    // The widest line and the height of all lines.
    width = 0;
    int lines = 0;
    std::size_t start = 0;
    // The <= lets a trailing newline count as a line: "a\n" has size 2, the second pass starts at
    // 2 with an empty line, and the height is two line skips.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) width = std::max(width, w);
        ++lines;
        start = end + 1;
    }
    height = TTF_FontLineSkip(f) * lines;
    _measured[key] = Measured{width, height, _frame};
    return true;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold, int outlinePixels,
                                       std::int64_t frame) {
    if (!_ok || text.empty() || pixelSize <= 0) return nullptr;
    _frame = frame;
    const auto key = std::make_tuple(text, pixelSize, bold, outlinePixels);
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        it->second.lastUsed = frame;
        // A text that failed to render is kept with texture 0, so it gives null here without being
        // tried again.
        return it->second.texture ? &it->second : nullptr;
    }
    Entry e;
    e.lastUsed = frame;
    if (TTF_Font* f = Font(pixelSize, bold, outlinePixels)) {
        const SDL_Color white{255, 255, 255, 255};
        // A wrap length of 0 breaks only at the newlines, the same lines that Measure counts.
        SDL_Surface* s = text.find('\n') == std::string::npos
                             ? TTF_RenderUTF8_Blended(f, text.c_str(), white)
                             : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (rgba) {
            // A label is drawn white and tinted by the canvas, so its premultiplied colour is its
            // coverage in all four channels: one channel is kept and read back as four, a quarter
            // of the memory for every label on the screen. Flipped so that row 0 is the bottom, as
            // every texture of the canvas.
            const int w = rgba->w, h = rgba->h;
            std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            SDL_LockSurface(rgba);
            for (int y = 0; y < h; ++y) {
                // Rows are stepped by pitch, which may exceed w * 4; alpha is the fourth byte of a
                // pixel on a little-endian machine.
                const auto* src =
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
                std::uint8_t* dst = coverage.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
                for (int x = 0; x < w; ++x) dst[x] = src[x * 4 + 3];
            }
            SDL_UnlockSurface(rgba);
            glGenTextures(1, &e.texture);
            glBindTexture(GL_TEXTURE_2D, e.texture);
            // The coverage rows are packed without padding: at a width of 5, the default alignment
            // of 4 would make GL step 8 bytes a row and skew the picture.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
            for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
                glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
            // There are no mipmaps, and the default minifying filter would need them for the
            // texture to be complete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            e.width = w;
            e.height = h;
        }
        if (rgba) SDL_FreeSurface(rgba);
        if (s) SDL_FreeSurface(s);
    }
    // Stored even when rendering failed. Map nodes stay in place, so a pointer from an earlier Get
    // survives this insertion, as when a caller holds a label's entry while asking for its
    // outline; it ends when Trim erases the entry.
    auto& slot = _entries[key];
    slot = e;
    return slot.texture ? &slot : nullptr;
}

void TextCache::Trim(std::int64_t frame, std::int64_t keepFrames) {
    _frame = frame;
    for (auto it = _measured.begin(); it != _measured.end();)
        it = frame - it->second.lastUsed > keepFrames ? _measured.erase(it) : std::next(it);
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With keepFrames at 120, an entry last used in frame 100 survives frame 220 and goes in
        // frame 221.
        if (frame - it->second.lastUsed > keepFrames) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
