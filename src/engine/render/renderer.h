#pragma once

#include <memory>
#include <vector>

#include "engine/base/bounds.h"
#include "engine/render/live_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/runtime/object.h"

namespace engine {

/// A component that shows something in the scene while it is live; hide it with `setEnabled`.
class Renderer : public Component {
public:
    using Materials = std::vector<std::shared_ptr<Material>>;

    /// In the world.
    virtual Bounds bounds() const = 0;

    /// At first only `Material::standard`. A mesh is drawn once with each; other renderers keep their own look.
    const Materials& materials() const { return materials_; }
    void setMaterials(Materials materials) { materials_ = std::move(materials); }

protected:
    Materials materials_{Material::standard()};
};

/// A corner of a see-through quad in the world.
struct EffectVertex {
    Vec3 position;
    Vec2 uv;
    Texture::Pixel color;
};

/// A renderer of see-through quads that are made anew for each drawing: sprites, lines and particles.
class EffectRenderer : public Listed<EffectRenderer, Renderer> {
public:
    bool lit = false;       ///< darkens at night
    bool additive = false;  ///< adds its light to what is behind it
    bool onTop = false;     ///< never hidden by meshes

    /// Appends four corners for each quad, in order round its edge, as seen by a camera on `eye`.
    virtual void buildQuads(const Object& eye, std::vector<EffectVertex>& corners) const = 0;
    /// Null draws plain colour.
    virtual std::shared_ptr<Texture> texture() const { return nullptr; }

    void fields(Fields& f) override { ENGINE_FIELDS(f, lit, additive, onTop); }

protected:
    /// `across` and `up` reach from the centre to the picture's right and top edges.
    static void addQuad(std::vector<EffectVertex>& corners, Vec3 center, Vec3 across, Vec3 up, Color color);
};

}  // namespace engine
