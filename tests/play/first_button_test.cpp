#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "support/app/playtest.h"
#include "support/frames.h"
#include "support/ui_driver.h"
#include "ui/framework/ui_manager.h"
#include "ui/hud/panel_main.h"
#include "world/creatures/pet_control.h"
#include "world/map/operation_icon_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Goat = 302;
/// The camp's fire and its well.
constexpr int Fire = 1001, Well = 1022;

/// What the first operation button stands for, as the player reads it: nothing while it is hidden.
OperationIconType firstButton() {
    const Ref<OperationIconControl> first = PanelMain::offeredOn(0);
    return isShown("btn_opbtn0") && first ? first->type : OperationIconType::none;
}

// A newcomer with a goat walked up to a house's door, the bike and a stove, and each time the goat's paw took the
// first, big button and what he had walked up to went to the second: a tap on the usual button opened the goat's
// panel. The goat follows him everywhere, so it was always in reach before anything he walked to. Walked up to by
// the stick from every side, with the goat at his heels, what he came to has the first button, and a tap on it
// does what it shows; the goat's paw is still on a button of its own.
TEST(FirstButton, IsWhatHeWalksUpToAndNotTheGoatAtHisHeels) {
    constexpr float From = 6, Walk = 4, Settle = 2, AtHisSide = 0.9f;
    const struct {
        int row;
        OperationIconType type;
        UIPanelType panel;
    } things[] = {
        {Fire, OperationIconType::save, UIPanelType::Save},
        {Well, OperationIconType::well, UIPanelType::Well},
    };
    Playtest game = Playtest::newGame({.map = 1});
    GameData::inst().addPet(Goat, 0);
    game.wait(0.5f);
    std::vector<std::string> pushedOff;
    for (const auto& [row, type, panel] : things) {
        for (float from = 0; from < 360; from += 90) {
            const Vec3 way = game.standOff(row, from, From);
            game.wait(1.5f);
            // The goat trots at his side, in his reach, as he comes up.
            const Vec3 side = turnAbout(Up, 90) * way;
            const auto goatInReach = [] {
                return std::ranges::any_of(OperationIconControl::enterList, [](const Ref<OperationIconControl>& point) {
                    return point && point->type == OperationIconType::pet;
                });
            };
            game.steerUntil(
                -way,
                [&] {
                    PetControl::pets.at(0)->object().setPosition(game.position() + side * AtHisSide);
                    return std::ranges::any_of(OperationIconControl::enterList,
                                               [&](const Ref<OperationIconControl>& point) {
                                                   return point && point->id == row && point->type == type;
                                               });
                },
                Walk);
            game.wait(Settle);
            if (firstButton() != type)
                pushedOff.push_back(format("row {0}, from {1}°: the first button is of kind {2}{3}", row, from,
                                           static_cast<int>(firstButton()),
                                           goatInReach() ? ", the goat in reach" : ""));
            if (firstButton() != type) continue;
            if (!goatInReach() || !isShown("btn_opbtn1"))
                pushedOff.push_back(format("row {0}, from {1}°: the goat has no button beside it", row, from));
            game.tap("btn_opbtn0");
            if (!game.isOpen(panel))
                pushedOff.push_back(format("row {0}, from {1}°: its panel did not open", row, from));
            UIManager::inst().popPanelWithType(panel);
            game.wait(0.5f);
        }
    }
    std::string listed;
    for (const std::string& one : pushedOff) listed += "\n" + one;
    EXPECT_TRUE(pushedOff.empty()) << listed;
}

// Just after a newcomer had read his save back in, at the fire where he had saved, he saw no operation button: the
// buttons wait for the map to take taps, the second after the view opens on him. Put back where he saved, he has the
// fire's button then, as he stands, with no step taken.
TEST(FirstButton, ShowsAtTheFireAsSoonAsHisSaveIsReadBackIn) {
    Playtest game = Playtest::newGame({.map = 1});
    game.walkTo(Fire);
    ASSERT_EQ(firstButton(), OperationIconType::save);
    game.save();
    game.clearCreatures();
    GameData::inst().die();
    game.waitForPanel(UIPanelType::Death);
    game.waitFor("the record", [] { return canTap("btn_reload"); });
    game.tap("btn_reload");
    game.waitForMap();
    const Vec3 standing = game.position();
    game.waitFor(
        "the fire's button", [] { return firstButton() == OperationIconType::save; }, 2);
    EXPECT_LT(glm::distance(game.position(), standing), 0.05f);
}

}  // namespace
}  // namespace test
