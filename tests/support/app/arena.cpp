/*
 * Builds a small world by hand in a fixed order: the random seed, the panels, the ground and
 * camera, and then the player, who gets a frame before his data is set up and another after it.
 */
#include "support/app/arena.h"

#include "engine/render/camera.h"
#include "support/app/panel_test.h"
#include "support/scenery.h"

namespace test {

using namespace game;

Ref<Object> addBlock(Vec3 center, Vec3 size, const std::string& layer) {
    Object& block = makeBox(layer, center, size)->object();
    block.setLayer(Layers::number(layer));
    return block;
}

Ref<PlayerControl> startArena() {
    Random::seed(1);
    startPanels();
    // The block is 2 high with its middle at -1, which puts its top at 0.
    addBlock(-Up, {400, 2, 400}, "ground");
    const Ref<Object> camera = Object::create("camera");
    camera->add<Camera>();
    camera->setPosition({0, 8, -6});
    camera->lookAt({});

    const auto player = GOPool::inst().GetGameObjectWithPrefabName("role/player.prefab", {}, {})->get<PlayerControl>();
    runFrames();
    player->initData();
    runFrames();
    return player;
}

}  // namespace test
