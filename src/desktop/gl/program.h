#pragma once

#include <map>
#include <string>
#include <string_view>

#include "desktop/gl/objects.h"
#include "engine/base/math.h"

namespace engine::gl {

/// A linked pair of shaders. The setters need it to be in use, and ignore a uniform that it lacks.
class Program {
public:
    /// `source` holds both stages, told apart by the macro VERTEX; VARYING is `out` in one and `in` in the
    /// other. Throws when it does not compile.
    explicit Program(const std::string& source);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(id_); }

    void use() const { glUseProgram(id_); }
    void set(const char* name, float value) const { glUniform1f(find(name), value); }
    void set(const char* name, Vec2 value) const { glUniform2fv(find(name), 1, &value.x); }
    void set(const char* name, Vec3 value) const { glUniform3fv(find(name), 1, &value.x); }
    void set(const char* name, Vec4 value) const { glUniform4fv(find(name), 1, &value.x); }
    void set(const char* name, const Mat4& value) const { glUniformMatrix4fv(find(name), 1, GL_FALSE, &value[0].x); }
    void setList(const char* name, std::span<const Vec4> values) const;

private:
    GLint find(const char* name) const { return glGetUniformLocation(id_, name); }

    GLuint id_;
};

/// The variants of one shader, compiled when first used. Choosing by macro keeps branches out of the shaders,
/// which matters where a processor runs them.
class ProgramSet {
public:
    /// The source is these pieces, one after another.
    explicit ProgramSet(std::initializer_list<std::string_view> pieces);

    /// `macros` is a list of #define lines.
    const Program& use(const std::string& macros = "");

private:
    std::string source_;
    std::map<std::string, Program> variants_;
};

inline Vec4 toVector(Color color) { return {color.r, color.g, color.b, color.a}; }

}  // namespace engine::gl
