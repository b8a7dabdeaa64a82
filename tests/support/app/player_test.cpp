/*
 * Builds a small scene around the shipped player prefab: a floor, a camera rig, two sticks and a
 * short item table. Order matters in setup: the base fixture loads the shipped tables before the
 * item table is loaded again from the text here, and the player, rig and sticks are in place
 * before the first frames run. Dummies are built separately, by the tests that need a target.
 */
#include "support/app/player_test.h"

#include "foundation/game_message.h"
#include "support/core/tables.h"
#include "support/scenery.h"
#include "world/player/player_input.h"
#include "world/view/camera_control_roll.h"

namespace test {

using namespace game;

namespace {

Ref<JoyStick> makeStick(const char* name, Vec2 at) {
    const Ref<Rect> base = Rect::create(name, UIManager::inst().canvas()->object(), {200, 200});
    base->setAnchoredPosition(at);
    Rect::create("knob", base->object(), {100, 100});
    return base->object().add<JoyStick>();
}

Ref<Object> makeRig(Ref<Object> target) {
    const Ref<Object> rig = Object::create("rig"), camera = Object::create("camera", rig);
    // The tilt is on the child, so the rig's own rotation stays unturned.
    camera->setLocalEulerAngles({53, 0, 0});
    camera->add<Camera>();
    rig->add<CameraControlRoll>()->playerTarget = target;
    return rig;
}

}  // namespace

Ref<Dummy> Dummy::at(Vec3 position, MonsterAI ai, float height) {
    const Ref<Object> body = Object::create("dummy");
    body->setTag(MonsterTag);
    body->setLayer(GameConfig::Layer_Monster);
    body->setPosition(position);
    body->add<CharacterController>(0.3f, height);
    const Ref<Dummy> dummy = body->add<Dummy>();
    dummy->row_.MonAI = ai;
    // The info points into the dummy itself, so the row lives exactly as long as the creature that
    // reads it.
    dummy->mInfo = &dummy->row_;
    dummy->view = 8;
    // lost() subtracts hp from this same constant, so the two must agree.
    dummy->SetMaxHP(Health);
    return dummy;
}

void PlayerTest::SetUp() {
    PanelTest::SetUp();
    // The ids match the Item enum in the header, from Axe as 1 to Stick as 13; a row and its
    // enumerator must be added or moved together.
    loadTable("item", R"(
        id,type,src,weight,durable,rot,stack,p,p,p,p,p,p,p,p
        1,1000,13,0,9000,0,1,20,1000,1,0,0,1.7,0,1
        2,1001,18,0,9000,0,1,10,1000,1,60,3,1.5,0,0
        3,2001,21,0,9000,0,1,20,500,4,2,1,0,0,0
        4,3000,0,0,0,0,50,1000,1,0,0,0,0,0,0
        5,3000,0,0,0,0,50,1000,6,2,2,0,0,0,0
        6,3000,0,0,0,0,50,0,5,3,1,0,0,0,0
        7,9000,0,0,0,0,5,6,3,1,2,80,0,0,0
        8,4000,3,0,9000,0,1,0,0,0,0,0,0,0,0
        9,6000,32,0,9000,0,1,0,0,0,0,0,0,0,0
        10,8000,0,0,0,0,1,60,1,0,0,0,0,0,0
        11,0,0,40000,0,0,1,0,0,0,0,0,0,0,0
        12,1000,12,0,1,13,1,20,1000,1,0,0,1.7,0,0
        13,1000,11,0,0,0,1,5,1000,1,0,0,1.3,0,0
    )");
    makeFloor()->object().setLayer(GameConfig::Layer_ground);
    player = GOPool::inst().GetGameObjectWithPrefabName("role/player.prefab")->get<PlayerControl>();
    rig = makeRig(player->object());
    PlayerInput::moveJoy = makeStick("move", {-600, -300});
    PlayerInput::moveJoy->isMain = true;
    PlayerInput::attackJoy = makeStick("attack", {600, -300});
    PlayerInput::attackJoy->safeRange = 0.3f;
    // The main scene's controller does this in the game.
    GameMessage::inst().addEventListener(GameMessage::EventPlayerHPChanged, player.get(),
                                         [this](int, const EventData&) { player->resetHP(); });
    runFrames();
    player->initData();
    runFrames();
}

ItemPtr PlayerTest::wear(int item) {
    data.setEquipmentItem(give(item)->id);
    // A player who is not idle in time is recorded as a failure, but the test goes on.
    EXPECT_TRUE(reaches(EPS_IDLE));
    return data.getEquipmentItem(item);
}

bool PlayerTest::reaches(EnumPlayerState state, float seconds) const {
    return runUntil([&] { return player->AnimState() == state; }, seconds);
}

}  // namespace test
