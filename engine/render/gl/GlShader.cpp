/*
 * Compiles a vertex and a fragment stage, links them into a program and owns it until destruction
 * or move assignment. A failure in either stage or in the link ends with program_ at 0. A GL
 * context must be current for construction, for uniform lookups and whenever a held program is
 * deleted.
 */
#include "engine/render/gl/GlShader.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace qm {

namespace {
GLuint compile(const char* name, GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        Log::error("render", std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlShader::GlShader(const char* name, const char* vs, const char* fs) {
    // Both stages are compiled before either result is tested, so one construction logs the errors
    // of both.
    GLuint v = compile(name, GL_VERTEX_SHADER, vs), f = compile(name, GL_FRAGMENT_SHADER, fs);
    if (v && f) {
        program_ = glCreateProgram();
        glAttachShader(program_, v);
        glAttachShader(program_, f);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buf[2048];
            glGetProgramInfoLog(program_, sizeof buf, nullptr, buf);
            Log::error("render", std::string(name) + " shader link: " + buf);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program keeps working without these handles; the deletes also free the surviving
    // stage when the other failed to compile.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

GlShader::GlShader(GlShader&& o) noexcept
    : program_(std::exchange(o.program_, 0)), uniforms_(std::move(o.uniforms_)) {
}

GlShader& GlShader::operator=(GlShader&& o) noexcept {
    if (this != &o) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(o.program_, 0);
        uniforms_ = std::move(o.uniforms_);
    }
    return *this;
}

// A name the program lacks gives -1, which is cached like a real location and which glUniform
// calls silently ignore.
GLint GlShader::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace qm
