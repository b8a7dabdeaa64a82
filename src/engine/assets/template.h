#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/runtime/object.h"

namespace engine {

/// A tree of objects to make copies of: a ".prefab", or a ".scene", whose root only holds the scene's objects.
///
/// Packed, it is a JSON object with the optional members `name`, `tag`, `layer` (a name; a child without
/// one has its parent's), `active`, `position`, `rotation` (degrees), `scale` and `children` (a list of the
/// same). Every other member names a component and holds its fields and, optionally, `enabled`; a list
/// there gives several components of that type.
class Template final : public Asset {
public:
    Template();
    ~Template() override;

    /// For tests and tools. Throws `ReadError`.
    static std::shared_ptr<Template> fromJson(std::string_view json, const AssetResolver& resolve = {});

    /// A copy with the template's own pose as its local pose. The whole tree exists, with all fields set,
    /// before the first component is `created`.
    Ref<Object> instantiate(Ref<Object> parent = {}) const;
    /// The same, at a place in the world.
    Ref<Object> instantiate(Vec3 position, Quat rotation, Ref<Object> parent = {}) const;
    /// Copies of the root's children, as root objects.
    void instantiateAsScene() const;

    /// The pose of the root.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 scale() const;

protected:
    void decode(std::string_view bytes, const AssetResolver& resolve) override;

private:
    struct Node;
    struct Data;
    class Builder;

    Object& dormantCopy(Ref<Object> parent) const;

    std::unique_ptr<Data> data_;
};

/// A field that refers to another object of the same template, or to a component of it, holds that
/// object's name or a path such as "window/title". It is looked for below the component's own object
/// first, then below each ancestor in turn. "." is the component's own object.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::Other;
    static void read(Ref<T>& value, const ValueReader& reader) {
        Object* target = reader.isNull() ? nullptr : reader.link();
        if constexpr (std::same_as<T, Object>) {
            value = target;
        } else {
            value = target ? target->get<T>() : nullptr;
            if (target && !value) throw ReadError("\"" + reader.text() + "\" lacks the component wanted here");
        }
    }
    static void write(const Ref<T>&, ValueWriter& writer) { writer.null(); }
};

}  // namespace engine
