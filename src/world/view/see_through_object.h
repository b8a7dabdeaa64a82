#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// Fades its object's mesh to a glimpse for as long as that is renewed; then brings it back and destroys itself.
/// Its children fade only by their own.
class SeeThroughObject final : public Component, public IGOPollCacheObject {
public:
    /// Share of the mesh's own opacity that is left while it is faded.
    static constexpr float FadedOpacity = 0.4f;

    /// For `sec` seconds from now, down to `opacity`, a share of the mesh's own.
    void keepFaded(float sec, float opacity = FadedOpacity);

    /// Whether a mesh that is fading or faded lies across the line from `from` to `to`: what is seen along it is seen
    /// only because that mesh gave way to show the player.
    static bool fadedAcross(Vec3 from, Vec3 to);

    void created() override;
    void frame() override;
    void destroyed() override;
    /// The object goes to the pool whole.
    void onRecovery() override { destroy(this); }

private:
    void restore();

    Ref<MeshRenderer> m_renderer;
    Color m_color;                   ///< the mesh's own
    float m_faded = 0;               ///< share of the way to faded, 0 to 1
    float m_opacity = FadedOpacity;  ///< share of the mesh's own opacity left when fully faded
    float m_tm = 0;                  ///< seconds left

    static std::vector<Ref<SeeThroughObject>> s_fading;
};

}  // namespace game
