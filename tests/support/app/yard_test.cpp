/*
 * Sets up an outdoor stage on top of PanelTest. SetUp lays the ground, then adds the player, the
 * camera and the sun; the other methods work on those shared objects, and build pairs the object
 * that place makes with a record in the game data.
 */
#include "support/app/yard_test.h"

#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace test {

using namespace game;

void YardTest::SetUp() {
    PanelTest::SetUp();
    makeFloor()->object().setLayer(GameConfig::Layer_ground);

    player = makeCharacter("player", FarAway)->object();
    player->setTag(PlayerTag);
    player->setLayer(GameConfig::Layer_player);
    player->add<RoleBase>()->SetMaxHP(100);

    camera = Object::create("camera");
    camera->add<Camera>();
    watch({});
    const Ref<Object> sun = Object::create("sun");
    sun->setEulerAngles({48, -20, 0});
    const Ref<Light> light = sun->add<Light>();
    light->type = LightType::Directional;
    light->intensity = 0.8f;
}

void YardTest::standAt(Vec3 position) {
    player->setPosition(position);
    runFrames(4);
}

bool YardTest::canWalk(Vec3 from, Vec3 to) {
    // The way is cut into forty moves, so 10 units go in steps of 0.25. A body that is held up or
    // slides aside ends off the target and fails the check below.
    constexpr int Steps = 40;
    standAt(from);
    for (int step = 0; step < Steps; ++step) player->get<CharacterController>()->move((to - from) / float(Steps));
    return glm::length(flat(player->position() - to)) < 0.1f;
}

void YardTest::watch(Vec3 point, float zoom) {
    // The offset is 10 units long at zoom 1 (8 up, 6 back), and 20 at zoom 2.
    camera->setPosition(point + fromEuler(0, 45, 0) * Vec3(0, 8, -6) * zoom);
    camera->lookAt(point);
}

Ref<Object> YardTest::place(int src, Vec3 position, float heading) {
    return GOPool::inst().GetGameObjectWithPrefabName(format("obj/obj{0}.prefab", src), position,
                                                      fromEuler(0, heading, 0));
}

Ref<BuildingController> YardTest::build(int recipe, Vec3 position, float heading) {
    const auto record = std::make_shared<BuildingData>();
    record->id = data.getNewBuildingSN();
    // The recipe is stored negated, 3 as -3, before buildInfo() is asked for the prefab.
    record->itemDef = -recipe;
    record->src = record->buildInfo()->prefab;
    data.mBuildings()[record->id] = record;
    const auto building = BuildingController::createFromObject(place(record->src, position, heading), *record);
    runFrames();
    return building;
}

}  // namespace test
