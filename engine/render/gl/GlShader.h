#pragma once
// A linked GLSL program with cached uniform locations. Compile errors are logged with the
// shader's name and leave the program invalid (draws with it are skipped).
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace qm {

class GlShader {
public:
    GlShader() = default;
    GlShader(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(GlShader&& o) noexcept;
    GlShader& operator=(GlShader&& o) noexcept;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace qm
