/*
 * Passes texture lookups by path straight to the resource manager, keeping nothing here.
 */
#include "ui/framework/sprite_pool.h"

#include "foundation/resources/resources_manager.h"

namespace game {

std::shared_ptr<Texture> SpritePool::GetSprite(const std::string& path) {
    return ResourcesManager::LoadRes<Texture>(path);
}

}  // namespace game
