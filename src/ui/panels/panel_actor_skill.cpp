/*
 * Lets the player plan skill points bought with experience, then save or cancel them. Each row
 * keeps its saved and its planned level, while the page keeps the points still free; plan changes
 * both sides together. Enabling the page, cancelling and a successful save all go through load,
 * which reads the game data afresh and drops every plan.
 */
#include "ui/panels/panel_actor_skill.h"

#include "core/state/game_data.h"
#include "engine/tween/tween.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_helper.h"

namespace game {

namespace {

constexpr const char* PointsText = "text_skill_noused";

float shareOf(int level) { return clamp01(static_cast<float>(level) / GameData::MaxSkillPoints); }
std::string nameOf(SkillType type) { return tr(format("S_SKILLNAME_{0}", type)); }

void showIcon(Object& root, std::string_view image, SkillType type) {
    UIHelper::child<Image>(root, image).setPicture(SpritePool::GetSprite(format("images/skillimg_{0}.png", type)));
}

}  // namespace

// The row shows no level of its own yet; load supplies it through setValueSet.
Ref<PanelActor_skillitem> PanelActor_skillitem::create(Object& parent, SkillType type) {
    Object& row = UIHelper::addRow(parent, "ui/PanelActor-skillpoint.prefab");
    const Ref<PanelActor_skillitem> item = row.add<PanelActor_skillitem>();
    item->m_type = type;
    UIHelper::setText(row, "text_skillname", nameOf(type));
    showIcon(row, "img_skill", type);
    return item;
}

// The saved level is stored first because setValue uses it as its lower limit. Passing the same
// level on then makes plan and saved level equal.
void PanelActor_skillitem::setValueSet(int level) {
    m_setval = level;
    Rect& saved = Rect::of(UIHelper::child(object(), "set"));
    saved.setAnchorMax({shareOf(level), saved.anchorMax().y});
    setValue(level);
}

// Only the lower limit is kept here; onBtnRight guards the upper one.
void PanelActor_skillitem::setValue(int level) {
    m_val = std::max(level, m_setval);
    UIHelper::child<Slider>(object(), "slider_point").setValue(shareOf(m_val));
    UIHelper::setText(object(), "text_level", format("{0}/{1}", m_val, GameData::MaxSkillPoints));
}

// The rows must exist before load, which writes the saved levels into them.
void PanelActor_skill::enabled() {
    wire(object(), "btn_skillsave", [this] { save(); });
    wire(object(), "btn_skillcancel", [this] { load(); });
    initlist();
    load();
}

void PanelActor_skill::wire(Object& root, std::string_view button, std::function<void()> action) {
    Signal<>& click = UIHelper::child<Button>(root, button).onClick;
    // Enabling wires the same buttons again at each visit; without the clearing, one tap on the
    // second visit would plan two points.
    click.clear();
    click.add(this, [action = std::move(action)] {
        UIHelper::playClick();
        action();
    });
}

void PanelActor_skill::initlist() {
    Object& list = *UIHelper::child<ScrollView>(object(), "sv_skillpoint").content();
    // The rows are the same at every visit, so they stay with the page.
    while (std::ssize(rows_) < PlayerData::SkillCount)
        rows_.push_back(PanelActor_skillitem::create(list, static_cast<SkillType>(rows_.size())));

    for (Ref<PanelActor_skillitem> row : rows_) {
        wire(row->object(), "btn_left", [this, row] { onBtnLeft(*row); });
        wire(row->object(), "btn_right", [this, row] { onBtnRight(*row); });
        row->toggle().onValueChanged.clear();
        row->toggle().onValueChanged.add(this, [this, row](bool on) {
            if (on) describe(row->skillType());
        });
    }
    rows_.front()->toggle().setOn(true);
    // Called directly as well, so the description does not depend on the toggle reporting a change
    // when the first row was already on.
    describe(rows_.front()->skillType());
    UIHelper::scrollToTop(list);
}

void PanelActor_skill::load() {
    const GameData& data = GameData::inst();
    const int price = GameConfig::exp2skillpoint;
    // With 250 experience at a price of 100, two points are free and 50 count towards the next.
    const int towardsNext = safeMod(data.exp(), price);
    exppoint = safeDiv(data.exp(), price);
    UIHelper::setText(object(), PointsText, data.allSkillFull() ? tr("s_allskillfull") : std::to_string(exppoint));
    UIHelper::setText(object(), "text_skill_exp", tr("s_skill_exp", towardsNext, price));
    UIHelper::child<Slider>(object(), "slider_skillpoint")
        .setValue(price > 0 ? static_cast<float>(towardsNext) / static_cast<float>(price) : 0);
    // Dropping the plans belongs with recounting exppoint above: a plan left standing would hold
    // points that are counted as free again.
    for (Ref<PanelActor_skillitem> row : rows_) row->setValueSet(data.getSkillPoints(row->skillType()));
}

void PanelActor_skill::describe(SkillType type) {
    UIHelper::setText(object(), "text_skill_title", nameOf(type));
    UIHelper::setText(object(), "text_skill_desc", tr(format("S_SKILLDESC_{0}", type)));
    showIcon(object(), "img_skill_icon", type);
}

// A negative count takes points back. Callers check the limits first, since setValue may clamp the
// level while exppoint would still move by the full count.
void PanelActor_skill::plan(PanelActor_skillitem& row, int points) {
    row.setValue(row.value() + points);
    exppoint -= points;
    UIHelper::setText(object(), PointsText, std::to_string(exppoint));
}

void PanelActor_skill::onBtnRight(PanelActor_skillitem& row) {
    // Tested before the row's limit, so with no points left even a full row shakes the number.
    if (exppoint <= 0) {
        shakePoints();
    } else if (row.value() < GameData::MaxSkillPoints) {
        plan(row, 1);
    }
    row.toggle().setOn(true);
}

void PanelActor_skill::onBtnLeft(PanelActor_skillitem& row) {
    // Only planned points can be taken back, not saved ones.
    if (row.value() > row.valueSet()) plan(row, -1);
    row.toggle().setOn(true);
}

void PanelActor_skill::shakePoints() {
    tween::shakeScale(UIHelper::child(object(), PointsText), 1, {.strength = {0.2f, 0.2f, 0}});
}

void PanelActor_skill::save() {
    GameData& data = GameData::inst();
    int planned = 0;
    for (Ref<PanelActor_skillitem> row : rows_) planned += row->value() - row->valueSet();

    // The price is checked against the experience held now, as exppoint was counted when the page
    // last loaded. Rows raised from 3 to 5 and from 1 to 2 plan three points and need three times
    // the price.
    if (planned > 0 && data.exp() < safeMul(planned, GameConfig::exp2skillpoint)) {
        shakePoints();
        PanelMessage::showMessage("S_SKILLPOINTSAVE_0");
    } else if (planned > 0) {
        for (Ref<PanelActor_skillitem> row : rows_)
            data.incSkillPoints(row->skillType(), row->value() - row->valueSet());
        PanelMessage::showMessage("S_SKILLPOINTSAVE_OK");
        // Brings the saved levels up to the new ones; otherwise the next save would add the same
        // points again.
        load();
    }
    data.recalculationAttr();
}

}  // namespace game
