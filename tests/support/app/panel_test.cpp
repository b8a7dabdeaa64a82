/*
 * Brings up the interface on shipped data without a map, and lets tests fill the bag and read back
 * what the panels show. Setup runs before each test and the log check after it. The slot helpers
 * search the object tree below a target and pass over slots that hold no data.
 */
#include "support/app/panel_test.h"

#include "foundation/object_helper.h"
#include "support/app/screenshots.h"
#include "support/core/shipped_content.h"
#include "support/core/tables.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/panel_message.h"

namespace test {

using namespace game;

void startPanels() {
    loadShippedTables();
    ObjectHelper::setTranslator([](const std::string& key) { return tr(key); });
    startGameOnTables();
    UIManager::inst().init();
}

void PanelTest::TearDown() { EXPECT_THAT(log.texts(LogType::Exception), testing::IsEmpty()); }

ItemPtr PanelTest::give(int item, int count) {
    GameData& data = GameData::inst();
    const int serial = data.pushItem(ItemData(0, item, count), false);
    data.recaleWeight();
    return data.getItemData(serial);
}

std::vector<std::string> PanelTest::toasts() {
    std::vector<std::string> texts;
    for (Ref<Text> line : PanelMessage::inst->object().getAllInChildren<Text>()) texts.push_back(line->text());
    return texts;
}

void PanelTest::look(const std::string& name) {
    runFrames(2);
    saveScreenshot(name);
    EXPECT_THAT(textFaults(), testing::IsEmpty()) << name;
}

Object& slotOf(const Target& list, int item) {
    for (Ref<GridComponent> slot : list.get().getAllInChildren<GridComponent>()) {
        // The null test must come first, since def is read through Data. With several stacks of
        // the item, the first one the traversal yields is answered.
        if (slot->Data && slot->Data->def == item) return slot->object();
    }
    throw std::runtime_error(format("{0} has no slot of item {1}", list.get().name(), item));
}

std::vector<int> itemsIn(const Target& list) {
    std::vector<int> items;
    for (Ref<GridComponent> slot : list.get().getAllInChildren<GridComponent>()) {
        if (slot->Data) items.push_back(slot->Data->def);
    }
    return items;
}

}  // namespace test
