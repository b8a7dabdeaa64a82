/*
 * Starts every test from a new game on map 1, stripped to a bare main screen. A thing in reach is
 * faked by pushing an OperationIconControl into the shared static enterList and dispatching
 * EventOperationIconEnter; leave() empties the list and dispatches the same event. Toasts are read
 * from the children of PanelMessage and destroyed in the same step, so one check uses them up for
 * the next.
 */
#pragma once

#include <gmock/gmock.h>

#include "support/app/playtest.h"
#include "support/core/event_log.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_manager.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test::hud {

using namespace game;

// clang-format off
enum Item : int {
    Can = 1114, Water = 1201, EmptyBottle = 1202, Bandage = 1302, TownMap = 1403, Watch = 1404, PotatoSeed = 1501,
    Knife = 2012, Axe = 2013, BrokenWeapon = 2090, Pistol = 2021, Cartridge = 3001, Grenade = 3011, FireBottle = 3012,
    Flashlight = 8001, OilCan = 8201, Stone = 10003, Battery = 10006,
};
// clang-format on

/// A new game in the camp, with no creatures, nothing in reach, and nothing carried or held.
class MainScreen : public testing::Test {
protected:
    void SetUp() override {
        game.clearCreatures();
        // Despite its name, this call leaves the bag empty.
        data.lockAllItem(false);
        leave();
        runFrames(2);
        // Drops the toasts raised while the game started, so that a test's first check sees only
        // its own.
        takeToasts();
    }

    /// Those shown since the last call.
    static std::vector<std::string> takeToasts() {
        std::vector<std::string> texts;
        for (Ref<Text> line : PanelMessage::inst->object().getAllInChildren<Text>()) texts.push_back(line->text());
        GOPool::inst().DestroyAllChildren(PanelMessage::inst->object());
        return texts;
    }
    // Takes all pending toasts, not just the one it looks for, so two toasts raised together
    // cannot be checked by two calls in a row.
    static void expectToast(const std::string& key) { EXPECT_THAT(takeToasts(), testing::Contains(tr(key))) << key; }

    /// A usable thing comes into reach.
    static Ref<OperationIconControl> reach(OperationIconType type, std::vector<int> param = {}, int id = 999999) {
        const Ref<OperationIconControl> point = Object::create("usable")->add<OperationIconControl>();
        point->type = type;
        point->param = std::move(param);
        point->id = id;
        OperationIconControl::enterList.push_back(point);
        GameMessage::inst().dispatchEvent(GameMessage::EventOperationIconEnter);
        runFrames(2);
        return point;
    }
    static void leave() {
        OperationIconControl::clear();
        GameMessage::inst().dispatchEvent(GameMessage::EventOperationIconEnter);
    }

    void equip(int item) { data.setEquipmentItem(game.give(item)->id); }
    int inHand() const { return data.weaponInHand() ? data.weaponInHand()->def : 0; }

    template <class T>
    static T& part(const Target& target) {
        return *target.get().get<T>();
    }
    static bool showsIconOf(const Target& image, int item) {
        return part<Image>(image).picture() == SpritePool::GetSprite(GameConfig::getItemInfo(item)->getIconPath());
    }

    // Must stay declared before data: members are initialised in this order, so the new game is
    // set up before the reference is taken.
    Playtest game = Playtest::newGame({.map = 1});
    GameData& data = GameData::inst();
};

}  // namespace test::hud
