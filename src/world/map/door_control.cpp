#include "world/map/door_control.h"

#include <algorithm>

#include "core/script/game_function.h"
#include "core/state/game_data.h"
#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/audio/audio_manage.h"
#include "foundation/game_message.h"
#include "foundation/object_helper.h"
#include "ui/framework/panel_message.h"
#include "world/creatures/monster_base.h"
#include "world/map/door_exit_point.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr int ModeParam = 0, PeriodParam = 1;
constexpr int FirstOpenHour = 8, LastOpenHour = 18;
constexpr float AutomaticCloseDelay = 1.2f, TimedCloseDelay = 0.1f, AreaCheckInterval = 3;
constexpr float LongestFirstTry = 10, LongestRetry = 2, ForceChance = 0.4f;
/// Half a leaf's thickness, and the least turn in a frame at which it pushes; the steps of a shutting leaf's sweep.
constexpr float LeafHalfThickness = 0.06f, LeastTurn = 0.01f;
constexpr int SweepSteps = 6;
/// How long a shut door waits for whoever stands in its way to step clear before it stays open after all.
constexpr float LongestHold = 2;
constexpr const char* Hinges[] = {"hinge_left", "hinge_right"};
constexpr const char* LeafSolidName = "leaf_solid";
/// What the button and the sign of an open door show, its kind's picture being a door shut: seen along the diagonal
/// from above, a leaf swung open across its wall looks much like one shut in it, and a shut leaf fades to show him in
/// its frame, so the picture is what tells the two apart.
constexpr const char* OpenDoorPicture = "images/opicon_3_open.png";
/// How far before an open door, and beside its opening, a walker pushing through it is led into it: beside it, as far
/// as a door's button reaches, so that he is let out from wherever against the wall he could open it. How near to
/// straight through the stick must point for that (the cosine of the widest angle), and how far past the middle of
/// the opening he is led. The view looks along the diagonal, so "up" on the screen meets a wall at 45 degrees. How far
/// a leaf reaches back past its hinge into the frame, which is as solid, when it stands in the way of a lead.
constexpr float LeadDepth = 1.6f, LeadBeside = 0.8f, LeadCone = 0.6f, LeadPast = 0.5f, FrameDepth = 0.3f;
/// Behind an open leaf, a walker pushing into it at least this much (the cosine from its face), or at the opening
/// within the cone above, is led round its free end: from up to `RoundBeside` off its back and `RoundPast` beyond its
/// end, to `RoundPast` past and before that end.
constexpr float RoundPush = 0.3f, RoundBeside = 1.5f, RoundPast = 0.6f;
/// Nearer to its line than this on the side of the opening, a walker stands against its face or in line with its end.
constexpr float RoundClear = 0.35f;
/// Beside an open opening, a push that slants away from it along the wall at least this much (the sine from straight
/// through) is a walk along the wall past it, not through it.
constexpr float AwaySlant = 0.5f;
/// How far beyond the reach of its lead a door stops minding which way he came.
constexpr float Astray = 0.5f;
/// How far before and behind its opening a body stands in the way through, and how much room a body set beside the
/// opening keeps from its line.
constexpr float WayDepth = 1.0f, BesideMargin = 0.15f;

LayerMask walkers() { return Layers::mask({"player", "monster", "pets"}); }

/// Whether the level segments a-b and c-d cross.
bool crosses(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const auto side = [](Vec3 from, Vec3 to, Vec3 point) {
        return (to.x - from.x) * (point.z - from.z) - (to.z - from.z) * (point.x - from.x);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

/// Whether a body `room` wide, going straight on the level from a to b, would meet `point` on its way: in line with a
/// leaf beyond its free end, its centre passes clear of the leaf while its side catches on that end.
bool brushes(Vec3 a, Vec3 b, Vec3 point, float room) {
    const Vec3 way = b - a;
    const float length = glm::length(way);
    if (room <= 0 || length < 1e-4f) return false;
    const float onward = glm::dot(point - a, way / length);
    return onward > 0 && onward < length && glm::length(point - (a + way / length * onward)) < room;
}

bool refuse(const std::string& key) {
    AudioManage::playAudioEffect("doorlock");
    PanelMessage::showMessage(key);
    return false;
}

Ref<MonsterBase> attackerOf(const Collider& collider) {
    if (collider.object().tag() != MonsterTag) return {};
    const Ref<MonsterBase> monster = collider.object().get<MonsterBase>();
    return monster && monster->isAttacker() ? monster : nullptr;
}

}  // namespace

DoorMode DoorControl::mode() const { return octl ? DoorMode{octl->paramAt(ModeParam)} : DoorMode::Free; }

bool DoorControl::isOpened() const { return anim && anim->getBool("open"); }

bool DoorControl::isLeafSolid(const Collider& collider) const {
    return std::ranges::any_of(leaves_, [&](const Leaf& leaf) { return leaf.solid && &*leaf.solid == &collider; });
}

void DoorControl::setOpened(bool opened) {
    if (anim) anim->setBool("open", opened);
    for (Ref<Collider> collider : object().getAllInChildren<Collider>()) {
        if (!collider->isTrigger()) collider->setEnabled(!opened && !isLeafSolid(*collider));
    }
    if (octl) octl->showPicture(opened ? OpenDoorPicture : "");
}

void DoorControl::open() {
    // Or an automatic door would shut on a player who has come back.
    closing_.stop();
    // Swung toward him, a leaf would shut him into the corner between it and the wall, with the opening on its other
    // side. A leaf that is open already swings no further.
    if (anim && !isOpened()) anim->setBool("out", swingsOut());
    AudioManage::playHumEffect("opendoor");
    setOpened(true);
}

void DoorControl::close(float delaysec) {
    closing_.stop();
    closing_ = start(closeAfter(delaysec));
}

bool DoorControl::swingsOut() const {
    const Ref<PlayerControl> player = PlayerControl::mainPlayer;
    return player && glm::dot(flat(player->object().position() - object().position()), flat(object().forward())) > 0;
}

bool DoorControl::isInTheWay() const {
    for (Ref<Collider> collider : object().getAllInChildren<Collider>()) {
        if (!collider->isTrigger() && !isLeafSolid(*collider) &&
            Physics::overlapsAny(collider->volume(), walkers(), Triggers::Ignore))
            return true;
    }
    // Shutting, a leaf sweeps back through all that lies between where it stands and where it shuts. One that rests
    // swings away from whoever stands behind it, in the corner between it and the wall: he is not in its way, and
    // counted there, he waited in vain for the door that his tap had shut.
    for (const Leaf& leaf : leaves_) {
        if (!leaf.object) continue;
        const Quat now = leaf.object->localRotation();
        const bool resting = leaf.solid && leaf.solid->isEnabled();
        const Vec3 hinge = flat(leaf.object->position()), along = normalized(flat(leaf.object->right()));
        const Quat shutInWorld = leaf.object->parent() ? leaf.object->parent()->rotation() * leaf.shut : leaf.shut;
        const Vec3 face{-along.z, 0, along.x};
        const float shutSide = glm::dot(shutInWorld * Right, face);
        const auto behind = [&](const Collider& body) {
            return resting && glm::dot(flat(body.object().position()) - hinge, face) * shutSide < 0;
        };
        for (int step = 0; step <= SweepSteps; ++step) {
            const Quat turn = glm::slerp(now, leaf.shut, static_cast<float>(step) / SweepSteps);
            std::array<Ref<Collider>, 8> buffer;
            for (const Ref<Collider> found :
                 Physics::overlapAll(leafVolume(leaf, turn), buffer, walkers(), Triggers::Ignore)) {
                if (!behind(*found)) return true;
            }
        }
    }
    return false;
}

Volume DoorControl::leafVolume(const Leaf& leaf, Quat rotation) const {
    const Object& hinge = *leaf.object;
    const Quat world = hinge.parent() ? hinge.parent()->rotation() * rotation : rotation;
    const Vec3 half(leafLength_ / 2, leafHeight_ / 2, LeafHalfThickness);
    return Volume::box(hinge.position() + world * half * Vec3(1, 1, 0), half, world);
}

// A swinging leaf is not solid, for a body could not get out of one that swung onto it: it moves whoever it meets out
// of its way instead, on the side where he stands, as a swinging door pushes a man aside.
void DoorControl::pushAsideByLeaves() {
    for (Leaf& leaf : leaves_) {
        if (!leaf.object) continue;
        const Quat turn = leaf.object->localRotation();
        if (angleBetween(std::exchange(leaf.last, turn), turn) < LeastTurn) continue;
        const Vec3 hinge = flat(leaf.object->position()), along = normalized(flat(leaf.object->right()));
        std::array<Ref<Collider>, 8> buffer;
        Volume near = leafVolume(leaf, leaf.object->localRotation());
        near.half += Vec3(1, 0, 1);
        for (const Ref<Collider> found : Physics::overlapAll(near, buffer, walkers(), Triggers::Ignore)) {
            const Ref<CharacterController> body = found->object().get<CharacterController>();
            if (!body || !body->isEnabled()) continue;
            const Vec3 centre = flat(body->object().position());
            const Vec3 nearest = hinge + along * std::clamp(glm::dot(centre - hinge, along), 0.0f, leafLength_);
            const Vec3 off = centre - nearest;
            const float gap = glm::length(off), room = body->radius() + LeafHalfThickness;
            if (gap >= room) continue;
            // Out past its edge from its outer half; from its inner half ahead of its face and out along it, so that
            // he is not swept round with it into the corner behind it.
            const Vec3 fromHinge = centre - hinge;
            const float fromHingeLength = glm::length(fromHinge), overlap = room - gap;
            if (fromHingeLength > leafLength_ / 2) {
                body->move(fromHinge / fromHingeLength * (leafLength_ + room - fromHingeLength));
            } else {
                const Vec3 ahead = gap > 1e-4f ? off / gap : normalized(Vec3(-along.z, 0, along.x));
                body->move((ahead + along) * overlap);
            }
        }
    }
}

Routine DoorControl::closeAfter(float seconds) {
    co_await waitSeconds(seconds);
    // Shut on someone in the opening, it would hold him inside its leaf, free to leave by either side. He is waited for
    // as long as a step off its leaf takes, and no longer: a tap made as he stood in its way, the leaf swung in out of
    // his sight, shut the door seconds or a minute later, as he came back to it or stood in it and pushed to go in.
    // An automatic door shuts because he has gone, not because he asked: it waits for its way to come clear, or it
    // would stand open behind a pet or a creature that had lingered in it, until he came by again.
    for (float held = 0; isInTheWay(); held += Time::delta()) {
        if (held >= LongestHold && mode() != DoorMode::Automatic) co_return;
        co_await nextFrame();
    }
    AudioManage::playHumEffect("opendoor");
    reset();
}

void DoorControl::reset() {
    setOpened(false);
    enterMonsterList.clear();
}

bool DoorControl::tryOpen() {
    switch (mode()) {
        case DoorMode::Free: break;
        // The button is offered only in reach, where the door would open by itself: once shut by the button, it
        // would otherwise stay shut, the button doing nothing, until he walked off and came back.
        case DoorMode::Automatic: break;
        case DoorMode::Locked:
            if (!GameData::inst().openDoor(octl->id)) return refuse("S_LOCKED");
            break;
        case DoorMode::Timed:
            if (!checkOpenTime()) return refuse("S_LOCKED_timelimit");
            if (mExit) mExit->opened = true;
            break;
        default: return false;
    }
    open();
    return true;
}

std::optional<Vec3> DoorControl::roundLeaf(const Leaf& leaf, Vec3 feet, Vec3 target, Vec3 wish, float radius) const {
    if (!leaf.object) return {};
    const Vec3 hinge = flat(leaf.object->position()), along = normalized(flat(leaf.object->right()));
    const Vec3 from = flat(feet) - hinge, face{-along.z, 0, along.x};
    const float ahead = glm::dot(from, along), off = glm::dot(from, face);
    const Vec3 toward = glm::dot(flat(target) - hinge, face) > 0 ? face : -face;
    // Beyond its end he may stand in line with it, his push meeting its end.
    const float before = glm::dot(from, toward);
    if (ahead < 0 || ahead > leafLength_ + RoundPast + radius || std::abs(off) > RoundBeside || before > RoundClear)
        return {};
    const bool atTheOpening = glm::dot(wish, normalized(flat(target - feet))) >= LeadCone;
    // Pressed into the wall beside its hinge, he pushes to go through it: back at a door that he had left by its
    // opening, its leaf swung out toward him, the keys into the house held him in that corner. Slanting along the wall
    // away from the leaf, he walks on along it.
    const bool intoTheWall = glm::dot(wish, -along) >= LeadCone && glm::dot(wish, toward) > -AwaySlant;
    if (glm::dot(wish, toward) < RoundPush && !atTheOpening && !intoTheWall) return {};
    // As wide as he is, so that he does not catch on its end.
    const Vec3 back = hinge - along * FrameDepth, end = hinge + along * (leafLength_ + RoundPast);
    if (!crosses(flat(feet), flat(target), back, end) &&
        !crosses(flat(feet), flat(feet) + wish * RoundBeside, back, end) &&
        !brushes(flat(feet), flat(target), hinge + along * leafLength_, radius + LeafHalfThickness))
        return {};
    const Vec3 way = normalized(hinge + along * (leafLength_ + RoundPast) + toward * RoundPast - flat(feet));
    return way == Vec3{} ? wish : way;
}

Vec3 DoorControl::leadThrough(Vec3 feet, Vec3 wish, float radius, float body) const {
    if (!isOpened() || openingWidth_ <= 0) return wish;
    const Vec3 middle = object().position();
    const Vec3 through = normalized(flat(object().forward())), across = normalized(flat(object().right()));
    const Vec3 offset = flat(feet - middle);
    const float along = glm::dot(offset, through), aside = glm::dot(offset, across);
    const Vec3 in = along < 0 ? through : -through;
    const Vec3 target = middle + in * LeadPast;
    // Pushed against the back of a leaf, he would slide along it into the corner that it makes with the wall and
    // stand there pressed into both, with the opening behind the leaf; the way there is round its free end.
    for (const Leaf& leaf : leaves_) {
        if (const std::optional<Vec3> way = roundLeaf(leaf, feet, target, wish, radius)) return *way;
    }
    const float beside = std::max(openingWidth_ / 2 + LeadBeside, reachBeside_ + body);
    if (std::abs(along) > LeadDepth || std::abs(aside) > beside) return wish;
    if (glm::dot(wish, in) < LeadCone) return wish;
    // Just out of a door, he who pushes up the screen along the wall beside it, away from the opening, walks on past
    // it: led back through, he went in again to the bed. Come to the door from away, he pushes to go in. A pet's way
    // to its master beyond the door is no such push.
    if (body > 0 && cameOutTo_ == (along < 0 ? -1 : 1) && std::abs(aside) > openingWidth_ / 2 &&
        glm::dot(wish, across) * (aside < 0 ? -1.0f : 1.0f) > AwaySlant)
        return wish;
    // Behind an open leaf, the way to the opening runs through the leaf: led there, he would stand pressed into the
    // corner between it and the wall, where his push along the wall would have taken him out. A leaf swung away from
    // him stands beyond the wall, and only its reach back into the frame lies on his side, where the wall's end stands
    // anyway: the way round that end slides him along the wall into the opening.
    for (const Leaf& leaf : leaves_) {
        if (!leaf.object) continue;
        const Vec3 hinge = flat(leaf.object->position()), along = normalized(flat(leaf.object->right()));
        if (glm::dot(along, in) > 0) continue;
        if (crosses(flat(feet), flat(target), hinge - along * FrameDepth, hinge + along * leafLength_)) return wish;
    }
    const Vec3 way = normalized(flat(target - feet));
    return way == Vec3{} ? wish : way;
}

bool DoorControl::isInTheOpening(Vec3 feet, float reach) const {
    if (!isOpened() || openingWidth_ <= 0) return false;
    const Vec3 offset = flat(feet - object().position());
    return std::abs(glm::dot(offset, normalized(flat(object().forward())))) < WayDepth + reach &&
           std::abs(glm::dot(offset, normalized(flat(object().right())))) < openingWidth_ / 2 + reach;
}

bool DoorControl::parts(Vec3 here, Vec3 there) const {
    const Vec3 through = normalized(flat(object().forward()));
    const float from = glm::dot(flat(here - object().position()), through);
    const float to = glm::dot(flat(there - object().position()), through);
    return std::abs(to) > FrameDepth && (from < 0) != (to < 0);
}

std::array<Vec3, 5> DoorControl::clearOfTheOpening(Vec3 feet, float reach) const {
    const Vec3 middle = object().position();
    const Vec3 through = normalized(flat(object().forward())), across = normalized(flat(object().right()));
    const Vec3 level{middle.x, feet.y, middle.z};
    const Vec3 out = glm::dot(flat(feet - middle), through) < 0 ? -through : through;
    const Vec3 beside = level + out * (reach + BesideMargin);
    const float aside = openingWidth_ / 2 + reach + BesideMargin;
    return {beside + across * aside, beside - across * aside, beside + across * (aside + 1),
            beside - across * (aside + 1), level + out * (WayDepth + reach + BesideMargin)};
}

Vec3 DoorControl::throughTheOpening(Vec3 feet, float reach) const {
    const Vec3 middle = object().position(), through = normalized(flat(object().forward()));
    const Vec3 out = glm::dot(flat(feet - middle), through) < 0 ? through : -through;
    return Vec3{middle.x, feet.y, middle.z} + out * (reach + BesideMargin);
}

bool DoorControl::checkOpenTime() const {
    const int hour = GameData::inst().getGameTimeHour();
    int day = 0;
    GameData::inst().getDate(day);
    return hour >= FirstOpenHour && hour <= LastOpenHour && safeMod(day, octl ? octl->paramAt(PeriodParam) : 0) == 0;
}

Routine DoorControl::TimeLimitAreaUpdate() {
    while (true) {
        const bool openHours = checkOpenTime();
        if (mExit) {
            mExit->opened = openHours;
            mExit->updateLimitArea();
        }
        if (!openHours && isOpened()) close(TimedCloseDelay);
        co_await waitSeconds(AreaCheckInterval);
    }
}

void DoorControl::onRecovery() {
    reset();
    destroy(this);
}

void DoorControl::started() {
    anim = object().get<Animator>();
    octl = object().get<OperationIconControl>();
    leaves_.clear();
    for (const char* name : Hinges) {
        if (const Ref<Object> hinge = object().find(name))
            leaves_.push_back({hinge, hinge->localRotation(), hinge->localRotation(), {}});
    }
    reachBeside_ = 0;
    if (const Ref<Collider> reach = octl ? octl->reach() : nullptr) {
        const Volume box = reach->volume();
        const Vec3 across = normalized(flat(object().right()));
        reachBeside_ = std::abs(glm::dot(flat(box.center - object().position()), across)) + box.radius;
        for (int axis = 0; axis < 3; ++axis)
            reachBeside_ += std::abs(glm::dot(box.axes[axis], across)) * box.half[axis];
    }
    if (const Ref<Object> barrier = object().find("barrier")) {
        if (const Ref<BoxCollider> box = barrier->get<BoxCollider>()) {
            openingWidth_ = box->size().x;
            if (!leaves_.empty()) {
                leafLength_ = box->size().x / static_cast<float>(leaves_.size());
                leafHeight_ = box->size().y;
            }
        }
    }
    for (Leaf& leaf : leaves_) {
        if (leafLength_ <= 0) break;
        Ref<Object> solid = leaf.object->find(LeafSolidName);
        if (!solid) {
            solid = Object::create(LeafSolidName, leaf.object);
            solid->setLayer(Layers::number("wall"));
        }
        leaf.solid = solid->get<BoxCollider>();
        if (!leaf.solid) leaf.solid = solid->add<BoxCollider>();
        leaf.solid->setSize({leafLength_, leafHeight_, LeafHalfThickness * 2});
        leaf.solid->setCenter({leafLength_ / 2, leafHeight_ / 2, 0});
        leaf.solid->setEnabled(false);
    }
    if (const Ref<Object> exit = ObjectHelper::FindEx(object(), "exit")) {
        mExit = exit->add<DoorExitPoint>();
        areaUpdate_ = start(TimeLimitAreaUpdate());
    }
    reset();
}

// After the animation has swung the leaves for this frame.
void DoorControl::afterFrame() {
    settleLeaves();
    pushAsideByLeaves();
}

// Swinging, a leaf pushes instead (see pushAsideByLeaves); at rest open, it would otherwise be walked through, and a
// walker heading for the opening would end up inside it or in the corner behind it.
void DoorControl::settleLeaves() {
    for (const Leaf& leaf : leaves_) {
        if (!leaf.solid) continue;
        const bool resting = isOpened() && angleBetween(leaf.last, leaf.object->localRotation()) < LeastTurn;
        if (!resting) {
            leaf.solid->setEnabled(false);
        } else if (!leaf.solid->isEnabled() &&
                   !Physics::overlapsAny(leafVolume(leaf, leaf.object->localRotation()), walkers(), Triggers::Ignore)) {
            leaf.solid->setEnabled(true);
        }
    }
}

void DoorControl::enabled() {
    GameMessage::inst().addEventListener(GameMessage::EventAddTask, this,
                                         [this](int, const EventData&) { taskBegun_ = true; });
}

void DoorControl::frame() {
    followThePlayer();
    // A frame later, so that the script that began the task has finished.
    if (std::exchange(taskBegun_, false) && playerAtDoor_ && octl)
        GameFunction::inst().onEvent(TASKEVENTTYPE::ONNEARDOOR, octl->id);
    std::erase_if(enterMonsterList, [](Ref<MonsterBase> monster) { return !monster || monster->isDead(); });
    if (enterMonsterList.empty() || mode() != DoorMode::Free) return;

    if (enterMonsterTm > 0) enterMonsterTm -= Time::delta();
    if (enterMonsterTm > 0) return;
    if (Random::value() < ForceChance) {
        // The tries come every frame while they succeed: an open door must not creak at each.
        if (!isOpened()) open();
    } else {
        enterMonsterTm = LongestRetry * Random::value();
    }
}

void DoorControl::followThePlayer() {
    const Ref<PlayerControl> player = PlayerControl::mainPlayer;
    if (!player || openingWidth_ <= 0) return;
    const Vec3 offset = flat(player->object().position() - object().position());
    const float along = glm::dot(offset, normalized(flat(object().forward())));
    const float aside = glm::dot(offset, normalized(flat(object().right())));
    if (std::abs(along) > LeadDepth + Astray ||
        std::abs(aside) > std::max(openingWidth_ / 2 + LeadBeside, reachBeside_) + Astray) {
        playerSide_ = cameOutTo_ = 0;
        return;
    }
    const int side = along < 0 ? -1 : 1;
    if (playerSide_ != 0 && side != playerSide_) cameOutTo_ = side;
    playerSide_ = side;
}

void DoorControl::disabled() {
    GameMessage::inst().removeAllEventWithListener(this);
    playerAtDoor_ = taskBegun_ = false;
    playerSide_ = cameOutTo_ = 0;
    mExit = {};
    areaUpdate_.stop();
}

void DoorControl::triggerEntered(Collider& other) {
    if (isPlayer(other)) return onPlayerArrived();
    if (const Ref<MonsterBase> monster = attackerOf(other)) onMonsterArrived(monster);
}

void DoorControl::onPlayerArrived() {
    playerAtDoor_ = true;
    if (mode() == DoorMode::Automatic) open();
    if (octl) GameFunction::inst().onEvent(TASKEVENTTYPE::ONNEARDOOR, octl->id);
    if (mode() == DoorMode::Timed && !isOpened()) tryOpen();
}

void DoorControl::onMonsterArrived(Ref<MonsterBase> monster) {
    if (monster->isDead() || std::ranges::count(enterMonsterList, monster) > 0) return;
    enterMonsterList.push_back(monster);
    if (enterMonsterList.size() == 1) enterMonsterTm = LongestFirstTry * Random::value();
}

void DoorControl::triggerExited(Collider& other) {
    if (isPlayer(other)) playerAtDoor_ = false;
    if (isPlayer(other) && mode() == DoorMode::Automatic) close(AutomaticCloseDelay);
    if (const Ref<MonsterBase> monster = attackerOf(other)) {
        std::erase(enterMonsterList, monster);
        if (enterMonsterList.empty()) enterMonsterTm = 0;
    }
}

}  // namespace game
