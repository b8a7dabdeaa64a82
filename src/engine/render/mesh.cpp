/*
 * Builds meshes from lists of shapes and shares equal ones. The field codec writes a list into a
 * string of bytes, whose 128-bit hash is the key to a cache, and only a miss runs the builder.
 * Mesh fields are read along the same path, so two templates that list the same shapes can share
 * one mesh.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/hash.h"
#include "engine/render/mesh_builder.h"

namespace engine {

namespace {

/// Writes values as bytes that differ whenever the values do.
class Fingerprint final : public ValueWriter {
public:
    std::string bytes;

    void null() override { bytes += '-'; }
    void boolean(bool value) override { bytes += value ? 't' : 'f'; }
    void integer(std::int64_t value) override { append(value); }
    void real(float value) override { append(value); }
    void real(double value) override { append(value); }
    void text(std::string_view value) override {
        // The length goes first, so that "ab", "c" and "a", "bc" give different bytes.
        append(value.size());
        bytes += value;
    }
    void beginList() override { bytes += '['; }
    void endList() override { bytes += ']'; }
    void beginMap() override {}
    // Keys leave no mark, so the fingerprint rests on the values and their order.
    void key(std::string_view) override {}
    void endMap() override {}

private:
    // Raw bytes keep the full precision, where printed digits could merge two close numbers.
    void append(auto value) { (bytes += '#').append(reinterpret_cast<const char*>(&value), sizeof value); }
};

/// Keeps unused meshes for a while too: templates are checked, and pooled objects come and go.
class MeshCache {
public:
    std::shared_ptr<const Mesh> find(Hash128 key) const {
        const auto found = meshes_.find(key);
        return found == meshes_.end() ? nullptr : found->second;
    }
    void add(Hash128 key, std::shared_ptr<const Mesh> mesh) {
        for (const Mesh::Part& part : mesh->parts()) verticesSinceSweep_ += part.vertices.size();
        meshes_[key] = std::move(mesh);
        if (verticesSinceSweep_ < VerticesBetweenSweeps) return;
        verticesSinceSweep_ = 0;
        // A count of 1 means that only the cache still holds the mesh. The one just added
        // survives, because `Mesh::of` keeps its own pointer during the call.
        std::erase_if(meshes_, [](const auto& entry) { return entry.second.use_count() == 1; });
    }

private:
    static constexpr std::size_t VerticesBetweenSweeps = 500000;

    std::map<Hash128, std::shared_ptr<const Mesh>> meshes_;
    std::size_t verticesSinceSweep_ = 0;
};

Mesh build(const std::vector<Shape>& shapes) {
    MeshBuilder builder;
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        try {
            builder.add(shapes[index]);
        } catch (const ReadError& error) {
            // Adds the shape's place in the list to the error, so that its reader can find the
            // faulty shape.
            throw error.inside(std::to_string(index));
        }
    }
    return builder.finish();
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::of(const std::vector<Shape>& shapes) {
    // One cache per thread needs no lock; the price is that equal lists on two threads are built
    // twice.
    thread_local MeshCache cache;
    Fingerprint fingerprint;
    FieldCodec<std::vector<Shape>>::write(shapes, fingerprint);
    const Hash128 key = Hash128::of(fingerprint.bytes);

    std::shared_ptr<const Mesh> mesh = cache.find(key);
    if (!mesh) {
        mesh = std::make_shared<Mesh>(build(shapes));
        cache.add(key, mesh);
    }
    return mesh;
}

// `direction` must not be zero, as it is divided by its length. Parts map evenly to -127 to 127: 1
// gives 254.5, cut to 254, less 127 is 127; 0 gives 127.5, cut to 127, and so exactly 0; -1 gives
// -127.
std::array<std::int8_t, 4> Mesh::packNormal(Vec3 direction) {
    const Vec3 unit = direction / glm::length(direction);
    auto byte = [](float part) {
        return static_cast<std::int8_t>(static_cast<int>(clamp01(part / 2 + 0.5f) * 254 + 0.5f) - 127);
    };
    return {byte(unit.x), byte(unit.y), byte(unit.z), 0};
}

Mesh::Mesh(std::vector<Part> parts) : parts_(std::move(parts)) {
    for (const Part& part : parts_) bounds_.include(part.bounds);
}

void FieldCodec<std::shared_ptr<const Mesh>>::read(std::shared_ptr<const Mesh>& value, const ValueReader& reader) {
    std::vector<Shape> shapes;
    FieldCodec<std::vector<Shape>>::read(shapes, reader);
    value = Mesh::of(shapes);
}

void FieldCodec<std::shared_ptr<const Mesh>>::write(const std::shared_ptr<const Mesh>&, ValueWriter& writer) {
    // Any mesh is written as null, so the output does not tell one from another.
    writer.null();
}

}  // namespace engine
