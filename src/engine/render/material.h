#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace engine {

enum class Shader : int {
    Lit,        ///< meshes: their own colours times `color`, lit by the scene
    Highlight,  ///< meshes: a pulsing coat of `color` over whatever else draws them
    Iris,       ///< interface: `color`, but for a circle of radius "_maxval" around "_center"
    Reveal,     ///< interface: `color` wherever the picture is transparent, and nothing where it is opaque
};
ENGINE_ENUM(Shader, {"lit", Shader::Lit}, {"highlight", Shader::Highlight}, {"iris", Shader::Iris},
            {"reveal", Shader::Reveal})

/// A way to draw something: a ".mat". A change shows on everything that shares the material.
class Material final : public DocumentAsset {
public:
    /// What a renderer draws with until it is told otherwise.
    static const std::shared_ptr<Material>& standard();

    Shader shader = Shader::Lit;
    Color color;

    /// The shader's parameters; one that was never set is zero.
    float getFloat(const std::string& name) const { return getVector(name).x; }
    void setFloat(const std::string& name, float value) { setVector(name, Vec4(value)); }
    Vec4 getVector(const std::string& name) const;
    void setVector(const std::string& name, Vec4 value) { parameters_[name] = value; }

    void fields(Fields& f) override { ENGINE_FIELDS(f, shader, color, parameters_); }

private:
    OrderedMap<std::string, Vec4> parameters_;
};

}  // namespace engine
