/*
 * Fills the character panel and keeps it in step with the game state. `onOpen` draws everything
 * once and then subscribes to messages; after that each message redraws just the part it concerns.
 * Equipment and quick slots share `fillBox`, which puts a stack in a fixed box, and a tap on such
 * a stack offers to take it out. The selected bag stack decides which of the use, eat and learn
 * buttons show.
 */
#include "ui/panels/panel_actor.h"

#include <array>

#include "core/state/game_data.h"
#include "ui/framework/ui_manager.h"
#include "ui/panels/panel_actor_map.h"
#include "ui/panels/panel_actor_skill.h"
#include "ui/panels/panel_actor_task.h"

namespace game {

GAME_PANEL(Actor);

namespace {

// Indexed by the tab constants of `PanelActor`, so the order must match: `MapTab`, 3, is
// "tab_map".
constexpr std::array tabnames{"tab_actorbag", "tab_quest", "tab_skill", "tab_map"};

/// Shows a stack in a fixed box, or the box's placeholder for null.
void fillBox(Object& box, Object& placeholder, const ItemPtr& item, std::function<void()> tapped) {
    placeholder.setActive(!item);
    Ref<ItemGridComponent> slot = box.getInChildren<ItemGridComponent>();
    if (!item) {
        // An emptied box gives up its slot, so the next fill creates a new one; a box that merely
        // changes its stack keeps the slot it has.
        if (slot) GOPool::DestroyGameObject(slot->object());
        return;
    }
    if (!slot) slot = ItemGridComponent::create(box);
    if (!slot) return;
    slot->setItem(item);
    slot->onTap(std::move(tapped));
}

// `remove` runs on the remove button alone; any other answer leaves the stack where it is.
void offerRemoval(const ItemPtr& item, EnumTipsFrom from, std::function<void()> remove) {
    PanelItemTips::show(item, from, [remove = std::move(remove)](EnumTipsButton button, const ItemPtr&) {
        if (button == EnumTipsButton::remove) remove();
    });
}

}  // namespace

void PanelActor::onOpen() {
    // `getOrAdd` keeps a page from getting a second component if it already has one.
    child("PanelTask").getOrAdd<PanelActor_task>();
    child("PanelMap").getOrAdd<PanelActor_map>();
    child("PanelSkill").getOrAdd<PanelActor_skill>();

    bag_.sorted = true;
    bag_.onTap = [this](const ItemPtr& item) { onItemGridClick(item); };
    bag_.open(*this, "grid_items", "itemtypes");
    // A selection from an earlier opening must not decide the buttons of this one.
    m_selectedItemData = nullptr;
    showSelection();
    showVitals();
    for (int slot = 0; slot < PlayerData::EquipmentCount; ++slot) reloadEquipmentBox(slot);
    loadQuickItems();

    listen({GameMessage::EventPlayerHungerChanged, GameMessage::EventPlayerHPChanged,
            GameMessage::EventPlayerThirstyChanged, GameMessage::EventPlayerAttribChanged,
            GameMessage::EventUseItemChanged, GameMessage::EventItemDataRemoved, GameMessage::EventItemDataChange,
            GameMessage::EventQuickChange});
}

void PanelActor::onEnter() {
    UIPanelBase::onEnter();
    const int tab = m_param.empty() ? BagTab : m_param.intAt(0);
    // A number outside the four tabs leaves the toggles as they are.
    if (tab >= 0 && tab < std::ssize(tabnames)) child<Toggle>(tabnames[tab]).setOn(true);
}

void PanelActor::onExit() {
    UIPanelBase::onExit();
    bag_.clear();
}

void PanelActor::onGameMessage(int id, const EventData& data) {
    switch (id) {
        // The message carries the slot's index, so one box is redrawn and the rest stay untouched.
        case GameMessage::EventUseItemChanged: return reloadEquipmentBox(data[0]);
        case GameMessage::EventQuickChange: return loadQuickItem(data[0]);
        // Any of the quick slots may refer to the changed stack, so all are reloaded; the
        // selection is looked up again as well.
        case GameMessage::EventItemDataRemoved:
        case GameMessage::EventItemDataChange: loadQuickItems(); return showSelection();
        case GameMessage::EventPlayerAttribChanged: bag_.showWeight(); return showVitals();
        default: return showVitals();
    }
}

void PanelActor::showVitals() {
    const GameData& data = GameData::inst();
    showGauge("hp", data.playerData.hp, data.getMaxHP());
    showGauge("hunger", data.playerData.hunger, data.attrib.HungerMax);
    showGauge("thirsty", data.playerData.thirsty, data.attrib.ThirstyMax);
}

void PanelActor::showGauge(const std::string& name, int value, int most) {
    // Divided as floats, for 30 of 120 must give 0.25 where whole numbers would give 0. A maximum
    // of 0 empties the gauge.
    child<Slider>("slider_" + name).setValue(most > 0 ? static_cast<float>(value) / static_cast<float>(most) : 0);
    setText("txt_" + name, format("{0}/{1}", value, most));
}

void PanelActor::showSelection() {
    // Fetched again by id, as the stack may have changed since the tap. If nothing comes back, the
    // hint replaces the name and all three buttons hide.
    if (m_selectedItemData) m_selectedItemData = GameData::inst().getItemData(m_selectedItemData->id);
    const ItemInfo* info = m_selectedItemData ? m_selectedItemData->info() : nullptr;
    const EnumTipsButton action = info ? mainActionOf(*info) : EnumTipsButton::none;
    // Only a formula can count as learned here; a skill book keeps its learn button.
    const bool learned = info && info->itemType == ITEMTYPE_FORMULA && GameData::inst().formulasLearned(info->p0());
    setText("txt_selected", info ? tr("s_actor_selected", info->name) : tr("s_actor_hint"));
    setShown("btn_useitem", action == EnumTipsButton::use);
    setShown("btn_eatitem", action == EnumTipsButton::eat);
    setShown("btn_learn", action == EnumTipsButton::learn && !learned);
}

// The index follows the order of the boxes found under the list. Null for an index without a box,
// which both callers skip.
Ref<ItemGridBoxSet> PanelActor::boxOf(std::string_view list, int index) const {
    const std::vector<Ref<ItemGridBoxSet>> boxes = child(list).getAllInChildren<ItemGridBoxSet>();
    return index >= 0 && index < std::ssize(boxes) ? boxes[index] : nullptr;
}

void PanelActor::reloadEquipmentBox(int slot) {
    const Ref<ItemGridBoxSet> box = boxOf("equipmentlist", slot);
    if (!box) return;
    const ItemPtr item = GameData::inst().getEquipmentItemWithIndex(slot);
    fillBox(box->object(), UIHelper::child(box->object(), "txt_pos"), item, [item, slot] {
        // Removes by slot and not by stack, so it acts on what the slot holds when the player
        // answers.
        offerRemoval(item, EnumTipsFrom::equipment, [slot] { GameData::inst().removeEquipmentItem(slot); });
    });
}

void PanelActor::loadQuickItem(int index) {
    const Ref<ItemGridBoxSet> box = boxOf("quicklist", index);
    // `boxOf` has already turned away negative indices; the upper bound is checked before
    // `quickItems` is read, since the layout could hold more boxes than there are slots.
    if (!box || index >= PlayerData::QuickItemMaxCount) return;
    const ItemPtr item = GameData::inst().getItemData(GameData::inst().playerData.quickItems[index]);
    fillBox(box->object(), UIHelper::child(box->object(), format("btn_quick_{0}", index)), item, [item, index] {
        offerRemoval(item, EnumTipsFrom::quick, [index] { GameData::inst().setQuickItem(index, 0); });
    });
}

void PanelActor::loadQuickItems() {
    for (int index = 0; index < PlayerData::QuickItemMaxCount; ++index) loadQuickItem(index);
}

}  // namespace game
