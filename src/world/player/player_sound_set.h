#pragma once

#include <array>
#include <memory>

#include "engine/media/audio_source.h"
#include "foundation/prelude.h"
#include "world/player/player_state.h"

namespace game {

/// A sound for each of the player's states up to the throw, played on the audio source of the same object.
class PlayerSoundSet final : public Component {
public:
    /// Stops what plays, and plays the state's sound if it has one. Only that of running loops.
    void playStateSound(EnumPlayerState state);
    void stopSound();

    /// "clipIDLE", "clipRUN" and so on.
    void fields(Fields& f) override;

private:
    std::array<std::shared_ptr<AudioClip>, EPS_THROW + 1> clips_;
};

}  // namespace game
