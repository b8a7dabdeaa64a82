#include "world/map/operation_icon_control.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <ranges>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"
#include "foundation/game_message.h"
#include "foundation/resources/resources_manager.h"
#include "ui/framework/ui_helper.h"
#include "world/player/player_control.h"
#include "world/player/player_input.h"
#include "world/player/role_base.h"
#include "world/view/see_through_object.h"

namespace game {

namespace {

using enum OperationIconType;

/// The number in the name of the kind's picture.
int pictureNumber(OperationIconType type) {
    switch (type) {
        case npc: return 2;
        case door: return 3;
        case fishing: return 6;
        case make: return 7;
        case storage: return 8;
        case save: return 9;
        case farm: return 10;
        case mapGate: return 12;
        case road: return 13;
        case well: return 14;
        case Refrigerator: return 15;
        case lightSwitch: return 16;
        case pet: return 17;
        case motorbike: return 18;
        default: return 1;
    }
}

/// A door, a way out and a fishing spot are walked through or up to, not stood against: their reach runs on past them
/// already, and a door leads him through and tells the story of his arrival from where his body meets it. A pet comes
/// to him and is reached a step or two off already. A plant's round reach runs out a little further all round for what
/// the camera shows of it, and past a trunk that he stands at, a bush beyond it would take the felled tree's button. A
/// plot lies flat, walked onto, and shows what it needs on its bar from where his body meets it.
bool keepsToHisBody(OperationIconType type) {
    constexpr std::array kinds{door, hideDoor, mapGate, fishing, pet, plant, farm};
    return std::ranges::count(kinds, type) > 0;
}

bool showsIconOnlyNear(OperationIconType type) {
    return type == door || type == make || type == plant || type == npc || type == box || type == pet;
}

void announceChange() { GameMessage::inst().dispatchEvent(GameMessage::EventOperationIconEnter); }

/// The upright box round what the camera shows of a sprite, in screen pixels; empty when it lies behind the camera.
Area screenAreaOf(const SpriteRenderer& sprite, const Camera& camera) {
    std::vector<EffectVertex> corners;
    sprite.buildQuads(camera.object(), corners);
    Area area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const EffectVertex& corner : corners) {
        const Vec3 point = camera.worldToScreenPoint(corner.position);
        if (point.z <= 0) return {};
        area = {glm::min(area.min, Vec2(point)), glm::max(area.max, Vec2(point))};
    }
    return area;
}

/// The icon with its number, as `screenAreaOf` gives them.
Area drawnWithNumber(const Object& icon, const Camera& camera) {
    const Ref<SpriteRenderer> sprite = icon.get<SpriteRenderer>();
    if (!sprite) return {};
    Area area = screenAreaOf(*sprite, camera);
    const Ref<Object> mark = icon.find("number");
    const Ref<SpriteRenderer> badge = mark && mark->isActive() ? mark->get<SpriteRenderer>() : nullptr;
    const Area number = badge ? screenAreaOf(*badge, camera) : Area{};
    if (area.isEmpty() || number.isEmpty()) return area;
    return {glm::min(area.min, number.min), glm::max(area.max, number.max)};
}

/// Screen pixels that a metre along `way` takes at that point.
float pixelsPerMetre(const Camera& camera, Vec3 point, Vec3 way) {
    return glm::length(Vec2(camera.worldToScreenPoint(point + way)) - Vec2(camera.worldToScreenPoint(point)));
}

/// Pixels kept clear between two numbered icons, and how many pushes one icon may take to get clear.
constexpr float IconGap = 6;
constexpr int MostPushes = 6;

/// Where his head and shoulders are drawn, from his chest to his crown, in screen pixels; empty without him.
Area headAndShoulders(const Camera& camera) {
    constexpr float Chest = 1.1f;
    const Ref<PlayerControl> player = PlayerControl::mainPlayer;
    if (!player) return {};
    const std::optional<Bounds> drawn = drawnBounds(player->object());
    const float feet = player->object().position().y;
    if (!drawn || drawn->max.y <= feet + Chest) return {};
    return camera.screenAreaOf({{drawn->min.x, feet + Chest, drawn->min.z}, drawn->max}).value_or(Area{});
}

/// A person or a pet stands about him, and may stand before him.
bool standsAbout(OperationIconType type) { return type == npc || type == pet; }

/// Over the head of a person or a pet that stands before him, its sign lay over all that showed of him: moves the icon
/// clear of `him` toward the side of the screen on which its object stands, or, for one drawn across him, the shortest
/// way aside or up; answers where it is drawn then. Lifted always above his crown, the sign of one who stood a little
/// to the side before him rose a head over its own and hung on what stood behind them, as if that spoke.
Area moveClearOf(const Area& him, Object& icon, const Camera& camera, Vec3 owner) {
    const Area area = drawnWithNumber(icon, camera);
    if (area.isEmpty() || him.isEmpty() || him.within(area.grown(IconGap / 2)).isEmpty()) return area;
    const Object& eye = camera.object();
    const float left = him.min.x - IconGap - area.max.x, right = him.max.x + IconGap - area.min.x;
    const float up = him.max.y + IconGap - area.min.y;
    const float standsAt = camera.worldToScreenPoint(owner).x;
    const Vec3 at = icon.position();
    float aside = -left < right ? left : right;
    if (standsAt < him.min.x) aside = left;
    if (standsAt > him.max.x) aside = right;
    const bool across = standsAt >= him.min.x && standsAt <= him.max.x;
    if (!across || std::abs(aside) < up) {
        icon.setPosition(at + eye.right() * (aside / pixelsPerMetre(camera, at, eye.right())));
    } else {
        icon.setPosition(at + eye.up() * (up / pixelsPerMetre(camera, at, eye.up())));
    }
    return drawnWithNumber(icon, camera);
}

/// Cut by the screen's edge, half an icon would read as something else, or as nothing to use.
bool isWhollyOnScreen(const Area& area) {
    const Vec2 screen = Application::screenSize();
    return area.min.x >= 0 && area.min.y >= 0 && area.max.x <= screen.x && area.max.y <= screen.y;
}

}  // namespace

bool isPlayer(const Collider& collider) { return collider.object().tag() == PlayerTag; }

Ref<OperationIconControl> OperationIconControl::FirstIcon() {
    if (chosen_ && std::ranges::count(enterList, chosen_) > 0) return chosen_;
    return enterList.empty() ? nullptr : enterList.front();
}

// Moving the chosen entry to the front would swap the buttons under the player's finger between two taps.
void OperationIconControl::setIcon(int idx) {
    if (idx < 0 || idx >= std::ssize(enterList)) return;
    chosen_ = enterList[idx];
}

ENGINE_COMPONENT(OperationIconPicture);

void OperationIconPicture::fields(Fields& f) { ENGINE_FIELDS(f, picture); }

void OperationIconControl::destroyAll() {
    for (Ref<OperationIconControl> point : mInstances | std::views::reverse) point->destroy();
}

int OperationIconControl::paramAt(int index) const {
    return index >= 0 && index < std::ssize(param) ? param[index] : 0;
}

std::shared_ptr<Texture> OperationIconControl::getIcon() const {
    if (!shownPicture_.empty()) return ResourcesManager::LoadRes<Texture>(shownPicture_);
    if (const Ref<OperationIconPicture> own = object().get<OperationIconPicture>(); own && !own->picture.empty()) {
        return ResourcesManager::LoadRes<Texture>(own->picture);
    }
    return ResourcesManager::LoadRes<Texture>("images/opicon_" + std::to_string(pictureNumber(type)) + ".png");
}

void OperationIconControl::showIcon(bool v) {
    if (IconTransform) IconTransform->setActive(v);
}

// The sign took its picture when the point started only: over a pet fallen beside two bodies it kept the paw, while
// the button numbered alike showed the hand of the body that it searched.
void OperationIconControl::becomeKind(OperationIconType kind) {
    type = kind;
    if (const Ref<SpriteRenderer> sprite = IconTransform ? IconTransform->get<SpriteRenderer>() : nullptr)
        sprite->sprite = getIcon();
    announceChange();
}

void OperationIconControl::showPicture(const std::string& picture) {
    if (picture == shownPicture_) return;
    shownPicture_ = picture;
    if (const Ref<SpriteRenderer> sprite = IconTransform ? IconTransform->get<SpriteRenderer>() : nullptr)
        sprite->sprite = getIcon();
    announceChange();
}

std::shared_ptr<Texture> OperationIconControl::numberPicture(int number) {
    return ResourcesManager::LoadRes<Texture>("images/opnumber_" + std::to_string(number) + ".png");
}

void OperationIconControl::showNumber(int number) {
    if (number == number_) return;
    number_ = number;
    if (IconTransform && number == 0) IconTransform->setLocalPosition(iconHome_);
    const Ref<Object> mark = IconTransform ? IconTransform->find("number") : nullptr;
    if (!mark) return;
    if (number > 0) {
        if (const Ref<SpriteRenderer> sprite = mark->get<SpriteRenderer>()) sprite->sprite = numberPicture(number);
    }
    mark->setActive(number > 0);
}

void OperationIconControl::destroy() { engine::destroy(this); }

void OperationIconControl::disappear(float dt) {
    stopRoutines();
    start(disappearAfter(dt));
}

Routine OperationIconControl::disappearAfter(float seconds) {
    co_await waitSeconds(seconds);
    showIcon(false);
    destroy();
}

// A pet follows him and is in reach before whatever he walks up to: taking the first button in the order of arrival,
// it would stand on the button of the door or the stove that he came to. It keeps behind every other point.
void OperationIconControl::onNear(Collider& collider) {
    std::erase(enterList, Ref(this));
    const auto firstPet = std::ranges::find_if(
        enterList, [](const Ref<OperationIconControl>& point) { return point && point->type == pet; });
    enterList.insert(type == pet ? enterList.end() : firstPet, Ref(this));
    announceChange();
    if (OnPlayerTriggerCallBack) OnPlayerTriggerCallBack(collider, true);
}

void OperationIconControl::onFar(Collider& collider) {
    std::erase(enterList, Ref(this));
    showNumber(0);
    if (chosen_ == Ref(this)) chosen_ = nullptr;
    announceChange();
    if (OnPlayerTriggerCallBack) OnPlayerTriggerCallBack(collider, false);
}

void OperationIconControl::enabled() { mInstances.push_back(this); }

void OperationIconControl::started() {
    IconTransform = object().find("op_icon");
    if (IconTransform) {
        iconHome_ = IconTransform->localPosition();
        if (const auto sprite = IconTransform->get<SpriteRenderer>()) {
            sprite->sprite = getIcon();
            iconAlpha_ = sprite->color.a;
        }
    }
    showIcon(!showsIconOnlyNear(type) && type != hideDoor);
    start(checkTrigger());
}

// A volume reports crossings only, and the player may have been in it before this component was added.
Routine OperationIconControl::checkTrigger() {
    co_await nextFrame();
    co_await nextFrame();

    const Ref<Collider> volume = reach();
    if (!volume) co_return;
    std::array<Ref<Collider>, 1> buffer;
    for (auto inside : Physics::overlapAll(volume->volume(), buffer, Layers::mask({"player"}), Triggers::Ignore))
        triggerEntered(*inside);
}

void OperationIconControl::releaseOnceApart() {
    // A player's step from a standstill, so that one who walks off leaves the button behind as he would otherwise.
    constexpr float Moved = 0.15f;
    if (!held_) return;
    const Ref<Collider> player = heldFor_;
    if (player) {
        const Vec3 at = player->object().position();
        const bool stands = glm::length(flat(at - heldAt_)) < Moved;
        if (stands && glm::length(flat(object().position() - at)) <= heldWithin) return;
    }
    held_ = false;
    if (showsIconOnlyNear(type)) showIcon(false);
    if (player) onFar(*player);
}

// A plant is reached from every side alike, so its volume is round; the objects of the table keep their boxes.
Ref<Collider> OperationIconControl::reach() const {
    const auto volumes = object().getAllInChildren<Collider>();
    const auto found = std::ranges::find_if(volumes, [](Ref<Collider> each) { return each->isTrigger(); });
    return found == volumes.end() ? nullptr : *found;
}

// The camera looks down at him from behind, so his figure is drawn over the ground beyond his feet, his head some
// 1.4 m on: a thing a step beyond him on the screen's way up looks as if he stood against it. Its volume reaches him
// only at his body, so his body is drawn out that much farther away from the camera, as far as nothing stops him, and
// the nearest volume that it meets answers him as his own does. A wall stops it, so nothing answers him through a
// wall; and it answers only while his body is in the reach of nothing else but a pet or a person, so that two buttons
// come no nearer each other than they did.
Ref<OperationIconControl> OperationIconControl::drawnAheadInto(const Collider& body, Vec3 away, bool byAPerson) {
    constexpr float Knee = 0.4f, Thinner = 0.05f;
    const Volume own = body.volume();
    // Raised off the ground that he stands on, and a little thinner than he is, so that what he touches already on his
    // other sides does not hold it.
    const float height = std::max(own.half.y * 2 + own.radius * 2 - Knee, own.radius * 2);
    const Volume raised = Volume::capsule(own.center + Up * (Knee / 2), own.radius - Thinner, height);
    const LayerMask solid = ~Layers::mask({"player", "ground", "UI", "Ignore Raycast"});
    const auto stop = Physics::cast(raised, away, DrawnAhead, solid, Triggers::Ignore);
    Volume drawn = own;
    drawn.center += away * (stop ? std::max(stop->distance - Thinner, 0.f) : DrawnAhead);
    std::array<Ref<Collider>, 32> buffer;
    Ref<OperationIconControl> nearest;
    float nearness = std::numeric_limits<float>::max();
    for (const Ref<Collider>& volume : Physics::overlapAll(drawn, buffer, Physics::defaultMask(), Triggers::Hit)) {
        if (!volume->isTrigger()) continue;
        const Ref<OperationIconControl> point = volume->object().getInParents<OperationIconControl>();
        // What his body reaches answers him already: the person beside him is not what his figure is drawn against.
        if (!point || point->reach() != volume || keepsToHisBody(point->type) || (byAPerson && point->type == npc))
            continue;
        const float gap = glm::length(flat(point->object().position() - own.center));
        if (gap < nearness) std::tie(nearest, nearness) = std::tuple(point, gap);
    }
    return nearest;
}

void OperationIconControl::reachDrawnAhead() {
    if (drawnFrame_ == Time::frameCount()) return;
    drawnFrame_ = Time::frameCount();
    const Ref<PlayerControl> player = PlayerControl::getPlayerControl();
    const Ref<Camera> camera = Camera::main();
    const Ref<Collider> body = player ? player->mController : nullptr;
    const Vec3 away = camera ? flat(camera->object().forward()) : Vec3{};
    // A pet at his heels, or a person whose talk reaches him from two steps round, stands beside whatever he walks
    // at: counted, they would keep back the bench that his figure is drawn against, as long as they stood by him.
    const bool inOtherReach = std::ranges::any_of(enterList, [](const Ref<OperationIconControl>& point) {
        return point && (point->inVolume_ || point->held_) && point->type != pet && point->type != npc;
    });
    // One whom his body reaches is not looked for beyond him, where the bench that his figure is drawn against stands.
    const bool byAPerson = std::ranges::any_of(enterList, [](const Ref<OperationIconControl>& point) {
        return point && point->inVolume_ && point->type == npc;
    });
    const Ref<OperationIconControl> into = body && body->isEnabled() && !inOtherReach && glm::length(away) > 0.1f
                                               ? drawnAheadInto(*body, glm::normalize(away), byAPerson)
                                               : nullptr;
    const std::vector<Ref<OperationIconControl>> points = mInstances;
    for (const Ref<OperationIconControl>& point : points) {
        if (!point || point->drawnInto_ == (point == into)) continue;
        point->drawnInto_ = point == into;
        if (point->inVolume_ || !body) continue;
        if (point->drawnInto_) {
            point->arrive(*body);
        } else {
            point->leave(*body);
        }
    }
}

// With the physics, where the volumes tell of him, so that the main screen's buttons and the icons over the controls
// see the same points in reach within the frame.
void OperationIconControl::physicsStep() { reachDrawnAhead(); }

void OperationIconControl::frame() {
    releaseOnceApart();
    if (!IconTransform || !IconTransform->isActive()) return;
    if (const Ref<Camera> camera = Camera::main()) IconTransform->setRotation(camera->object().rotation());
}

// After the camera has followed the player. The icon keeps its place, so that it comes back as soon as the
// view moves it out from under the control; seen through a control, it would pass for one of its buttons.
void OperationIconControl::afterFrame() {
    if (!IconTransform || !IconTransform->isActive()) return;
    if (number_ > 0) spreadNumbered();
    const Ref<SpriteRenderer> sprite = IconTransform->get<SpriteRenderer>();
    const Ref<Camera> camera = Camera::main();
    if (!sprite || !camera) return;
    if (number_ == 0 && standsAbout(type)) {
        IconTransform->setLocalPosition(iconHome_);
        moveClearOf(headAndShoulders(*camera), *IconTransform, *camera, object().position());
    }
    const Area area = screenAreaOf(*sprite, *camera);
    const float alpha = dimmed_ ? iconAlpha_ * UIHelper::DimmedAlpha : iconAlpha_;
    const bool hidden = !area.isEmpty() && (PlayerInput::coversControls(area) || PlayerInput::coversWriting(area) ||
                                            !isWhollyOnScreen(area));
    sprite->color.a = hidden || isSeenOnlyThroughWhatGaveWay() ? 0 : alpha;
    if (number_ == 0) return;
    if (const Ref<Object> mark = IconTransform->find("number")) {
        if (const Ref<SpriteRenderer> badge = mark->get<SpriteRenderer>()) badge->color.a = sprite->color.a;
    }
}

// A wall or roof that fades to show the player behind it lays bare the room beyond: the sign of a thing inside, seen
// through it from outside, looked as near as the player and gave no button, while the way in was round the other side.
// Out of reach, such a sign stays as hidden as it is with the wall drawn.
bool OperationIconControl::isSeenOnlyThroughWhatGaveWay() const {
    if (std::ranges::count(enterList, Ref(this)) > 0) return false;
    const Ref<Camera> camera = Camera::main();
    return camera && SeeThroughObject::fadedAcross(camera->object().position(), IconTransform->position());
}

// Bodies that fell on one another, or things set close together, would hang their numbers one over the other, and
// the numbered buttons could not be told apart. Each is pushed the shorter way out from under the one in its way,
// so that it stays as near its own object as it can.
void OperationIconControl::spreadNumbered() {
    if (spreadFrame_ == Time::frameCount()) return;
    spreadFrame_ = Time::frameCount();
    const Ref<Camera> camera = Camera::main();
    if (!camera) return;
    std::vector<Ref<OperationIconControl>> numbered;
    for (Ref<OperationIconControl> point : enterList) {
        if (point && point->number_ > 0 && point->IconTransform && point->IconTransform->isActive())
            numbered.push_back(point);
    }
    std::ranges::sort(numbered, {}, [](const Ref<OperationIconControl>& point) { return point->number_; });
    const Object& eye = camera->object();
    const Area him = headAndShoulders(*camera);
    std::vector<Area> placed;
    for (const Ref<OperationIconControl>& point : numbered) {
        Object& icon = *point->IconTransform;
        icon.setLocalPosition(point->iconHome_);
        Area area = drawnWithNumber(icon, *camera);
        if (area.isEmpty()) continue;
        if (standsAbout(point->type)) area = moveClearOf(him, icon, *camera, point->object().position());
        for (int push = 0; push < MostPushes; ++push) {
            const auto clash = [&](const Area& other) {
                return !other.grown(IconGap / 2).within(area.grown(IconGap / 2)).isEmpty();
            };
            const auto other = std::ranges::find_if(placed, clash);
            if (other == placed.end()) break;
            const Vec2 overlap = other->grown(IconGap / 2).within(area.grown(IconGap / 2)).size();
            const Vec2 away = area.center() - other->center();
            const Vec3 at = icon.position();
            if (overlap.x <= overlap.y) {
                const float pixels = away.x < 0 ? -overlap.x : overlap.x;
                icon.setPosition(at + eye.right() * (pixels / pixelsPerMetre(*camera, at, eye.right())));
            } else {
                const float pixels = away.y < 0 ? -overlap.y : overlap.y;
                icon.setPosition(at + eye.up() * (pixels / pixelsPerMetre(*camera, at, eye.up())));
            }
            area = drawnWithNumber(icon, *camera);
        }
        placed.push_back(area);
    }
}

void OperationIconControl::disabled() { std::erase(mInstances, Ref(this)); }

void OperationIconControl::destroyed() {
    // A pooled object is dragged about as a piece to place before it has a point again. Its icon goes back as it came,
    // for the next point takes the sprite's opacity for its own: left out of sight at the screen's edge, the sign of
    // the outpost's fire never showed again once its cell had been loaded anew.
    showNumber(0);
    if (IconTransform) {
        IconTransform->setLocalPosition(iconHome_);
        if (const Ref<SpriteRenderer> sprite = IconTransform->get<SpriteRenderer>()) sprite->color.a = iconAlpha_;
    }
    showIcon(false);
    opdata.reset();
    std::erase(enterList, Ref(this));
    announceChange();
}

void OperationIconControl::triggerEntered(Collider& other) {
    if (!isPlayer(other) || type == hideDoor) return;
    inVolume_ = true;
    if (drawnInto_ && !held_ && std::ranges::count(enterList, Ref(this)) > 0) return;
    arrive(other);
}

void OperationIconControl::arrive(Collider& other) {
    // Back in reach of what was held there, its button keeps its place.
    const bool wasHeld = std::exchange(held_, false);
    if (wasHeld && std::ranges::count(enterList, Ref(this)) > 0) return;
    if (showsIconOnlyNear(type)) showIcon(true);
    onNear(other);
}

// A goat that stood by him in a doorway stepped clear of it, as a pet does, and its button went before his finger came
// down on it. While he stands where he saw it, and it stays by him, the button stays and does what it showed.
void OperationIconControl::triggerExited(Collider& other) {
    if (!isPlayer(other)) return;
    inVolume_ = false;
    if (drawnInto_) return;
    leave(other);
}

void OperationIconControl::leave(Collider& other) {
    if (heldWithin > 0 && std::ranges::count(enterList, Ref(this)) > 0) {
        held_ = true;
        heldFor_ = Ref(&other);
        heldAt_ = other.object().position();
        return releaseOnceApart();
    }
    if (showsIconOnlyNear(type)) showIcon(false);
    onFar(other);
}

}  // namespace game
