#pragma once

#include "pack/content.h"

namespace pack {

/// The path of the asset that holds a scene's object list.
std::string objectListPath(const std::string& scene);

/// Makes that asset from the scene's `objects`: templates that the game places once the scene has loaded.
void addSceneObjects(const Item& scene, const Value& objects, Content& content);

}  // namespace pack
