#pragma once

#include "desktop/gl/program.h"
#include "desktop/gl/scene_view.h"

namespace engine::gl {

/// Fills what no mesh covered: the fog's colour up to the horizon, turning into the sky's above it.
class SkyPass {
public:
    SkyPass();

    void draw(const SceneView& view);

private:
    ProgramSet programs_;
    Geometry screen_;
};

}  // namespace engine::gl
