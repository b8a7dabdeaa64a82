/*
 * Covers building objects from JSON templates and switching between scenes made from them. A small
 * component notes in its creation callback what it can already see, which tells whether a whole
 * template was in place before any callback ran. Loads are only requested by the tests and take
 * effect when the next frame runs.
 */
#include "engine/runtime/scenes.h"

#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "support/frames.h"

namespace engine {
namespace {

using namespace test;
using testing::ElementsAre;

// Only watts and twin can be set from a template. The other two fields are written on creation and
// keep what was true at that moment.
struct Lamp : Component {
    int watts = 40, wattsWhenCreated = 0;
    Ref<Lamp> twin;
    bool sawSwitch = false;

    void fields(Fields& f) override { ENGINE_FIELDS(f, watts, twin); }
    void created() override {
        wattsWhenCreated = twin ? twin->watts : 0;
        sawSwitch = bool(Scenes::findObject("switch"));
    }
};
ENGINE_COMPONENT(Lamp);

TEST(Templates, EachCopyIsWholeAndLinkedWithinItselfBeforeItIsCreated) {
    // The twin is given as a path below the object that holds it. The bulb carries two lamps, one
    // with its own values and one, given as null, with the defaults.
    const auto pair = Template::fromJson(R"({"layer": "lamps", "position": [0, 1, 0], "Lamp": {"twin": "arm/bulb"},
        "children": [{"name": "arm", "children": [{"name": "bulb", "Lamp": [{"watts": 60, "enabled": false}, null]}]}]})");
    Ref<Object> table = Object::create();
    table->setPosition({5, 0, 0});
    pair->instantiate(table);
    // A second copy is made so that a link into the first one would be noticed.
    Ref<Object> second = pair->instantiate(table), bulb = second->findDeep("bulb");

    // The outer lamp read 60 while it was being created, so the inner lamp had its values by then,
    // not the default of 40.
    EXPECT_EQ(second->get<Lamp>()->wattsWhenCreated, 60);
    EXPECT_EQ(second->get<Lamp>()->twin, bulb->get<Lamp>());
    EXPECT_FALSE(bulb->get<Lamp>()->isEnabled());
    EXPECT_EQ(bulb->getAll<Lamp>().size(), 2u);
    EXPECT_EQ(bulb->layer(), Layers::number("lamps"));
    // The table's x and the root's y add up; the arm and the bulb bring no offset of their own.
    EXPECT_EQ(bulb->position(), Vec3(5, 1, 0));
}

TEST(Templates, AWrongOneIsRefusedWithItsPlaceAndLeavesNothingBehind) {
    // Each message starts with the path to the fault, where children are counted from 0. A link to
    // an unknown object is refused too, although its form is correct.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"children": [{}, {"Lump": {}}]})", "children.1.Lump: unknown component \"Lump\""},
        {R"({"children": [{"Lamp": {"volts": 1}}]})", "children.0.Lamp.volts: unknown field \"volts\""},
        {R"({"Lamp": {"twin": "nobody"}})", "Lamp.twin: there is no object \"nobody\""},
        {R"({"position": [1, 2]})", "position: expected 3 numbers"},
    };
    for (const auto& [json, problem] : cases) {
        EXPECT_THAT([json = json] { Template::fromJson(json); },
                    testing::ThrowsMessage<ReadError>(testing::StrEq(problem)));
    }
    EXPECT_TRUE(Scenes::roots().empty());
}

TEST(Scenes, ALoadReplacesAllButTheKeptAtTheEndOfTheFrame) {
    const auto room = Template::fromJson(R"({"children": [{"name": "lamp", "Lamp": {}}, {"name": "switch"}]})");
    std::vector<std::string> unloaded;
    Scenes::unloaded().add([&](const std::string& name) { unloaded.push_back(name); });
    Scenes::load("first", room);
    runFrames();
    Ref<Object> lamp = Scenes::findObject("lamp"), kept = Object::create("", Object::create());
    // The switch comes after the lamp in the template, so this holds only if all objects exist
    // before the first callback.
    EXPECT_TRUE(lamp->get<Lamp>()->sawSwitch);
    Scenes::keep(kept);

    Scenes::load("extra", room, LoadMode::Additive);
    runFrames();
    EXPECT_EQ(Scenes::findComponents<Lamp>().size(), 2u);

    Scenes::load("second", room);
    // The load has been asked for but no frame has run, so the old scene is still there.
    EXPECT_TRUE(lamp);
    runFrames();
    EXPECT_FALSE(lamp);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Scenes::activeName(), "second");
    // The additive load unloaded nothing; the full load then removed both scenes, in the order
    // they were loaded.
    EXPECT_THAT(unloaded, ElementsAre("first", "extra"));

    // Releasing destroys nothing by itself. The object merely loses its exemption and goes with
    // the next full load.
    Scenes::release(kept);
    Scenes::load("third", room);
    runFrames();
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace engine
