/*
 * Turns a scene's `objects` into a JSON list of placed templates and adds it as an asset, at the
 * path that the game's own scene configuration gives. The list is added after the last object has
 * been read, so a failing one leaves no partial list behind.
 */
#include "pack/scene_objects.h"

#include "engine/base/json.h"
#include "foundation/resources/manifests.h"

namespace pack {

namespace {

// Reads an optional member by way of its JSON text; an absent one leaves the field at its default.
// A read error is raised again on the member, so that the report points there.
template <class T>
void readMember(const Value& object, std::string_view name, T& field) {
    const Value* member = object.find(name);
    try {
        if (member) field = fromJson<T>(member->json());
    } catch (const ReadError& error) {
        member->fail(error.problem);
    }
}

}  // namespace

std::string objectListPath(const std::string& scene) { return game::SceneConfig::GetSceneConfigPath(scene); }

void addSceneObjects(const Item& scene, const Value& objects, Content& content) {
    if (isBuiltIn(scene.path)) objects.fail("a built-in scene has no object list");
    game::SceneConfigData list{.LevelName = stemOf(scene.path)};
    for (const Value& object : objects.elements()) {
        object.allowOnly({"template", "position", "rotation", "scale", "parent"});
        const std::string& path = object.require("template").scalar();
        if (!isTemplate(path) || !content.hasAsset(path)) object.fail("there is no template " + inQuotes(path));

        auto& placed = list.SceneObjects.emplace_back();
        placed.AssetName = assetNameOf(path);
        readMember(object, "position", placed.Position);
        readMember(object, "rotation", placed.Rotation);
        readMember(object, "scale", placed.Scale);
        readMember(object, "parent", placed.ParentName);
    }
    content.add(objectListPath(scene.path), objects.place(), toJson(list));
}

}  // namespace pack
