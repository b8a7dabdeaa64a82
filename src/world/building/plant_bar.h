#pragma once

#include <string>

#include "foundation/pool/go_pool.h"

namespace engine {
class Text;
}

namespace game {

/// The label over a farm plot: the crop's name and age, and icons that ask for water and fertiliser.
class PlantBar final : public Component, public IGOPollCacheObject {
public:
    /// Shows nothing at first. Empty when its template is missing.
    static Ref<PlantBar> create();

    void updateState(const std::string& title, const std::string& state, bool needw, bool needf);
    /// The icons.
    void show(bool needf, bool needw);
    /// The texts.
    void show(bool v);
    /// Gives the bar back to the pool.
    void destroy();

    void onRecovery() override { engine::destroy(this); }
    void created() override;

private:
    Ref<Object> mImgFertilizer, mImgWater, mBar;
    Ref<Text> mTxt_name, mTxt_state;
};

}  // namespace game
