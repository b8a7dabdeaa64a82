#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "foundation/prelude.h"

namespace game {

/// Marks its object, and all below it, with the highlight material while it is enabled.
class HighLight final : public Component {
public:
    void enabled() override;
    void disabled() override;

private:
    static inline std::shared_ptr<Material> highLightMaterial;
    /// Remembered, since a pooled child such as a crop may leave the object before the mark is taken off.
    std::vector<Ref<Renderer>> marked_;
};

}  // namespace game
