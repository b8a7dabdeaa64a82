/*
 * Wraps the GL calls that the passes share: a Geometry records its buffers and inputs in a vertex
 * array once, and its draws count into one total for all geometries.
 */
#include "desktop/gl/objects.h"

namespace engine::gl {

namespace {
int drawCalls = 0;
}

void setAttributes(GLuint firstLocation, std::size_t stride, std::initializer_list<Attribute> attributes,
                   GLuint divisor) {
    GLuint location = firstLocation;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attribute.size, attribute.type, attribute.type != GL_FLOAT,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(attribute.offset));
        // A divisor of 0 steps the input with each vertex, 1 with each instance.
        glVertexAttribDivisor(location++, divisor);
    }
}

Geometry::Geometry(std::size_t stride, std::initializer_list<Attribute> attributes) {
    // The vertex array must be bound first, as it records the index buffer and the inputs set
    // after it.
    bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    setAttributes(0, stride, attributes);
}

void Geometry::uploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices, GLenum usage) {
    bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), usage);
    // No index buffer is bound here because bind() brings back the one recorded by the
    // constructor.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
    indexCount_ = indices.size();
}

void Geometry::draw(std::size_t firstIndex, std::size_t indexCount, std::size_t instances) const {
    if (indexCount == 0) return;
    bind();
    // The offset is in bytes: first index 6 becomes 24.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(instances));
    ++drawCalls;
}

int Geometry::takeDrawCalls() { return std::exchange(drawCalls, 0); }

}  // namespace engine::gl
