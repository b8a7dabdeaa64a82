#include "world/creatures/pet_control.h"

#include <algorithm>
#include <optional>
#include <ranges>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/physics/physics.h"
#include "foundation/audio/audio_manage.h"
#include "ui/framework/panel_message.h"
#include "world/creatures/group_root.h"
#include "world/creatures/monster_base.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace game {

namespace {

/// The mode in which it looks for enemies and roams.
constexpr int Roaming = 1;

// Distances from the player.
constexpr float Arrived = 2, Leash = 3, FightingLeash = 6, Lost = 7;
constexpr float LostSeconds = 3;
constexpr float HeelNearest = 1.5f, HeelFarthest = 2.5f, HeelSpread = 1.5f;
/// How many places behind him it tries before it looks all round him, and how far above the ground it tries them.
constexpr int HeelTries = 12;
constexpr float HeelLift = 0.05f;
/// All round him, turning from behind him by this much a step, first to one side and then to the other.
constexpr float HeelTurn = 30;

/// A multiple of its sight.
constexpr float ChaseRange = 1.5f;
/// Seconds in one state after which it may wander off: at least the first, and less than the second.
constexpr int RestlessFrom = 5, RestlessBy = 8;
constexpr float WanderSeconds = 3;
constexpr float VeerDegrees = 30, VeerSeconds = 1.2f;
/// How near a door's middle it looks for the doorway that it would rest in; how near the place beside it counts as
/// reached, and how long it tries to get there before it rests where it is; how much nearer to him than the leash that
/// place must be, so that it rests there.
constexpr float DoorwayRange = 4.5f, AsideReached = 0.6f, AsideSeconds = 2.5f, LeashMargin = 0.4f;
/// Following him where he stands, it must come this much nearer to him within the seconds, or it gives up and waits
/// where it is; he must move this far from where he stood for it to set off again.
constexpr float Headway = 0.3f, HeadwaySeconds = 4, HeMoved = 0.5f;

GroupRoot root("--RootPets--", 0);

}  // namespace

PetControl::PetControl() : Creature(HeadBarType::pets) { RoleType = EnumRoleType::pet; }

Ref<PetControl> PetControl::create(const PetData& data, Vec3 position, Quat rotation) {
    const Ref<PetControl> pet = spawn<PetControl>(GameConfig::getMonsterInfo(data.def), position, rotation, MonsterTag);
    if (!pet) return {};
    pet->applyDifficulty();
    pet->SetMaxHP(std::max(data.maxhp(), 1), std::max(data.hp, 1));
    pet->id = data.id;
    return pet;
}

void PetControl::destroyAll() {
    const auto all = pets;
    for (Ref<PetControl> pet : all | std::views::reverse) pet->destroy();
}

void PetControl::destroy() { GOPool::DestroyGameObject(object()); }

void PetControl::enabled() {
    Creature::enabled();
    object().setLayer(GameConfig::Layer_pets);
    object().setParent(root.get());
    pets.push_back(this);
}

void PetControl::disabled() {
    std::erase(pets, Ref<PetControl>(this));
    if (pets.empty()) root.release();
    Creature::disabled();
}

void PetControl::started() {
    const auto record = GameData::inst().getPetData(id);
    if (!record || record->optype == 0) initIcon();
}

void PetControl::initIcon() {
    Ref<Object> iconNode = object().find("iconNode");
    if (!iconNode) iconNode = Object::create("iconNode", object());
    icon_ = GOPool::inst().GetGameObjectWithPrefabName("obj/peticon.prefab", iconNode);
    if (!icon_) return;
    icon_->setName("pets-opicon");
    icon_->setLocalPosition({});
    mIconCtl = icon_->add<OperationIconControl>();
    mIconCtl->type = OperationIconType::pet;
    mIconCtl->id = id;
    // Where it comes to rest by him, as clear of a doorway, it would not set off after him again.
    mIconCtl->heldWithin = Leash;
    fitReachToBulk();
}

void PetControl::fitReachToBulk() {
    // The reach is laid round the bulk that keeps him off the animal, as far out on every side: a square round its
    // feet ended a hand's breadth past a goat's nose, so that he stood against its head with no button.
    constexpr float Beyond = 0.65f;
    const Ref<Object> bulk = object().find("bulk");
    const Ref<BoxCollider> body = bulk ? bulk->get<BoxCollider>() : nullptr;
    const Ref<BoxCollider> reach = icon_->get<BoxCollider>();
    if (!body || !reach || !reach->isTrigger()) return;
    const Vec3 centre = icon_->toLocal(bulk->toWorld(body->center()));
    reach->setCenter({centre.x, reach->center().y, centre.z});
    reach->setSize({body->size().x + 2 * Beyond, reach->size().y, body->size().z + 2 * Beyond});
}

void PetControl::onRecovery() {
    if (icon_ && icon_->isInside(object())) GOPool::DestroyGameObject(icon_);
    Creature::onRecovery();
}

void PetControl::stay(bool b) {
    bStay = b;
    restAt_.reset();
    waitsFor_.reset();
    if (b) setTargetObject({});
    idle();
}

void PetControl::Think() {
    eatIfHurt();
    if (bStay) return;
    followMaster();
    if (state == EMS_FOLLOW) return;

    if (const auto record = GameData::inst().getPetData(id)) ai = record->ai;
    if (ai == Roaming && !target()) setTargetObject(searchTarget());
    if (target()) return attack();
    if (ai == Roaming && m_stateDelta > static_cast<float>(Random::range(RestlessFrom, RestlessBy))) wander();
}

void PetControl::eatIfHurt() {
    if (static_cast<float>(hp) > GameConfig::PetLowHP * static_cast<float>(maxHp())) return;
    const auto record = GameData::inst().getPetData(id);
    const ItemPtr meal = record ? record->nextMeal() : nullptr;
    const int healed = GameData::inst().petAutoEat(id);
    if (healed <= 0) return;
    // What was put in its load goes without a trace there: he is told where it went.
    if (meal && meal->info() && healed > hp) {
        PanelMessage::showMessage(
            format(GameConfig::getString("s_pet_ate"), m_rolename, meal->info()->name, healed - hp));
    }
    hp = healed;
}

void PetControl::followMaster() {
    const Ref<PlayerControl> master = PlayerControl::mainPlayer;
    if (!master || state == EMS_FOLLOW) return;
    const float distance = distanceTo(*master);
    // Where it could not get nearer to him, it sets off again only once he moves on or leaves it far behind.
    if (waitsFor_ && glm::length(flat(master->object().position() - *waitsFor_)) < HeMoved && distance <= Lost) return;
    waitsFor_.reset();
    if (distance < (state == EMS_ATTACK ? FightingLeash : Leash)) return;
    setTargetObject({});
    enterState(EMS_FOLLOW, Motion::Run);
    nearest_ = distance;
    nearestSeconds_ = 0;
    stoodAt_ = master->object().position();
}

void PetControl::updateState() {
    if (state == EMS_FOLLOW) {
        update_follow();
    } else if (state == EMS_ATTACK) {
        update_attack();
    } else if (state == EMS_WANDER && m_stateDelta > WanderSeconds && Random::value() > 0.5f) {
        idle();
    }
}

void PetControl::update_follow() {
    const Ref<PlayerControl> master = PlayerControl::mainPlayer;
    if (!master) return idle();
    const float distance = distanceTo(*master);
    if (restAt_ && (distance < Leash || waitsFor_)) {
        // What it met on its way aside is no reason to set off askew when it next follows him.
        if (m_stateDelta > AsideSeconds || !doorwayItStandsIn()) {
            restAt_.reset();
            dropDetour();
            return idle();
        }
        if (glm::length(flat(*restAt_ - object().position())) < AsideReached) return arrive(master->object());
        return headFor(*restAt_);
    }
    restAt_.reset();
    const Object& leader = master->object();
    if (distance <= Lost && getsNoNearer(leader.position(), distance)) {
        // Against a wall or a fence between them, or led to and fro by the place it would step aside to, it would
        // run on for as long as he stands there.
        waitsFor_ = leader.position();
        dropDetour();
        return arrive(leader);
    }
    if (distance <= Lost && keepsDetour()) return;
    headFor(wayTo(leader.position()));
    if (distance < Arrived) return arrive(leader);
    if (distance > Lost && m_stateDelta > LostSeconds) heel(leader);
}

bool PetControl::getsNoNearer(Vec3 master, float distance) {
    if (glm::length(flat(master - stoodAt_)) >= HeMoved || distance < nearest_ - Headway) {
        stoodAt_ = master;
        nearest_ = distance;
        nearestSeconds_ = 0;
        return false;
    }
    nearestSeconds_ += Time::delta();
    return nearestSeconds_ > HeadwaySeconds;
}

// Straight at him from beside an open door between them, it would run into the wall by the opening.
Vec3 PetControl::wayTo(Vec3 master) const {
    const Vec3 at = object().position();
    const Ref<DoorControl> door =
        doorNear([&](const DoorControl& near) { return near.isOpened() && near.parts(at, master); });
    const float radius = mController ? mController->radius() : 0;
    return door ? at + door->leadThrough(at, normalized(flat(master - at)), radius) : master;
}

Ref<DoorControl> PetControl::doorNear(const std::function<bool(const DoorControl&)>& test) const {
    const Vec3 at = object().position();
    for (const Ref<OperationIconControl> point : OperationIconControl::mInstances) {
        if (!point || point->type != OperationIconType::door ||
            glm::length(flat(point->object().position() - at)) > DoorwayRange)
            continue;
        const Ref<DoorControl> door = point->object().get<DoorControl>();
        if (door && test(*door)) return door;
    }
    return {};
}

// Coming up behind him through a door, or along the wall past it, it would stop in the opening where it reached him
// and stand there in his way.
void PetControl::arrive(const Object& master) {
    restAt_ = clearOfADoorway(master);
    if (!restAt_) return idle();
    m_stateDelta = 0;
}

Ref<DoorControl> PetControl::doorwayItStandsIn() const {
    if (!mController) return {};
    const Vec3 at = object().position();
    const float body = reach();
    return doorNear([&](const DoorControl& near) { return near.isInTheOpening(at, body); });
}

std::optional<Vec3> PetControl::clearOfADoorway(const Object& master) const {
    const Ref<DoorControl> door = doorwayItStandsIn();
    if (!door) return {};
    const Vec3 at = object().position();
    const float body = reach();
    // He has gone through: it follows him through before it looks for its place.
    if (door->parts(at, master.position())) return door->throughTheOpening(at, body);
    // The nearest that it fits in, near enough to him that it would not set off after him again from there.
    std::optional<Vec3> nearest;
    for (const Vec3& spot : door->clearOfTheOpening(at, body)) {
        if (glm::length(flat(spot - master.position())) >= Leash - LeashMargin || !fitsAt(spot)) continue;
        if (!nearest || glm::length(flat(spot - at)) < glm::length(flat(*nearest - at))) nearest = spot;
    }
    return nearest;
}

float PetControl::reach() const {
    const Vec3 at = object().position();
    float reach = mController ? mController->radius() : 0;
    for (const Ref<Collider> part : object().getAllInChildren<Collider>()) {
        if (part->isTrigger()) continue;
        const Volume shape = part->volume();
        for (const float x : {-1.0f, 1.0f}) {
            for (const float z : {-1.0f, 1.0f}) {
                const Vec3 corner = shape.center + shape.axes * Vec3(x * shape.half.x, 0, z * shape.half.z);
                reach = std::max(reach, glm::length(flat(corner - at)) + shape.radius);
            }
        }
    }
    return reach;
}

void PetControl::heel(const Object& master) {
    const auto fits = [&](Vec3 spot) {
        return !mController || (fitsAt(spot, true) && hasWayBetween(master.position(), spot));
    };
    std::optional<Vec3> spot;
    for (int tries = 0; !spot && tries < HeelTries; ++tries) {
        const Vec3 behind = master.position() - master.forward() * Random::range(HeelNearest, HeelFarthest);
        if (const Vec3 tried = behind + Right * Random::range(-HeelSpread, HeelSpread); fits(tried)) spot = tried;
    }
    // Where all behind him is taken, as by a fire and its seats, it comes up beside him or before him; where nothing
    // round him is free, it walks on after him and tries again later, rather than stand in something solid.
    for (float degrees = HeelTurn; !spot && degrees <= 180; degrees += HeelTurn) {
        for (const float side : {degrees, -degrees}) {
            for (const float distance : {HeelNearest, HeelFarthest}) {
                const Vec3 tried = master.position() - turnAbout(Up, side) * master.forward() * distance;
                if (!spot && fits(tried)) spot = tried;
            }
        }
    }
    if (spot) object().setPosition(*spot);
    idle();
}

// Its body put there stands in nothing solid: not in a fire, a bench or a wall that happens to be behind him. Put
// there, `whole` of its body as it faces, and not its feet alone: put where its feet stood clear of a fire's ring, a
// goat stood with its head over the stones, in the flames. A place that it walks to needs room for its feet, as it
// turns on its way.
bool PetControl::fitsAt(Vec3 spot, bool whole) const {
    const Vec3 moved = spot - object().position() + Up * HeelLift;
    const LayerMask solid = ~Layers::mask({"ground", "pets", "UI"});
    for (const Ref<Collider> part : object().getAllInChildren<Collider>()) {
        if (part->isTrigger() || (!whole && part.get() != mController.get())) continue;
        Volume body = part->volume();
        body.center += moved;
        if (Physics::overlapsAny(body, solid, Triggers::Ignore)) return false;
    }
    return true;
}

// Nor is it put beyond a wall at his back, where it could not have walked to him: between him and it, at the height
// of its body, nothing solid stands.
bool PetControl::hasWayBetween(Vec3 from, Vec3 spot) const {
    const Vec3 middle = Up * (mController->volume().center.y - object().position().y);
    return !Physics::linecast(from + middle, spot + middle, ~Layers::mask({"ground", "pets", "player", "UI"}),
                              Triggers::Ignore);
}

void PetControl::update_attack() {
    const Ref<RoleBase> foe = livingTarget();
    if (!foe || distanceTo(*foe) > ChaseRange * view) {
        setTargetObject({});
        return idle();
    }
    distanceTo(*foe) <= attackDistance + foe->BodyRadius() ? strikeWhenDue(*foe) : runAt(*foe);
}

void PetControl::Pa_onHit() {
    const Ref<RoleBase> foe = livingTarget();
    if (!foe) return idle();
    const LayerMask solid = ~Layers::mask({"UI", "building", "player", "monster", "pets"});
    if (!isShielded(*foe, distanceTo(*foe), solid)) foe->damage(m_power, this);
}

Ref<RoleBase> PetControl::searchTarget() { return lookAround(~Layers::bit(GameConfig::Layer_player)); }

Ref<RoleBase> PetControl::getTarget(Object& seen) {
    const Ref<MonsterBase> monster = seen.get<MonsterBase>();
    if (!monster || monster->isDead()) return {};
    const bool peaceful = monster->isRock() || monster->isPlant() || monster->isGuard() || monster->isAnima();
    return peaceful ? nullptr : monster;
}

void PetControl::fight(Ref<RoleBase> foe) {
    setTargetObject(foe);
    attack();
}

void PetControl::disturb(Ref<RoleBase> sender) {
    if (isDead() || !sender || sender->RoleType != EnumRoleType::monster) return;
    if (!target() && state != EMS_FOLLOW) fight(sender);
}

void PetControl::OnHurt(int, Ref<RoleBase> killer) {
    if (killer && killer->RoleType == EnumRoleType::monster) setTargetObject(killer);
    GameData::inst().petOnHurt(id, hp);
    showHeadBar();
    setMotion(Motion::Hurt);
    AudioManage::playAudioEffect(HitSound);
}

void PetControl::OnDeath() {
    Creature::OnDeath();
    const auto record = GameData::inst().getPetData(id);
    // A body with nothing on it offers no search, as a creature's that drops nothing: a button kept on it ran the
    // search again and again for nothing.
    if (record && mIconCtl && record->mItems.empty()) {
        mIconCtl->showIcon(false);
        mIconCtl->destroy();
    } else if (record && mIconCtl) {
        mIconCtl->opdata = std::shared_ptr<ItemList>(record, &record->mItems);
        mIconCtl->becomeKind(OperationIconType::item);
        mIconCtl->showIcon(true);
    }
    // Its button goes with it, often in the thick of a fight, so the player is told why, and what is left to take;
    // for as long as its body lies, since he may look up from the fight only seconds later.
    const bool carried = record && mIconCtl && !record->mItems.empty();
    PanelMessage::showLasting(format(GameConfig::getString(carried ? "s_petdeath_load" : "s_petdeath"), m_rolename),
                              GameConfig::BodyShowTime);
    const MapInfo* map = GameConfig::GetMapInfo(GameData::inst().playerData.map);
    fellHere.push_back(format(GameConfig::getString("s_petfellbehind"), m_rolename, map ? map->name : ""));
    GameData::inst().petOnDeath(id);
}

// Its time to lie ran out while he searched it: the body went under his hands, the search stopped and nothing came.
void PetControl::corpseExpired() {
    if (mIconCtl && std::ranges::count(OperationIconControl::enterList, mIconCtl) > 0) return;
    destroy();
}

void PetControl::giveWay(Vec3 from, Vec3 velocity) {
    constexpr float Ahead = 0.5f;
    const Vec3 way = normalized(flat(velocity));
    if (way == Vec3{} || !mController || isDead()) return;
    const Vec3 side = glm::cross(Up, way);
    const float pace = glm::length(flat(velocity)) * Time::delta();
    const float off = glm::dot(flat(object().position() - from), side);
    for (const Vec3& aside : {off >= 0 ? side : -side, off >= 0 ? -side : side}) {
        const Vec3 before = object().position();
        mController->move(normalized(aside + way * Ahead) * pace);
        if (glm::length(flat(object().position() - before)) > pace / 2) return;
    }
}

void PetControl::triggerEntered(Collider& other) { Log::info(object().name() + " met " + other.object().name()); }

void PetControl::touched(const Contact& contact) {
    Object& other = contact.object();
    if (other.layer() == GameConfig::Layer_ground || isDead()) return;
    if (other.layer() != GameConfig::Layer_Monster) {
        if (isStuck()) detour(VeerDegrees, VeerSeconds);
    } else if (!target()) {
        if (const Ref<RoleBase> foe = getTarget(other)) fight(foe);
    }
}

}  // namespace game
