/*
 * Draws health bars and miss markers on the screen over points of the world. A role's
 * `TimedHeadBar` makes a bar on `show`, counts its time down in `update` and gives it back in
 * `hide`. Meanwhile the bar follows its target in `afterFrame`, where `keepClear` stacks it over
 * the bars placed earlier in the same frame, through a list that all bars share.
 */
#include "world/player/head_bar.h"

#include "engine/render/camera.h"
#include "engine/runtime/frame_loop.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/object_helper.h"
#include "ui/framework/ui_manager.h"
#include "world/player/player_input.h"
#include "world/player/role_base.h"

namespace game {

namespace {

constexpr Vec3 OffScreen{-10000, -10000, 0};
constexpr float MissFadeIn = 0.2f, MissStay = 0.6f, MissFadeOut = 0.3f;
/// Screen pixels between two bars stacked one over the other.
constexpr float BarGap = 2;

/// The bars placed so far in the frame that `placedFrame` names.
std::vector<Ref<HeadBar>> placed;
int placedFrame = -1;

Area around(const Area& a, const Area& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

template <class T>
Ref<T> createAs(const std::string& prefabpath, Ref<Object> parent) {
    const Ref<Object> overlay = createOverlay(prefabpath, parent);
    return overlay ? overlay->add<T>() : nullptr;
}

}  // namespace

Ref<Object> createOverlay(const std::string& prefabpath, Ref<Object> parent) {
    if (!parent) parent = UIManager::inst().headView();
    return parent ? GOPool::inst().GetGameObjectWithPrefabName(prefabpath, parent) : nullptr;
}

void placeOverlay(Object& overlay, Vec3 worldPoint) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return;
    const Vec3 point = camera->worldToScreenPoint(worldPoint);
    // A point behind the camera has no positive depth but can still project onto the screen, so
    // its overlay is parked far outside.
    overlay.setPosition(point.z > 0 ? Vec3{point.x, point.y, 0} : OffScreen);
}

void HeadBar::created() {
    slider_ = ObjectHelper::FindEx<Slider>(object(), "slider_hp");
    title_ = ObjectHelper::FindEx<Text>(object(), "text_name");
}

// A maximum of 0 shows an empty bar instead of dividing by zero; 30 of 120 shows 0.25.
void HeadBar::setHp(int curhp, int maxhp) {
    if (slider_) slider_->setValue(maxhp > 0 ? static_cast<float>(curhp) / static_cast<float>(maxhp) : 0);
}

void HeadBar::setTitle(const std::string& n) {
    if (!title_) return;
    title_->setText(n);
    ObjectHelper::setString(title_->object());
}

void HeadBar::follow(Ref<Object> target, float height) {
    target_ = target;
    height_ = height;
    // Placed at once, so that it does not stay at the template's position until the next
    // `afterFrame`.
    afterFrame();
}

Area HeadBar::drawnArea() const {
    Area drawn = slider_ ? Rect::of(slider_->object()).screenArea() : Area{};
    const Area letters = title_ ? title_->linesArea() : Area{};
    if (!letters.isEmpty()) {
        const Rect& box = Rect::of(title_->object());
        // Going to screen space may swap the corners, so the smaller and larger values are sorted
        // out again.
        const Vec2 a = box.toScreen(letters.min), b = box.toScreen(letters.max);
        drawn = around(drawn, Area{glm::min(a, b), glm::max(a, b)});
    }
    return drawn;
}

void HeadBar::afterFrame() {
    if (!target_) return;
    placeOverlay(object(), target_->position() + Up * height_);
    keepClear();
}

// Two foes side by side had their names drawn across each other, the second over the first, so that neither could be
// read; and a foe at the top of the screen had its name and health drawn over the readings there, which give way to
// the creature itself so that it is seen coming.
void HeadBar::keepClear() {
    // The first bar handled in a frame empties the list, so bars give way just to positions of
    // this frame.
    if (placedFrame != Time::frameCount()) {
        placedFrame = Time::frameCount();
        placed.clear();
    }
    const Ref<CanvasGroup> group = object().get<CanvasGroup>();
    Area drawn = drawnArea();
    if (drawn.isEmpty()) return;
    // A lift may push the bar into one already checked, so the passes repeat until one moves
    // nothing. Each lift goes up by more than `BarGap`, so the loop ends: with the lower bar's top
    // at 100 and this bar's bottom at 90, it rises by 12.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Ref<HeadBar>& other : placed) {
            // `follow` and the frame's own `afterFrame` can both run in one frame, so a bar may
            // find itself in the list.
            if (!other || other.get() == this) continue;
            const Area below = other->drawnArea();
            if (drawn.within(below).isEmpty()) continue;
            const float lift = below.max.y + BarGap - drawn.min.y;
            object().setPosition(object().position() + Vec3{0, lift, 0});
            drawn = drawn.shifted({0, lift});
            moved = true;
        }
    }
    const bool underControls = PlayerInput::coversControls(drawn);
    if (group) group->setAlpha(underControls ? 0 : 1);
    // A bar under the controls is not recorded, so it pushes no other bar up.
    if (!underControls) placed.emplace_back(this);
}

Ref<RoleHeadBar> RoleHeadBar::create(HeadBarType t, Ref<Object> parent) {
    return createAs<RoleHeadBar>(t == HeadBarType::pets ? "ui/PetsHeadBar.prefab" : "ui/RoleHeadBar.prefab", parent);
}

Ref<HumHeadBar> HumHeadBar::create(Ref<Object> parent) { return createAs<HumHeadBar>("ui/HumHeadBar.prefab", parent); }

void TimedHeadBar::show(const RoleBase& role) {
    if (!bar_) bar_ = type_ == HeadBarType::PLAYER ? Ref<HeadBar>(HumHeadBar::create()) : RoleHeadBar::create(type_);
    if (!bar_) return;
    timeLeft_ = seconds_;
    // Name and health go in before `follow`, which measures the drawn letters to keep clear of
    // other bars.
    bar_->setTitle(role.m_rolename);
    bar_->setHp(role.hp, role.maxHp());
    bar_->follow(role.object(), height_);
}

void TimedHeadBar::update(const RoleBase& role) {
    if (!bar_) return;
    timeLeft_ -= Time::delta();
    if (timeLeft_ <= 0) return hide();
    bar_->setHp(role.hp, role.maxHp());
}

void TimedHeadBar::hide() {
    // The reference is dropped in either case, so a second `hide` does nothing and the next `show`
    // makes a new bar.
    if (bar_ && !bar_->object().isDoomed()) GOPool::DestroyGameObject(bar_->object());
    bar_ = {};
}

Ref<MonMiss> MonMiss::create(Vec3 pos) {
    const Ref<MonMiss> marker = createAs<MonMiss>("ui/miss.prefab", {});
    if (!marker) return {};
    marker->pos = pos;
    ObjectHelper::setString(marker->object());
    // It starts with the next frame, and is not to be seen before that.
    marker->object().setPosition(OffScreen);
    return marker;
}

void MonMiss::started() {
    const Ref<Text> text = object().getInChildren<Text>();
    // Without a text there is no fade, and so no `onComplete` that would give the marker back.
    if (!text) return close();
    text->setColor(text->color().withAlpha(0));
    tween::sequence(this)
        .append(tween::fade(text, 1, MissFadeIn))
        .wait(MissStay)
        .append(tween::fade(text, 0, MissFadeOut))
        .onComplete([this] { close(); });
}

void MonMiss::afterFrame() { placeOverlay(object(), pos); }

void MonMiss::close() { GOPool::DestroyGameObject(object()); }

}  // namespace game
