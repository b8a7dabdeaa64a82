#pragma once

#include <string>

#include "engine/assets/asset.h"

namespace engine {

/// A sound: an ".mp3". It stays compressed here; the speaker decodes it.
class AudioClip final : public Asset {
public:
    const std::string& bytes() const { return bytes_; }
    /// In seconds.
    float length() const { return length_; }

protected:
    void decode(std::string_view bytes, const AssetResolver&) override;

private:
    std::string bytes_;
    float length_ = 0;
};

}  // namespace engine
