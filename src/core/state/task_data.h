#pragma once

#include "engine/base/fields.h"

namespace game {

/// One of the player's current tasks.
struct TaskData {
    /// Tasks that the game itself starts. From `FirstSystemTask` up, a task is no part of the story.
    static constexpr int FirstSystemTask = 10000000;
    static constexpr int TrainingTask = 10000000;
    static constexpr int AnyNewGameTask = 10000100;
    static constexpr int NormalGameTask = 20000000;
    /// Never started: its actions run when a save of an older version is loaded.
    static constexpr int SaveUpgradeTask = 30000000;

    int id = 0;     ///< row of the task table
    int value = 0;  ///< progress towards the row's goal
    bool completed = false;

    void fields(engine::Fields& f) { ENGINE_FIELDS(f, id, value, completed); }
};

}  // namespace game
