#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

/// The OpenGL ES 3.0 renderer. Everything here needs the context that it was made in to be current.
namespace engine::gl {

/// Owns one OpenGL object.
template <auto Generate, auto Delete>
class Name {
public:
    Name() { Generate(1, &id_); }
    Name(Name&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Name& operator=(Name&& other) noexcept {
        std::swap(id_, other.id_);
        return *this;
    }
    ~Name() { Delete(1, &id_); }

    operator GLuint() const { return id_; }

private:
    GLuint id_ = 0;
};

using BufferName = Name<glGenBuffers, glDeleteBuffers>;
using TextureName = Name<glGenTextures, glDeleteTextures>;
using FramebufferName = Name<glGenFramebuffers, glDeleteFramebuffers>;
using VertexArrayName = Name<glGenVertexArrays, glDeleteVertexArrays>;

/// One member of a vertex. Bytes reach the shader as fractions.
struct Attribute {
    GLint size;
    GLenum type;
    std::size_t offset;
};

/// Points the shader inputs from `firstLocation` on at the bound array buffer.
void setAttributes(GLuint firstLocation, std::size_t stride, std::initializer_list<Attribute> attributes,
                   GLuint divisor = 0);

/// Indexed triangles on the device.
class Geometry {
public:
    Geometry(std::size_t stride, std::initializer_list<Attribute> attributes);

    template <class Vertices>
    void upload(const Vertices& vertices, std::span<const std::uint32_t> indices, GLenum usage) {
        uploadBytes(std::as_bytes(std::span(vertices)), indices, usage);
    }
    void bind() const { glBindVertexArray(array_); }
    void draw(std::size_t firstIndex, std::size_t indexCount, std::size_t instances = 1) const;
    void drawAll(std::size_t instances = 1) const { draw(0, indexCount_, instances); }

    /// Draw calls made since the last time this was asked.
    static int takeDrawCalls();

private:
    void uploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, GLenum usage);

    VertexArrayName array_;
    BufferName vertices_, indices_;
    std::size_t indexCount_ = 0;
};

/// Switches a capability such as GL_BLEND.
inline void setCapability(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

}  // namespace engine::gl
