#pragma once

#include "engine/base/fields.h"
#include "engine/render/live_list.h"
#include "engine/runtime/object.h"

namespace engine {

/// Clouds before the sun for as long as it is live: shadows pale and the day turns grey. They gather over a few
/// seconds.
class Overcast final : public Listed<Overcast, Component> {
public:
    /// The share of the sunlight that the thickest clouds hold back now.
    static float current();

    float cover = 0.7f;  ///< that share once they have gathered

    void fields(Fields& f) override { ENGINE_FIELDS(f, cover); }
    void enabled() override;
    void frame() override;

private:
    float gathered_ = 0;
};

}  // namespace engine
