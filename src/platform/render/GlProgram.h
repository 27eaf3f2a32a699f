#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

// A linked pair of GLSL shaders. Sources are written for GLSL 330 core and kept within what
// GLSL ES 300 also accepts, so that a phone build only changes the version line.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the driver's message once and returns false. defines
    // (lines such as "#define TEXTURED\n") go before both sources, for a shader built in variants.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource, const char* defines = "");
    void Use() const { glUseProgram(_id); }
    GLint Uniform(const char* name);
    GLuint id() const { return _id; }
    bool ok() const { return _id != 0; }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};
