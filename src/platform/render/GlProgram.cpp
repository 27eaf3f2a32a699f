/*
 * Turns a pair of shader sources into a linked OpenGL program. Build compiles both stages, links
 * them and sets _id only once every step has succeeded, so a failed build leaves the object as it
 * was. Uniform then looks locations up in that program and remembers them. The OpenGL context must
 * be current for all of this, the destructor included.
 */
#include "platform/render/GlProgram.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Log.h"

namespace {
// The shaders are written within both languages: only the version line tells a desktop's OpenGL
// 3.3 from a phone's OpenGL ES 3.0.
const char* VersionLine() { return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n"; }

// The driver's message about a shader or a program that failed.
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint id, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(id, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed character, so that an empty log still reads as an empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
    getLog(id, len, nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum type, const char* source, const char* defines) {
    GLuint s = glCreateShader(type);
    // GLSL wants the version line before anything else, so the defines can only follow it.
    const char* parts[] = {VersionLine(), defines, source};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("shader {} ({}) does not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   InfoLog(s, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      const char* defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("shader {} does not link: {}", name, InfoLog(p, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(p);
        return false;
    }
    _id = p;
    return true;
}

// A name the program lacks is remembered too, as -1, which the glUniform calls ignore.
GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    const GLint loc = glGetUniformLocation(_id, name);
    _uniforms.emplace(name, loc);
    return loc;
}
