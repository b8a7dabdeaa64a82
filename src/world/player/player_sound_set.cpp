/*
 * Maps player states to sound clips, which are named in `fields` and played through the object's
 * audio source.
 */
#include "world/player/player_sound_set.h"

namespace game {

ENGINE_COMPONENT(PlayerSoundSet);

void PlayerSoundSet::fields(Fields& f) {
    // The position in this list is the state's number, so its order must follow `EnumPlayerState`.
    constexpr std::array<std::string_view, EPS_THROW + 1> Names{
        "clipIDLE", "clipRUN",          "clipATTACK",    "clipDOWN", "clipUP",   "clipCHANGE",
        "clipDIE",  "clipRESEARCHDOWN", "clipRESEARCUP", "clipROLL", "clipTHROW"};
    for (std::size_t state = 0; state < Names.size(); ++state) f(Names[state], clips_[state]);
}

void PlayerSoundSet::playStateSound(EnumPlayerState state) {
    const Ref<AudioSource> source = object().get<AudioSource>();
    if (!source) return;
    // Later states, such as riding, have no slot and get a null clip.
    source->clip = state >= EPS_IDLE && state <= EPS_THROW ? clips_[state] : nullptr;
    source->loop = state == EPS_RUN;
    source->play();
}

void PlayerSoundSet::stopSound() {
    if (const Ref<AudioSource> source = object().get<AudioSource>()) source->stop();
}

}  // namespace game
