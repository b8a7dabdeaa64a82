/*
 * Shows a condition as a badge taken from the pool, faded in once its picture is set, and opens
 * the tips for it on a tap. `create` stores the type right after adding the component, because
 * `started` picks the picture by it.
 */
#include "ui/hud/status_icon.h"

#include "engine/tween/tween.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_manager.h"

namespace game {

namespace {

constexpr float FadeInSeconds = 1.5f;

}  // namespace

Ref<StatusIcon> StatusIcon::create(StatusType t, Ref<Object> parent) {
    const Ref<Object> badge = GOPool::inst().GetGameObjectWithPrefabName("ui/statusicon.prefab", parent);
    badge->setName(nameOf(t));
    // Clear at first, so that the fade in `started` has somewhere to rise from.
    badge->get<Image>()->setColor(Color().withAlpha(0));
    const Ref<StatusIcon> icon = badge->add<StatusIcon>();
    icon->m_type = t;
    return icon;
}

std::string StatusIcon::nameOf(StatusType t) { return format("statusicon_{0}", static_cast<int>(t)); }

void StatusIcon::destroy() { GOPool::inst().Destroy(object()); }

void StatusIcon::started() {
    const Ref<Image> image = object().get<Image>();
    image->setPicture(SpritePool::GetSprite(format("images/downside_{0}.png", static_cast<int>(m_type))));
    tween::fade(image, 1, FadeInSeconds);
    object().get<Button>()->onClick.add(this, [this] { onBtnClick(); });
}

// Ends the fade and drops the component, since `create` adds a fresh one to a reused object each
// time.
void StatusIcon::onRecovery() {
    tween::kill(object());
    engine::destroy(this);
}

void StatusIcon::onBtnClick() {
    const Ref<UIPanelBase> tips = UIManager::inst().PushPanel(UIPanelType::StateTips, {m_type});
    if (tips) tips->object().setPosition(object().position());
}

}  // namespace game
