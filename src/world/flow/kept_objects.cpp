/*
 * Keeps objects across scene loads, and destroys those of the main scene when its unload is
 * announced.
 */
#include "world/flow/kept_objects.h"

#include "foundation/game_message.h"

namespace game {

ENGINE_COMPONENT(DontDestroyOnLoadMe);
ENGINE_COMPONENT(MainSceneGlobalBehaviour);

void DontDestroyOnLoadMe::created() { Scenes::keep(object()); }

void MainSceneGlobalBehaviour::created() {
    Scenes::keep(object());
    GameMessage::inst().addEventListener(GameMessage::EventMainSceneUnload, this,
                                         [this](int, const EventData&) { destroy(object()); });
}

// The handler captures this component, so it must not stay registered after the component is gone.
void MainSceneGlobalBehaviour::destroyed() { GameMessage::inst().removeAllEventWithListener(this); }

}  // namespace game
