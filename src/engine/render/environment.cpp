/*
 * Finds the render settings and the colour grade in force: the last suitable entry of a live list
 * wins, and a static fallback serves when there is none.
 */
#include "engine/render/environment.h"

namespace engine {

ENGINE_COMPONENT(Environment);
ENGINE_COMPONENT(PostVolume);
ENGINE_ASSET(VolumeProfile, asset);

RenderSettings& RenderSettings::current() {
    static RenderSettings withoutEnvironment;
    const auto environments = Environment::live();
    return environments.empty() ? withoutEnvironment : environments.back()->settings;
}

const VolumeProfile& PostVolume::currentProfile() {
    static const VolumeProfile neutral;
    const VolumeProfile* newest = &neutral;
    for (const PostVolume* volume : live()) {
        // Volumes without a profile are passed over, so they do not hide an older grade.
        if (volume->profile) newest = volume->profile.get();
    }
    return *newest;
}

}  // namespace engine
