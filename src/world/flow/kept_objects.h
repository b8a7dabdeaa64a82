#pragma once

#include "foundation/prelude.h"

namespace game {

/// Lets its object survive scene loads.
class DontDestroyOnLoadMe final : public Component {
public:
    void created() override;
};

/// Lets an object of scene "main" survive the loads of maps, until the player returns to the title.
class MainSceneGlobalBehaviour final : public Component {
public:
    void created() override;
    void destroyed() override;
};

}  // namespace game
