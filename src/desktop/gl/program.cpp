/*
 * Compiles shader programs from one source text that holds both stages, told apart by the VERTEX
 * macro. ProgramSet joins the pieces once and keeps one compiled program for each macro string.
 */
#include "desktop/gl/program.h"

#include <stdexcept>

namespace engine::gl {

namespace {

// The #version line must open a shader, so macros and source come after the preamble as a second
// string.
constexpr const char* VertexPreamble = "#version 300 es\n#define VERTEX\n#define VARYING out\n";
constexpr const char* FragmentPreamble = R"(#version 300 es
#define VARYING in
precision highp float;
precision highp sampler2D;
precision highp sampler2DShadow;
out vec4 result;
)";

/// Answers the compiler's complaints.
std::string attachStage(GLuint program, GLenum stage, const char* preamble, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* const pieces[] = {preamble, source.c_str()};
    glShaderSource(shader, 2, pieces, nullptr);
    glCompileShader(shader);
    char log[1024] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    // Only marks the shader; it lives on while attached to the program.
    glDeleteShader(shader);
    return log;
}

}  // namespace

Program::Program(const std::string& source) : id_(glCreateProgram()) {
    std::string complaints = attachStage(id_, GL_VERTEX_SHADER, VertexPreamble, source);
    complaints += attachStage(id_, GL_FRAGMENT_SHADER, FragmentPreamble, source);
    glLinkProgram(id_);
    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked) return;

    char log[1024] = "";
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    // The destructor does not run when a constructor throws, so the program is released here.
    glDeleteProgram(id_);
    throw std::runtime_error("a shader does not compile: " + complaints + log);
}

void Program::setList(const char* name, std::span<const Vec4> values) const {
    glUniform4fv(find(name), static_cast<GLsizei>(values.size()), &values.data()->x);
}

ProgramSet::ProgramSet(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) source_ += piece;
}

const Program& ProgramSet::use(const std::string& macros) {
    auto variant = variants_.find(macros);
    // Compiled at first use, which can throw. The key is the exact text, so the same macros in
    // another order make a second program.
    if (variant == variants_.end()) variant = variants_.try_emplace(macros, macros + source_).first;
    variant->second.use();
    return variant->second;
}

}  // namespace engine::gl
