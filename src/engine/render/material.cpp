/*
 * Hands all callers the same default material, so a change to it reaches each of them; looking up
 * a parameter does not insert it.
 */
#include "engine/render/material.h"

namespace engine {

ENGINE_ASSET(Material, mat);

const std::shared_ptr<Material>& Material::standard() {
    static const auto material = std::make_shared<Material>();
    return material;
}

Vec4 Material::getVector(const std::string& name) const {
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? Vec4(0) : found->second;
}

}  // namespace engine
