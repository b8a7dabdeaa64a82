#pragma once

#include <functional>

#include "foundation/prelude.h"

namespace game {

/// The agreement dialog on its own, for a scene that has a canvas but no panel manager.
class lmrlAgreePanel final : public Component {
public:
    /// `callback` gets 1 when the player accepts and 0 otherwise.
    static void show(std::function<void(int)> callback);

    void started() override;

private:
    void onBtnClick(const std::string& button);

    std::function<void(int)> resultCallBack;
};

}  // namespace game
