/*
 * Carries a ride from the parked bike through mounting and dismounting back to a parked one. The
 * player's animation state steers it: each frame either tries to mount, lets the object follow the
 * model through a clip, or drives. Mounting replaces the map object with a pooled one, which
 * `takeOver` makes a physical body, and `onOff` undoes that. `mMotorAnim` doubles as the sign that
 * a bike is ridden, because `bike` is derived from it, so it is cleared only after the last use of
 * the bike.
 */
#include "world/player/player_ride_control.h"

#include "core/state/game_data.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/runtime/scenes.h"
#include "foundation/game_message.h"
#include "foundation/object_helper.h"
#include "world/flow/game_control.h"
#include "world/map/map_grid_manage.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr float MountReach = 5;
constexpr int LeftSide = -1;

/// The name of the nearer mount point in reach; null when there is none.
const char* nearerMountPoint(const Object& bike, Vec3 rider) {
    const char* nearer = nullptr;
    // Starting at the reach lets one comparison both limit and choose. With the right point at 3
    // and the left at 4, the right lowers this to 3 and the left is skipped; at equal distances
    // the right, tested first, stays.
    float nearest = MountReach;
    for (const char* name : {"point_r", "point_l"}) {
        const Ref<Object> point = bike.find(name);
        if (!point || glm::distance(point->position(), rider) >= nearest) continue;
        nearest = glm::distance(point->position(), rider);
        nearer = name;
    }
    return nearer;
}

Ref<Light> headlampOf(Ref<Object> bike) { return bike ? bike->getInChildren<Light>() : nullptr; }

}  // namespace

void PlayerRideControl::started() {
    mPlayer = object().get<PlayerControl>();
    // The player keeps this callback, so it holds a reference to check instead of a bare `this`.
    mPlayer->onMotorbikeAnimClipEnd = [self = Ref(this)](const AnimatorState&) {
        if (self) self->onAnimClipEnd();
    };
    GameMessage& bus = GameMessage::inst();
    bus.addEventListener(GameMessage::EventMotorbikeGetoff, this, [this](int, const EventData& data) {
        // A missing or zero side in the message leaves the choice to the player's check, and a
        // zero from that means the left.
        const int side = data.size() > 0 && data[0] != 0 ? data[0] : mPlayer->checkRideGetOff();
        onMessageGetOff(side != 0 ? side : LeftSide);
    });
    bus.addEventListener(GameMessage::EventMotorbikeLight, this,
                         [this](int, const EventData&) { setLightOpened(!lightOpened()); });
}

void PlayerRideControl::destroyed() {
    GameMessage::inst().removeAllEventWithListener(this);
    // Destroys the bike without parking it; during shutdown the pool is left alone.
    if (!GOPool::IsQuitting()) onOff(true);
}

void PlayerRideControl::frame() {
    // The body turns kinematic here and stays so until `drive` switches it back.
    if (GameControl::IsMapLoading) return holdStill();
    switch (mPlayer->AnimState()) {
        case EPS_MOTORBIKE_START: return enterState_motorGeton();
        case EPS_MOTORBIKE_GETON_R:
        case EPS_MOTORBIKE_GETON_L:
        case EPS_MOTORBIKE_GETOFF: return followModel();
        default:
            if (mPlayer->isRide() && bike()) drive();
    }
}

Ref<Object> PlayerRideControl::bike() const { return mMotorAnim ? &mMotorAnim->object() : nullptr; }

bool PlayerRideControl::lightOpened() const {
    const Ref<Light> lamp = headlampOf(bike());
    return lamp && lamp->isEnabled();
}

void PlayerRideControl::setLightOpened(bool on) {
    if (const Ref<Light> lamp = headlampOf(bike())) lamp->setEnabled(on);
}

void PlayerRideControl::setMotorPosAndRotate(Vec3 pos, Vec3 angles) {
    if (!bike()) return;
    stopEngine();
    mMotorRigidboby->setVelocity({});
    bike()->setPosition(pos);
    bike()->setEulerAngles(angles);
    // Moved along with the bike, or the next `hasMoved` would take the jump for driving. For the
    // same reason `standing` is emptied, since `idle` would put the bike back on the old spot.
    lastPosition = pos;
    standing.reset();
}

/// Between two maps there is no ground under the bike.
void PlayerRideControl::holdStill() {
    if (!bike()) return;
    mMotorRigidboby->setVelocity({});
    mMotorRigidboby->setKinematic(true);
}

void PlayerRideControl::enterState_motorGeton() {
    const Ref<OperationIconControl> parked = OperationIconControl::FirstIcon();
    if (parked && parked->type == OperationIconType::motorbike && mount(*parked)) return;
    mPlayer->setAnimState(EPS_IDLE);
    // The camera and the main screen went over to riding at the request.
    GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGetoffed);
}

// Everything that can refuse the ride is tested before anything changes, so on false the parked
// bike is still in its place and the caller returns the player to idle.
bool PlayerRideControl::mount(const OperationIconControl& parked) {
    const MapObjInfo* row = GameConfig::getMapObjInfo(parked.id);
    const char* pointName = nearerMountPoint(parked.object(), object().position());
    if (!row || !pointName) return false;
    const Ref<Object> ridden =
        GOPool::inst().GetGameObjectWithPrefabName(format("obj/obj{0}.prefab", row->src), parked.object().position(),
                                                   turnAbout(Up, parked.object().eulerAngles().y));
    if (!ridden) return false;

    // From here the ride goes by this copy of the id; `parked` is not read again once its map
    // object is removed.
    rideObjId = parked.id;
    MapGridManage::inst().removeObjectSet(parked.mapObjSN, true);
    takeOver(ridden);
    GameData::inst().rideGetOn(rideObjId);

    // The new bike stands and faces as the parked one did, so the point chosen there is still the
    // nearer one.
    const Ref<Object> point = ridden->find(pointName);
    object().setPosition(point->position());
    object().setRotation(point->rotation());
    mPlayer->setAnimState(std::string_view(pointName) == "point_r" ? EPS_MOTORBIKE_GETON_R : EPS_MOTORBIKE_GETON_L);
    AudioManage::playAudioEffect("moterstart");
    return true;
}

void PlayerRideControl::takeOver(Ref<Object> ridden) {
    Scenes::keep(ridden);
    ObjectHelper::setLayer(ridden, GameConfig::Layer_motorbike);
    // The rider is set onto the bike's position every frame while driving, and the two bodies
    // would push each other apart.
    Physics::setLayersCollide(GameConfig::Layer_motorbike, GameConfig::Layer_player, false);
    if (const Ref<Object> icon = ridden->find("op_icon")) icon->setActive(false);
    // From this line on `bike` returns the ridden object.
    mMotorAnim = ridden->add<MotorbikeAnimator>();
    mMotorRigidboby = ridden->getOrAdd<RigidBody>();
    mMotorRigidboby->setKinematic(false);
    velocityTime = 0;
    lastPosition = ridden->position();
    standing.reset();
}

/// The clips of getting on and off carry the model, and the player's object goes along.
void PlayerRideControl::followModel() {
    if (!mPlayer->Anim()) return;
    Object& model = mPlayer->Anim()->object();
    // The model's world position must be read before its local offset is zeroed. If the clip
    // carried it 0.8 sideways, the object moves those 0.8 and the model returns to its origin, so
    // nothing jumps on screen.
    object().setPosition(model.position());
    model.setLocalPosition({});
    model.setLocalRotation({});
}

void PlayerRideControl::onAnimClipEnd() {
    const EnumPlayerState state = mPlayer->AnimState();
    if (state == EPS_MOTORBIKE_GETON_R || state == EPS_MOTORBIKE_GETON_L) {
        followModel();
        mPlayer->setAnimState(EPS_MOTORBIKE_IDLE);
    } else if (state == EPS_MOTORBIKE_GETOFF) {
        // The last stretch of the clip is taken over before the state changes, because `frame`
        // follows the model only in the mounting and dismounting states.
        followModel();
        mPlayer->setAnimState(EPS_IDLE);
        onOff(false);
    }
}

void PlayerRideControl::onMessageGetOff(int side) {
    // A second request during the clip must not start it again.
    if (bike() && mPlayer->AnimState() != EPS_MOTORBIKE_GETOFF) {
        mMotorRigidboby->setVelocity({});
        mMotorAnim->setState(MotorbikeAnimator::Standing);
        mMotorAnim->setParam("rotate", inputDir());
        // The clip starts from the saddle, which a rider who was still getting on has not reached.
        object().setPosition(bike()->position());
        mPlayer->Anim()->setParam("motorbike_dir", side);
        mPlayer->setAnimState(EPS_MOTORBIKE_GETOFF);
    }
    stopEngine();
}

void PlayerRideControl::onDeath() {
    if (bike()) onOff(false);
}

void PlayerRideControl::reset() {
    if (!bike()) return;
    mPlayer->setAnimState(EPS_IDLE);
    // The flag is inverted: a ride the game's state still holds gives false, which parks the bike;
    // otherwise it is just destroyed.
    onOff(!GameData::inst().isRide());
}

// Needs `bike` to be there still, so `onOff` calls it first. The map and the game's state are
// given the same place.
void PlayerRideControl::park() {
    const MapObjInfo* row = GameConfig::getMapObjInfo(rideObjId);
    if (!row) return;
    const auto entry = std::make_shared<MapObjectSetObj>(*row);
    entry->position = bike()->position();
    entry->rotation = bike()->eulerAngles();
    MapGridManage::inst().addObjectSet(entry, true);
    GameData::inst().rideGetOff(rideObjId, entry->position, entry->rotation);
}

void PlayerRideControl::onOff(bool isdestory) {
    if (const Ref<Object> ridden = bike()) {
        if (!isdestory) park();
        // This and the lamp below go through `bike`, and so must precede the clearing of
        // `mMotorAnim`.
        holdStill();
        setLightOpened(false);
        mMotorAnim->setState(MotorbikeAnimator::Standing);
        mMotorAnim->setParam("rotate", 0);
        ObjectHelper::setLayer(ridden, 0);
        Scenes::release(ridden);
        GOPool::DestroyGameObject(ridden);
    }
    mMotorAnim = {};
    mMotorRigidboby = {};
    stopEngine();
    // Sent even when there was no bike.
    GameMessage::inst().dispatchEvent(GameMessage::EventMotorbikeGetoffed);
}

}  // namespace game
