#include "world/player/head_bar.h"

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/object_helper.h"
#include "ui/framework/ui_manager.h"
#include "world/player/role_base.h"

namespace game {

namespace {

constexpr Vec3 OffScreen{-10000, -10000, 0};
constexpr float MissFadeIn = 0.2f, MissStay = 0.6f, MissFadeOut = 0.3f;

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
    overlay.setPosition(point.z > 0 ? Vec3{point.x, point.y, 0} : OffScreen);
}

void HeadBar::created() {
    slider_ = ObjectHelper::FindEx<Slider>(object(), "slider_hp");
    title_ = ObjectHelper::FindEx<Text>(object(), "text_name");
}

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
    afterFrame();
}

void HeadBar::afterFrame() {
    if (target_) placeOverlay(object(), target_->position() + Up * height_);
}

Ref<RoleHeadBar> RoleHeadBar::create(HeadBarType t, Ref<Object> parent) {
    return createAs<RoleHeadBar>(t == HeadBarType::pets ? "ui/PetsHeadBar.prefab" : "ui/RoleHeadBar.prefab", parent);
}

Ref<HumHeadBar> HumHeadBar::create(Ref<Object> parent) { return createAs<HumHeadBar>("ui/HumHeadBar.prefab", parent); }

void TimedHeadBar::show(const RoleBase& role) {
    if (!bar_) bar_ = type_ == HeadBarType::PLAYER ? Ref<HeadBar>(HumHeadBar::create()) : RoleHeadBar::create(type_);
    if (!bar_) return;
    timeLeft_ = seconds_;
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
