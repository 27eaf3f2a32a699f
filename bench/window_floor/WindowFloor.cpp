// What a bare window costs in resident memory on this machine's graphics driver, before the game
// builds anything: the window opened as the game opens it (the same OpenGL context, double buffer
// and depth, 540 x 960 unless told otherwise), the game's own shader programs compiled, and a few
// frames drawn with each of them in the states the game draws them in. It prints the memory after
// each step and, last, one line with the peak, which scripts/bench sets beside the game's own.
// Usage: warmerge_window_floor [WxH] [frames]
#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"

namespace {
// Resident figures of the whole process, in kilobytes: VmRSS and VmHWM from status, and from
// smaps_rollup what of it is shared file pages (libraries' code) and what is the process's own.
// And what of it malloc holds: in use (its heap's and its own mappings') and free in its heap.
struct Memory {
    long rss = 0, peak = 0, pss = 0, privateKb = 0, fileKb = 0, anonKb = 0;
    double mallocInUseMb = 0, mallocFreeMb = 0;
};

long Field(const std::string& text, const char* name) {
    const auto at = text.find(name);
    return at == std::string::npos ? 0 : std::strtol(text.c_str() + at + std::strlen(name), nullptr, 10);
}

Memory Read() {
    auto slurp = [](const char* path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string status = slurp("/proc/self/status"), rollup = slurp("/proc/self/smaps_rollup");
    Memory m;
    m.rss = Field(status, "VmRSS:");
    m.peak = Field(status, "VmHWM:");
    m.fileKb = Field(status, "RssFile:");
    m.anonKb = Field(status, "RssAnon:") + Field(status, "RssShmem:");
    m.pss = Field(rollup, "\nPss:");
    m.privateKb = Field(rollup, "Private_Clean:") + Field(rollup, "Private_Dirty:");
    const struct mallinfo2 heap = mallinfo2();
    m.mallocInUseMb = static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0;
    m.mallocFreeMb = static_cast<double>(heap.fordblks) / 1048576.0;
    return m;
}

void Report(const char* step) {
    const Memory m = Read();
    std::printf(
        "%-46s rss %6.1f MB  peak %6.1f MB  (file pages %5.1f, anonymous %5.1f; pss %5.1f, private %5.1f; "
        "malloc in use %5.1f, free %4.1f)\n",
        step, m.rss / 1024.0, m.peak / 1024.0, m.fileKb / 1024.0, m.anonKb / 1024.0, m.pss / 1024.0,
        m.privateKb / 1024.0, m.mallocInUseMb, m.mallocFreeMb);
    std::fflush(stdout);
}

int Fail(const char* what) {
    std::fprintf(stderr, "warmerge_window_floor: %s: %s\n", what, SDL_GetError());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960, frames = 10;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: warmerge_window_floor [WxH] [frames]\n");
        return 2;
    }
    if (argc > 2) frames = std::max(1, std::atoi(argv[2]));
    Report("the program started (its libraries loaded)");

    // As the game's window opens it (SdlWindowApp::OpenWindow): keep the two the same.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("no video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Report("the video system started");
    SDL_Window* window = SDL_CreateWindow("Warmerge", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return Fail("no window");
    Report("the window opened");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return Fail("no OpenGL 3.3 context");
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    std::fprintf(stderr, "OpenGL %s on %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Report("its OpenGL context made");

    // Every program the game's renderer and canvas build, with their variants.
    struct Source {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* defines;
        bool blend, depth;
    };
    const Source sources[] = {
        {"mesh", GlShaders::kMeshVertex, GlShaders::kMeshFragment, "", false, true},
        {"textured mesh", GlShaders::kMeshVertex, GlShaders::kMeshFragment, "#define TEXTURED\n", false, true},
        {"mesh outline", GlShaders::kMeshVertex, GlShaders::kMeshFragment, "#define OUTLINE\n", false, true},
        {"sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment, "", false, true},
        {"shadow", GlShaders::kShadowVertex, GlShaders::kShadowFragment, "", true, true},
        {"particle", GlShaders::kParticleVertex, GlShaders::kParticleFragment, "", true, true},
        {"canvas pictures", GlShaders::kUiVertex, GlShaders::kUiFragment, "#define PICTURE\n", true, false},
        {"canvas colours", GlShaders::kUiVertex, GlShaders::kUiFragment, "#define COLOUR\n", true, false},
        {"canvas boxes", GlShaders::kUiVertex, GlShaders::kUiFragment, "", true, false},
    };
    std::vector<GlProgram> programs(std::size(sources));
    // Each program on its own line: the first pays for the compiler's one-time set-up.
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (!programs[i].Build(sources[i].name, sources[i].vertex, sources[i].fragment, sources[i].defines)) return 1;
        Report(("  program built: " + std::string(sources[i].name)).c_str());
    }
    Report("the game's 9 shader programs compiled");

    // A triangle over the whole window through each program, so that the driver compiles what it
    // compiles only at a draw (the programs' code for these states).
    GLuint vao = 0, buffer = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    const float corners[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glViewport(0, 0, width, height);
        glClearColor(0.55f, 0.75f, 0.92f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (std::size_t i = 0; i < programs.size(); ++i) {
            if (sources[i].blend) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            if (sources[i].depth) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            programs[i].Use();
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        SDL_GL_SwapWindow(window);
        if (frame == 0) Report("one frame drawn with every program");
    }
    glFinish();
    Report(("after " + std::to_string(frames) + " frames").c_str());

    const Memory m = Read();
    // The line scripts/bench reads.
    std::printf("bare window: resident %ld KB peak %ld KB\n", m.rss, m.peak);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vao);
    programs.clear();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
