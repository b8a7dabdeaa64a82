/*
 * Builds a well-filled game state without a scene. startLateGame loads small tables, starts a new
 * game on them and fills its records, mostly through GameData's own methods; settle then adds the
 * containers and buildings, and can also be called alone on a running game. Places, counts and
 * wear come from Random, so they follow its state.
 */
#include "support/core/late_game.h"

#include "core/state/game_data.h"
#include "support/core/tables.h"

namespace test {

using namespace game;

namespace {

// These are the ids of the item rows that startLateGame loads, so both must change together.
enum : int { Stone = 1, Axe, Seed, Apple };
constexpr int StacksPerContainer = 10;

Vec3 somewhere() { return {Random::range(-99.0f, 99.0f), 1, Random::range(-99.0f, 99.0f)}; }

}  // namespace

void startLateGame(int stacks, int containers, int buildings) {
    loadPlainOptions();
    loadTable("item", "id,type,weight,stack,durable\n1,0,10,1,0\n2,1000,500,1,40\n3,20,1,9,0\n4,1,100,20,900");
    loadTable("mapinfo", "id,name,build,width,height\n1,s_camp,1,200,200\n2,s_range,0,200,200");
    loadTable("mon", "id,hp\n1,50");
    loadTable("npc", "id,mapid\n1,1");
    loadTable("build", "id,prefab,hp\n1,1,100");

    GameData& game = GameData::inst();
    game.playerData.clear();
    game.loadNew();
    game.playerData.gameTime = 40 * MinutesPerDay;
    // The stone row has a stack of 1, so the count of stones is also the count of stacks: 500
    // stones take 500.
    game.addItem(Stone, stacks, false);
    game.addItem(Seed, 1, false);
    // Planting and equipping take the id of a stack in the bag, not the row's id, so the item is
    // added first and then looked up.
    game.plant(1, game.getItemDataByDef(Seed)->id);
    game.addItem(Axe, 1, false);
    game.setEquipmentItem(game.getItemDataByDef(Axe)->id);
    game.addPet(1, 0);
    game.addMapMark({3, 4}, 1);
    game.getNpcData(1)->jumpLine(4);
    game.setMonGenActive(1, true);
    game.setTask(7, 2);
    game.playerData.shownTask = 7;
    game.setVal("名字", "引号\"\n");
    game.playerData.formulas[3] = true;
    game.setGameOption(GameOptionType::mon_num, 2);
    game.playerData.skillpoints[static_cast<int>(SkillType::fishing)] = 3;
    game.setStatus(StatusType::injured, true);
    game.playerData.m_statusTime[static_cast<int>(StatusType::injured)] = 25;

    // Stones locked away by a script before the apples were found.
    game.playerData.lockedItems.push_back(std::make_shared<ItemData>(game.getNewItemSn(), Stone, 2));
    game.addItem(Apple, 3, false);
    const int apples = game.getItemDataByDef(Apple)->id;
    game.setQuickItem(0, apples);
    // The pet added above makes begin() valid here.
    game.petPushItem(game.playerData.pets.begin()->first, apples, 2);

    settle(containers, Apple, buildings, 1);
    // Container 1 exists only if settle made at least one, as it numbers them from 1.
    if (containers > 0) {
        // As a shop and a motorbike keep them: money, a serial counter, and where it stands.
        const auto first = game.getOPIconData(1, true);
        first->m_param = {700, 12};
        first->setPosition(somewhere());
        first->setRotation({0, 90, 0});
    }
}

void settle(int containers, int item, int buildings, int building) {
    GameData& game = GameData::inst();
    for (int id = 1; id <= containers; ++id) {
        ItemList items;
        // Serials start at 1 again in each container, so they are unique within one container but
        // not across them: 3 containers hold 30 stacks with serials 1 to 10.
        for (int serial = 1; serial <= StacksPerContainer; ++serial) {
            items.push_back(std::make_shared<ItemData>(serial, item, Random::range(1, 20)));
            items.back()->durable = Random::range(1, 900);
        }
        // The time is drawn between 1 and now, so the game's clock must already have moved on;
        // startLateGame sets it to day 40 before.
        game.pushOPIconData(id, Random::range(1, game.getGameTime()), items);
    }
    for (int i = 0; i < buildings; ++i) game.build(building, 1, somewhere(), {0, Random::range(0.0f, 360.0f), 0});
}

}  // namespace test
