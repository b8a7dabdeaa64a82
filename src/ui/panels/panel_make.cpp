/*
 * Runs the crafting panel for the station that FirstIcon returns. The station's parameters list
 * recipe ids; those on offer become slots, and tapping a slot makes its recipe the current one,
 * which loadMakeInfo draws. Pressing the button starts a timer that onUpdate advances, and either
 * letting go or passing the overtime limit leads to makeComplate, which turns the held time into a
 * quality and hands it to GameData. While m_btnDown is set, m_curMakeInfo is not null and does not
 * change; onUpdate and makeComplate rely on that.
 */
#include <algorithm>

#include "core/state/game_data.h"
#include "foundation/audio/audio_manage.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/panel_item_tips.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/material_line.h"
#include "world/map/operation_icon_control.h"

namespace game {

namespace {

// The value is passed to GameData::makeItem, so renumbering these changes what it is told.
enum Quality : int { Underdone, JustRight, Overdone };

/// A recipe that takes longer is marked as hard.
constexpr float EasySeconds = 3;
/// Where the arrow stands when the recipe's time is reached. The dial's picture agrees with it.
constexpr float DoneDegrees = -270;
// Speed of the arrow's way back after a hold: from -270 degrees it needs about a third of a
// second.
constexpr float ReturnDegreesPerSecond = 800;

// The limit lies a sixth past the recipe's time: 6 seconds give 7, where the arrow stands at -315
// degrees.
float overtimeOf(const MakeInfo& recipe) { return recipe.time + recipe.time / 6; }

// With a time of 6, 5.9 seconds is Underdone, 6 to just below 7 is JustRight, and 7 itself is
// already Overdone.
Quality qualityAfter(float seconds, const MakeInfo& recipe) {
    if (seconds < recipe.time) return Underdone;
    return seconds < overtimeOf(recipe) ? JustRight : Overdone;
}

/// Whether letting go early or late makes something other than the recipe's product.
bool timingCounts(const MakeInfo& recipe) { return recipe.itemIdL != recipe.itemId || recipe.itemIdH != recipe.itemId; }

bool isOffered(const MakeInfo& recipe) { return recipe.unlock == 1 || GameData::inst().formulaUnlocked(recipe.id); }

void report(const char* sound, const std::string& message) {
    AudioManage::playAudioEffect(sound);
    PanelMessage::showMessage(message);
}

}  // namespace

/// A crafting station. The player holds the button while an arrow turns; when he lets go decides the quality.
class PanelMake final : public UIPanelBase {
public:
    void onEnter() override {
        UIPanelBase::onEnter();
        PointerTrigger& button = child<PointerTrigger>("btn_make");
        button.clear();
        button.onDown.add(this, [this](const PointerEvent&) { onBtnMakeDown(); });
        button.onUp.add(this, [this](const PointerEvent&) {
            // The hold may have ended in onUpdate already, or never begun for want of materials;
            // letting go must not craft then.
            if (m_btnDown) makeComplate();
        });
        // The selection must be emptied before the list is built, because addRecipe selects a slot
        // by itself only while there is no current recipe.
        clearMakeInfo();
        loadMakeInfoList();
        listen({GameMessage::EventItemDataAdd, GameMessage::EventItemDataChange, GameMessage::EventItemDataRemoved});
    }

    void onUpdate() override {
        if (m_btnDown) {
            m_btnDownTime += Time::delta();
            // A recipe time of 0 would divide by zero here, so the arrow stays put for it.
            if (m_curMakeInfo->time > 0) turnArrow(m_btnDownTime * (DoneDegrees / m_curMakeInfo->time));
            // A hold past the limit completes without a release, and its quality is then Overdone.
            if (m_btnDownTime > overtimeOf(*m_curMakeInfo)) makeComplate();
        } else if (arrowDegrees_ < 0) {
            turnArrow(std::min(0.f, arrowDegrees_ + ReturnDegreesPerSecond * Time::delta()));
        }
    }

    void onExit() override {
        // Leaving during a hold drops the attempt: the sound stops and nothing is made.
        if (m_btnDown) endHold();
        child<PointerTrigger>("btn_make").clear();
        clearList();
        UIPanelBase::onExit();
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_return") close();
    }

    // A change of items can alter what can be made, so the current recipe is drawn again;
    // selection and arrow stay as they are.
    void onGameMessage(int, const EventData&) override { loadMakeInfo(); }

private:
    void clearList() {
        // The mark must not go to the pool with the slot that it frames.
        markSelected(child("spare"));
        UIHelper::clearRows(child("Makeitemlistview"));
    }

    void markSelected(Object& slot) { child("img_selected").setParent(slot, Keep::LocalPose); }

    void loadMakeInfoList() {
        clearList();
        const Ref<OperationIconControl> station = OperationIconControl::FirstIcon();
        if (!station) return;
        for (int id : station->param) {
            const MakeInfo* recipe = id != 0 ? GameConfig::getMakeInfo(id) : nullptr;
            if (recipe && isOffered(*recipe)) addRecipe(*recipe);
        }
    }

    void addRecipe(const MakeInfo& recipe) {
        const ItemInfo* product = GameConfig::getItemInfo(recipe.itemId);
        const Ref<ItemGridComponent> slot = product ? ItemGridComponent::create(child("Makeitemlistview")) : nullptr;
        if (!slot) return;
        slot->id = recipe.id;
        slot->setItemInfo(*product);
        slot->onTap([this, slot] { onItemGridClick(*slot); });
        // The first slot added becomes the selection, so the panel opens with a recipe shown
        // whenever the list has one.
        if (!m_curMakeInfo) onItemGridClick(*slot);
    }

    void onItemGridClick(ItemGridComponent& slot) {
        if (m_btnDown) return;  // a second finger must not swap the recipe under way
        m_curMakeInfo = GameConfig::getMakeInfo(slot.id);
        markSelected(slot.object());
        turnArrow(0);
        loadMakeInfo();
    }

    void clearMakeInfo() {
        m_curMakeInfo = nullptr;
        for (const char* text : {"sel_itemname", "sel_time", "desc"}) setText(text, "");
        for (int line = 0; line < MaterialSlots; ++line) showMaterial(child(format("sel_src{0}", line)), 0, 0);
        child<Image>("sel_icon").setPicture(nullptr);
        UIHelper::dim(child("btn_make"), true);
        turnArrow(0);
    }

    void loadMakeInfo() {
        const ItemInfo* product = m_curMakeInfo ? GameConfig::getItemInfo(m_curMakeInfo->itemId) : nullptr;
        if (!product) return;
        setText("sel_itemname", product->name);
        setText("sel_time", m_curMakeInfo->time > EasySeconds ? "难" : "易");
        setPicture("sel_icon", product->getIconPath());
        setText("desc", itemDescription(*product));
        // The dial's green promises a better thing only where the recipe has a poorer one.
        const bool aimed = timingCounts(*m_curMakeInfo);
        setPicture("dial", aimed ? "ui/crafting/dial.png" : "ui/crafting/dial_any.png");
        setText("hint", tr(aimed ? "s_make_hint" : "s_make_hint_any"));
        for (int line = 0; line < MaterialSlots; ++line) {
            showMaterial(child(format("sel_src{0}", line)), m_curMakeInfo->src[line], m_curMakeInfo->srcCount[line]);
        }
        UIHelper::dim(child("btn_make"), !GameData::inst().canMake(m_curMakeInfo->id));
    }

    void onBtnMakeDown() {
        if (m_btnDown) return;
        m_btnDownTime = 0;
        turnArrow(0);
        if (!m_curMakeInfo) return;
        // Asked again at the press, so a hold does not depend on how the button was last drawn.
        if (!GameData::inst().canMake(m_curMakeInfo->id)) return report("ui/make-fail", "材料不足");
        m_btnDown = true;
        AudioManage::playAudioEffect("ui/make_run", true);
    }

    void endHold() {
        m_btnDown = false;
        AudioManage::Instance().StopAll();
    }

    void makeComplate() {
        // Ending the hold first clears m_btnDown, so the release after a hold that ran out does
        // nothing, and stops the sounds before the report plays its own. The held time survives
        // for the quality.
        endHold();
        const Quality quality = qualityAfter(m_btnDownTime, *m_curMakeInfo);
        switch (GameData::inst().makeItem(m_curMakeInfo->id, quality)) {
            case Made: return reportMade(quality);
            case IngredientShort: return report("ui/make-fail", "制作失败，材料不足");
            default: return report("ui/make-fail", "制作失败了");
        }
    }

    /// A poorer product than the recipe's is no success, and the player is told what he got instead.
    void reportMade(Quality quality) {
        const int made = quality == Underdone  ? m_curMakeInfo->itemIdL
                         : quality == Overdone ? m_curMakeInfo->itemIdH
                                               : m_curMakeInfo->itemId;
        const ItemInfo* product = GameConfig::getItemInfo(made);
        // An early or late product equal to the recipe's own counts as success. So does one
        // without item info, as there is no name to put in the message.
        if (made == m_curMakeInfo->itemId || !product) return report("ui/make-ok", "制作完成!");
        report("ui/make-fail",
               format(quality == Underdone ? "松手太早，只做成了{0}" : "时间太久，做成了{0}", product->name));
    }

    void turnArrow(float degrees) {
        arrowDegrees_ = degrees;
        child("img_arrow").setLocalEulerAngles({0, 0, degrees});
    }

    const MakeInfo* m_curMakeInfo = nullptr;
    bool m_btnDown = false;
    float m_btnDownTime = 0;
    float arrowDegrees_ = 0;  ///< clockwise is below 0
};

GAME_PANEL(Make);

}  // namespace game
