#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "foundation/prelude.h"

namespace game {

/// On the player: keeps him in sight of the main camera. Ten times a second it looks along lines from the camera to
/// his body, and fades, for a moment, whatever drawn thing stands taller than he does in the way: crowns, roofs,
/// walls; a door less, but for the trim of its leaves. Things no taller than he is, such as crates, stay as they
/// are, and so do a post narrower than he is, lamps with a switch, and creatures, pets and people, however high they
/// raise their arms: a person's body keeps him far enough off that the one behind shows head and shoulders over the
/// other. So too for the thing that his first button is for, other than a door or a way out, and for a creature that
/// comes at him or stands close enough to strike: what stands taller than he is before most of it fades.
class ClearSight final : public Component {
public:
    /// Looks once, now.
    void fadeWhatHidesThePlayer();

    void frame() override;

    /// Something that stood before two of the lines to him, and where he and the camera stood then.
    struct Held {
        Ref<MeshRenderer> renderer;
        Vec3 feet, eye;
    };

private:
    /// Adds to `inTheWay` what stands taller than he is above `feet`, the thing's own, and hides most of `thing` from
    /// the camera.
    void fadeWhatHides(Object& thing, Vec3 eye, Vec3 feet, Vec3 side,
                       std::vector<std::pair<Ref<MeshRenderer>, float>>& inTheWay);

    float m_tick = 0;          ///< seconds since the last look
    std::vector<Held> m_held;  ///< kept faded while they still stand before one line and nothing has moved
};

}  // namespace game
