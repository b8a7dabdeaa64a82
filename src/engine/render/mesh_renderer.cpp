#include "engine/render/mesh_renderer.h"

#include "engine/runtime/frame_loop.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer);

void MeshRenderer::setColor(Color color) {
    color_ = color;
    changed();
}

Bounds MeshRenderer::bounds() const {
    if (boundsStale_) {
        bounds_ = (mesh_ ? mesh_->bounds() : Bounds{}).transformed(object().worldMatrix());
        boundsStale_ = false;
    }
    return bounds_;
}

int MeshRenderer::framesUnchanged() const { return Time::frameCount() - changedInFrame_; }

void MeshRenderer::fields(Fields& f) {
    f("shapes", mesh_);
    ENGINE_FIELDS(f, color_, materials_);
}

void MeshRenderer::enabled() {
    Listed::enabled();
    changed();
}

void MeshRenderer::changed() {
    static std::uint64_t lastRevision = 0;
    revision_ = ++lastRevision;
    changedInFrame_ = Time::frameCount();
    boundsStale_ = true;
}

}  // namespace engine
