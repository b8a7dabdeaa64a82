#include <gmock/gmock.h>

#include <iostream>

#include "engine/render/camera.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"
#include "world/building/building_controller.h"
#include "world/building/moving_building.h"
#include "world/creatures/monster_base.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// clang-format off
enum Item : int {
    Berries = 1101, Mushroom = 1102, Potato = 1103, Can = 1114, Water = 1201, Bandage = 1302, Knife = 2012,
    Jacket = 4002, PotatoSeed = 1501, CornSeed = 1502, TomatoSeed = 1503, Wood = 10001, Plank = 10002, Stone = 10003,
    Flax = 10009, Rope = 10005, Rod = 2019, Bait = 1505, Fish = 1107,
};
// clang-format on
enum Forage : int { BerryBush = 401, Mushrooms = 403, FlaxPlants = 404, Branches = 405, Rubble = 406 };
enum Task : int { GatherWood = 2010, FirstNight = 2020 };
constexpr int Camp = 1, Woods = 3, Town = 4;
constexpr int CampWell = 1022, Workbench = 1002, ToolBench = 1020, Stove = 1034, LodgeBed = 1031;
constexpr int PlotRecipe = 63, PlankRecipe = 1, RopeRecipe = 2, RodRecipe = 7, BaitRecipe = 17;
constexpr int Fisher = 6;
constexpr float BoxSearchSeconds = 2.5f, FoeRange = 12;
constexpr int Wanting = 40;  ///< hunger or thirst at which the careful player eats or drinks
constexpr Vec3 BuildingGround{-34, 0.5f, 4};

/// What the default difficulty promises a player who eats, drinks and sleeps when the game says so, and fights
/// what wakes him: never worse than a third of his health, and back in good health when the week is out.
constexpr int LeastHealth = 30, HealthAtTheEnd = 50, LeastHunger = 10, LeastThirst = 10;
constexpr StatusType Ailments[] = {StatusType::Infected, StatusType::ganmao, StatusType::diarrhea, StatusType::fever,
                                   StatusType::disease};

struct Start {
    int map, job;
};

void PrintTo(const Start& start, std::ostream* out) { *out << format("map {0}, job {1}", start.map, start.job); }

/// The arc of the first week, played on the default difficulty by a careful player who reads the tasks: wood
/// gathered and a save where the first task sends him, a night by that fire, the way to the camp, a board made at
/// its workbench, a farm plot built and sown, a fish caught by whoever found no seed and by the fisher, with a rod and
/// bait of the camp's making, and the tide's night lived through in the lodge.
class Arc : public testing::TestWithParam<Start> {
protected:
    Arc() : game(Playtest::newGame({.map = GetParam().map, .job = GetParam().job})) {}

    int task() const { return data.getLastTask() ? data.getLastTask()->id : 0; }
    int map() const { return data.playerData.map; }

    /// The lowest each vital has been, looked at after every deed.
    void note() {
        lowest.hp = std::min(lowest.hp, player.hp);
        lowest.hunger = std::min(lowest.hunger, player.hunger);
        lowest.thirst = std::min(lowest.thirst, player.thirsty);
        for (StatusType ailment : Ailments) {
            if (data.getStatus(ailment)) ailments.insert(static_cast<int>(ailment));
        }
        if (data.isDead()) throw std::runtime_error(format("dead on day {0}", data.getGameTimeDay()));
    }

    /// One line of the run's record: where and when the player is, and how he fares.
    void record(const std::string& what) const {
        std::string ill;
        for (int status = 1; status < static_cast<int>(StatusType::count); ++status) {
            if (data.getStatus(static_cast<StatusType>(status))) ill += format(" {0}", status);
        }
        std::cout << format(
            "{0}: map {1}, day {2} {3}:00, health {4}, hunger {5}, thirst {6}, conditions{7}, at {8} {9}\n", what,
            map(), data.getGameTimeDay(), data.getGameTimeHour(), player.hp, player.hunger, player.thirsty, ill,
            game.position().x, game.position().z);
    }

    Ref<MonsterBase> nearest(int kind) const {
        Ref<MonsterBase> found;
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (creature->isDead() || creature->mInfo->id != kind) continue;
            if (!found || distanceTo(creature->object().position()) < distanceTo(found->object().position()))
                found = creature;
        }
        return found;
    }
    float distanceTo(Vec3 place) const { return distanceOnGround(place, game.position()); }

    void takeAll() {
        game.waitForPanel(UIPanelType::Pick);
        game.tap("btn_pickall");
        game.readGuide();
    }

    /// Walks to the nearest patch of that kind on this map that still bears, and picks it. False when none does.
    bool gather(Forage kind) {
        std::vector<const MonGenInfo*> patches;
        for (const MonGenInfo& patch : *GameConfig::getMonGenList(map())) {
            if (patch.monsters.front() == kind) patches.push_back(&patch);
        }
        std::ranges::sort(patches, {}, [&](const MonGenInfo* patch) { return distanceTo({patch->x, 0, patch->z}); });
        for (const MonGenInfo* patch : patches) {
            game.walkTo({patch->x, patch->y, patch->z}, patch->range + 1);
            game.wait(0.5f);
            const Ref<MonsterBase> plant = nearest(kind);
            if (!plant || distanceOnGround(plant->object().position(), {patch->x, 0, patch->z}) > 2 * patch->range)
                continue;
            game.walkTo(plant->object());
            if (OperationIconControl::enterList.empty()) game.steer(plant->object().position() - game.position(), 0.3f);
            game.useNearest();
            takeAll();
            note();
            return true;
        }
        return false;
    }

    void useFromBag(Item item) {
        useFromBag(item, [] { return false; });
    }
    /// Uses that item from the bag for as long as it is wanted and there is any left, at least once.
    void useFromBag(Item item, const std::function<bool()>& wantsMore) {
        const bool worn = GameConfig::getItemInfo(item)->canPutInEquipment(0);
        game.tap("btn_bag");
        do {
            game.tapSlot("grid_items", item);
            game.tap(worn ? "PanelItemTips/btn_useitem" : "PanelItemTips/btn_eatitem");
            game.readGuide();
        } while (wantsMore() && data.getItemCount(item) > 0);
        if (game.isOpen(UIPanelType::Actor))
            game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
    }

    /// Takes that from the bag into the hand, unless it is there.
    void wield(Item item) {
        if (!data.getEquipmentItem(item) && data.getItemCount(item) > 0) useFromBag(item);
    }

    bool foeNear() const {
        return std::ranges::any_of(MonsterBase::MonsterList, [&](const Ref<MonsterBase>& creature) {
            return !creature->isDead() && creature->isAttacker() &&
                   distanceTo(creature->object().position()) < FoeRange;
        });
    }

    /// Fights whatever hunts the player nearby, and dresses the wounds.
    void fightOff() {
        constexpr float Range = FoeRange, Reach = 1.2f, Stride = 1, Ahead = 40;
        constexpr int MostMoves = 300, VainBlows = 6;
        std::map<MonsterBase*, int> vain;  // blows that did no harm, as through a fence
        for (int moves = 0;; ++moves) {
            Ref<MonsterBase> foe;
            for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
                if (creature->isDead() || !creature->isAttacker() || vain[creature.get()] >= VainBlows) continue;
                if (distanceTo(creature->object().position()) < Range &&
                    (!foe || distanceTo(creature->object().position()) < distanceTo(foe->object().position())))
                    foe = creature;
            }
            if (!foe) break;
            if (moves == MostMoves) {
                std::string panels;
                for (const Ref<UIPanelBase> panel : UIManager::inst().showingPanels()) {
                    if (panel) panels += format(" {0}", panelName(panel->PanelType));
                }
                throw std::runtime_error(format("the fight with {0} at {1} m does not end; open:{2}", foe->mInfo->id,
                                                distanceTo(foe->object().position()), panels));
            }
            const Vec3 place = foe->object().position(), toward = flat(place - game.position());
            if (glm::length(toward) > Reach) {
                game.walkTo(place, std::max(Reach, glm::length(toward) - Stride));
                continue;
            }
            if (angleBetween(toward, game.player().object().forward()) > Ahead) game.steer(toward, 0.05f);
            const int health = foe->hp;
            game.tap("attackjoy");
            game.waitFor("the blow's end", [this] { return game.player().AnimState() == EPS_IDLE; });
            if (foe->hp == health) ++vain[foe.get()];
            note();
        }
        while (player.hp <= 70 && data.getItemCount(Bandage) > 0) useFromBag(Bandage);
        note();
    }

    bool wantsCare() const { return player.hunger < Wanting || player.thirsty < Wanting; }

    /// Eats when hungry and drinks when thirsty, from the bag, the camp's well, and by day the bushes of this map.
    void lookAfterOneself() {
        constexpr int Sated = 80, Dawn = 6, Dusk = 18;
        const int hour = data.getGameTimeHour();
        if (player.hunger < Wanting) {
            while (hour >= Dawn && hour < Dusk && player.hunger < Sated && gather(BerryBush)) {
                fightOff();
                useFromBag(Berries, [&] { return player.hunger < Sated; });
            }
            // Not the mushrooms: eaten raw, says their text, they may upset him.
            for (Item food : {Berries, Potato, Can}) {
                if (player.hunger < Sated && data.getItemCount(food) > 0)
                    useFromBag(food, [&] { return player.hunger < Sated; });
            }
        }
        if (player.thirsty < Wanting) {
            if (data.getItemCount(Water) == 0 && map() == Camp) {
                game.use(CampWell);
                game.tap("btn_fill");
                game.waitFor("a full bottle", [&] { return data.getItemCount(Water) > 0; });
            }
            if (data.getItemCount(Water) > 0) useFromBag(Water, [&] { return player.thirsty < Sated; });
        }
        note();
    }

    /// The object of that kind that the map's table puts nearest to the player; `what` names the kind in a failure.
    int nearestObject(OperationIconType kind, std::string_view what) const {
        int found = 0;
        float best = 1e9f;
        for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
            if (row.mapsrc != map() || row.type != kind) continue;
            if (const float distance = distanceTo({row.x, 0, row.z}); distance < best) {
                best = distance;
                found = id;
            }
        }
        if (found == 0) throw std::runtime_error(format("map {0} has no {1}", map(), what));
        return found;
    }

    void saveAt(int point) {
        game.use(point);
        game.waitForPanel(UIPanelType::Save);
        const int before = data.playerData.saveGameTime;
        game.tap("btn_save");
        game.waitFor("the save", [&] { return data.playerData.saveGameTime != before; });
        game.tap("PanelSave/btn_return");
    }

    /// Sleeps there until the morning. A tide keeps the player awake.
    bool sleepAt(int point, int hours) {
        game.use(point);
        game.waitForPanel(UIPanelType::Save);
        for (int taps = 0; textOf("txt_tm") != std::to_string(hours); ++taps) {
            if (taps > 24) throw std::runtime_error(format("the sleep panel does not offer {0} hours", hours));
            game.tap(std::stoi(textOf("txt_tm")) < hours ? "btn_tminc" : "btn_tmdec");
        }
        game.tap("btn_sleep");
        if (game.isOpen(UIPanelType::Save)) {
            game.tap("PanelSave/btn_return");
            return false;
        }
        // The panel takes a second before the first hour and one for each hour, then a few frames to close.
        game.waitFor(
            "the morning", [&] { return !game.isOpen(UIPanelType::Sleep); }, 2 * hours + 1);
        game.wait(1);
        fightOff();
        return true;
    }

    /// Lives by that bed until it is done: fed, watered, and asleep at night.
    void liveUntil(int bed, const std::function<bool()>& done) {
        constexpr int Bedtime = 21, Waking = 6, LastDay = 12;
        while (!done()) {
            if (data.getGameTimeDay() > LastDay) throw std::runtime_error("the days go by in vain");
            lookAfterOneself();
            game.walkTo(bed);
            const int now = data.getGameTimeHour();
            if ((now >= Bedtime || now < Waking) && sleepAt(bed, now >= Bedtime ? 24 - now + Waking : Waking - now))
                continue;
            // Quarter seconds, since hunger and thirst drop the remainder of a step.
            for (int step = 0; step < 4 * MinutesPerHour && !done(); ++step) data.update(0.25f);
            runFrames();
            note();
        }
    }
    void liveUntilMorning(int bed, int day) {
        constexpr int Morning = 7;
        liveUntil(bed, [&] {
            return data.getGameTimeDay() > day || (data.getGameTimeDay() == day && data.getGameTimeHour() >= Morning);
        });
    }

    /// Through this map's gates, the nearest first, to the camp.
    void goToTheCamp() {
        if (map() != Camp) game.passGate(Camp);
        note();
    }

    /// Holds the make button at that station until the bag has that many of the recipe's item, letting go just
    /// after the dial's mark: within the time that makes a two-second recipe well, and past it for the one-second
    /// recipes played here, whose every outcome is the same item.
    void make(int station, int recipe, int count) {
        const MakeInfo& row = *GameConfig::getMakeInfo(recipe);
        game.use(station);
        game.waitForPanel(UIPanelType::Make);
        for (const Ref<GridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<GridComponent>()) {
            if (slot->id == recipe) game.tap(slot->object());
        }
        const float seconds = row.time + 0.2f;
        while (data.getItemCount(row.itemId) < count) {
            const int before = data.getItemCount(row.itemId);
            hold("btn_make", seconds);
            if (data.getItemCount(row.itemId) == before)
                throw std::runtime_error(format("station {0} made nothing of recipe {1}", station, recipe));
        }
        game.tap(UIManager::inst().findOpen(UIPanelType::Make)->child("btn_return"));
        note();
    }

    /// Gathers from patches of that kind until the bag holds that many of the item.
    void gatherUntil(Forage kind, Item item, int count) {
        while (data.getItemCount(item) < count) {
            if (!gather(kind)) throw std::runtime_error(format("no {0} to be had on map {1}", item, map()));
            fightOff();
        }
    }

    /// Answers the id of the plot.
    int buildAPlot() {
        game.walkTo(BuildingGround - Forward * 3.0f);
        game.tap("btn_build");
        for (Ref<BuildGridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<BuildGridComponent>()) {
            if (slot->id == PlotRecipe) game.tap(slot->object());
        }
        game.tap("btn_make");
        runFrames(3);
        if (!MovingBuilding::inst) throw std::runtime_error("the build menu gave nothing to place");
        const Ref<Object> piece = MovingBuilding::inst->object();
        {
            Finger finger("img_center");
            finger.moveBy({60, 0});
            finger.moveTo(Vec2(Camera::main()->worldToScreenPoint(BuildingGround)));
        }
        game.tap("btn_ok");
        if (game.isOpen(UIPanelType::Put)) throw std::runtime_error("the place was refused");
        runFrames(3);
        note();
        return piece->get<BuildingController>()->id;
    }

    /// Searches the crates and boxes of this map that have something in them, the nearest first.
    void searchBoxes() {
        std::vector<int> boxes;
        for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
            if (row.mapsrc == map() && row.type == OperationIconType::box) boxes.push_back(id);
        }
        const auto distance = [&](int id) {
            const MapObjInfo& row = *GameConfig::getMapObjInfo(id);
            return distanceTo({row.x, 0, row.z});
        };
        while (!boxes.empty()) {
            std::ranges::iter_swap(std::ranges::min_element(boxes, {}, distance), boxes.end() - 1);
            const int box = boxes.back();
            boxes.pop_back();
            game.use(box);
            game.wait(BoxSearchSeconds);
            if (game.isOpen(UIPanelType::Pick)) takeAll();
            fightOff();
        }
    }

    /// A rod from the tool bench, twined from the camp's flax, unless the bag has one.
    void getARod() {
        if (data.getItemCount(Rod) > 0 || data.getEquipmentItem(Rod)) return;
        const MakeInfo &rod = *GameConfig::getMakeInfo(RodRecipe), &rope = *GameConfig::getMakeInfo(RopeRecipe);
        while (data.getItemCount(Rope) < rod.srcCount[1]) {
            gatherUntil(FlaxPlants, Flax, rope.srcCount[0]);
            make(Workbench, RopeRecipe, data.getItemCount(Rope) + rope.itemCount);
        }
        gatherUntil(Branches, Wood, rod.srcCount[0]);
        make(ToolBench, RodRecipe, 1);
        record("a rod made");
    }

    /// Bait as the rod's text says: what mushrooms give, or else what the stove makes of a mushroom and berries.
    void getBait() {
        const MakeInfo& bait = *GameConfig::getMakeInfo(BaitRecipe);
        while (data.getItemCount(Bait) == 0 && data.getItemCount(Mushroom) < bait.srcCount[0]) {
            if (!gather(Mushrooms)) throw std::runtime_error(format("no mushrooms to be had on map {0}", map()));
            fightOff();
        }
        if (data.getItemCount(Bait) > 0) return;
        gatherUntil(BerryBush, Berries, bait.srcCount[1]);
        make(Stove, BaitRecipe, bait.itemCount);
    }

    /// Casts at the nearest spot with the rod in hand and pulls when the float says a fish bites, until one is
    /// caught; more bait when it runs out. Answers the casts it took.
    int catchAFish() {
        constexpr int MostCasts = 20;
        getARod();
        getBait();
        const int spot = nearestObject(OperationIconType::fishing, "fishing spot"), before = data.getItemCount(Fish);
        int casts = 0;
        while (data.getItemCount(Fish) == before) {
            if (++casts > MostCasts) throw std::runtime_error(format("no fish in {0} casts", MostCasts));
            if (data.getItemCount(Bait) == 0 || foeNear() || wantsCare()) {
                wield(Knife);
                fightOff();
                lookAfterOneself();
                getBait();
            }
            wield(Rod);
            game.walkTo(spot);
            game.waitFor("the spot in reach", [&] {
                return std::ranges::any_of(OperationIconControl::enterList, [](const auto& point) {
                    return point && point->type == OperationIconType::fishing;
                });
            });
            game.tap("attackjoy");
            game.waitForPanel(UIPanelType::Fishing);
            game.waitFor(
                "a bite or the end of the cast",
                [&] { return !game.isOpen(UIPanelType::Fishing) || game.shows("s_fishing_bite"); }, 20);
            if (game.isOpen(UIPanelType::Fishing)) {
                game.screenshot(format("arc_{0}_{1}_bite", GetParam().map, GetParam().job));
                game.tap("PanelFishing/btn_exit");
                game.waitFor("the line reeled in", [&] { return !game.isOpen(UIPanelType::Fishing); });
            }
            note();
        }
        wield(Knife);
        note();
        return casts;
    }

    /// False when the bag holds no seed.
    bool sow(int plot) {
        constexpr std::array Seeds{PotatoSeed, CornSeed, TomatoSeed};
        const auto seed = std::ranges::find_if(Seeds, [&](Item item) { return data.getItemCount(item) > 0; });
        if (seed == Seeds.end()) return false;
        game.use(plot);
        game.tap("btn_plant");
        game.tapSlot("sc_select", *seed);
        EXPECT_TRUE(game.shows("s_plant_ok"));
        note();
        return true;
    }

    Playtest game;
    GameData& data = GameData::inst();
    const PlayerData& player = data.playerData;
    struct {
        int hp = 100, hunger = 100, thirst = 100;
    } lowest;
    std::set<int> ailments;
};

TEST_P(Arc, IsLivedThroughFromTheFirstDayToTheNightOfTheTide) {
    EXPECT_EQ(data.m_initJob, GetParam().job);
    EXPECT_EQ(task(), GatherWood);
    for (Item gear : {Knife, Jacket}) {
        if (data.getItemCount(gear) > 0) useFromBag(gear);
    }

    // The first task: a look at the save point that the minimap marks, and six pieces of wood.
    const int fire = nearestObject(OperationIconType::save, "save point");
    game.walkTo(fire);
    saveAt(fire);
    while (task() == GatherWood) {
        lookAfterOneself();
        ASSERT_TRUE(gather(Branches)) << "no wood to be had on map " << map();
        fightOff();
    }
    game.readGuide();
    EXPECT_EQ(task(), FirstNight);

    record("gathered");
    // The first night, by that fire.
    game.walkTo(fire);
    saveAt(fire);
    liveUntilMorning(fire, data.getGameTimeDay() + 1);
    game.screenshot(format("arc_{0}_{1}_morning", GetParam().map, GetParam().job));

    record("morning");
    // The camp: a board at its workbench, stones from the river bank, and a plot on the building ground.
    goToTheCamp();
    if (GetParam().map == Camp) {
        game.passGate(Woods);
        note();
        game.passGate(Camp);
        note();
    }
    lookAfterOneself();
    const BuildInfo& plot = *GameConfig::getBuildInfo(PlotRecipe);
    while (data.getItemCount(Wood) < plot.srcCount[0] + 1) ASSERT_TRUE(gather(Branches));
    make(Workbench, PlankRecipe, 1);
    while (data.getItemCount(Stone) < plot.srcCount[1]) ASSERT_TRUE(gather(Rubble));
    while (data.getItemCount(Wood) < plot.srcCount[0]) ASSERT_TRUE(gather(Branches));
    record("materials");
    searchBoxes();
    record("searched");
    const int farm = buildAPlot();
    EXPECT_TRUE(data.getBuildingData(farm));
    const bool sown = sow(farm);
    record(sown ? "sown" : "no seed to sow");
    game.screenshot(format("arc_{0}_{1}_plot", GetParam().map, GetParam().job));
    // The fisher fishes; so does everyone else who found no seed.
    if (!sown || GetParam().job == Fisher) {
        const int casts = catchAFish();
        record(format("a fish in {0} casts", casts));
        game.screenshot(format("arc_{0}_{1}_fish", GetParam().map, GetParam().job));
    }

    record("plot");
    // The tide comes on its day; the careful player spends its night in the lodge.
    saveAt(LodgeBed);
    liveUntil(LodgeBed, [&] { return data.tideNum > 0; });
    game.screenshot(format("arc_{0}_{1}_tide", GetParam().map, GetParam().job));
    liveUntil(LodgeBed, [&] { return data.tideNum == 0; });
    liveUntilMorning(LodgeBed, data.getGameTimeDay() + 1);

    record("after the tide");
    std::cout << format("lowest: health {0}, hunger {1}, thirst {2}\n", lowest.hp, lowest.hunger, lowest.thirst);
    EXPECT_GE(lowest.hp, LeastHealth);
    EXPECT_GE(player.hp, HealthAtTheEnd);
    EXPECT_GE(lowest.hunger, LeastHunger);
    EXPECT_GE(lowest.thirst, LeastThirst);
    EXPECT_THAT(ailments, testing::IsEmpty());
}

std::vector<Start> everyStartAndJob() {
    std::vector<Start> all;
    for (int map : {Camp, Woods, Town}) {
        for (int job = 1; job <= 8; ++job) all.push_back({map, job});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EachStartAndJob, Arc, testing::ValuesIn(everyStartAndJob()),
                         [](const auto& test) { return format("Map{0}Job{1}", test.param.map, test.param.job); });

// The toolbox at the edge of the building ground is searched like every other toolbox; building is the build
// button's work.
TEST(CampToolbox, IsSearchedByTheHandButton) {
    constexpr int Toolbox = 1039;
    Playtest game = Playtest::newGame({.map = Camp});
    game.clearCreatures();
    game.walkTo(Toolbox);
    game.wait(0.5f);
    ASSERT_FALSE(OperationIconControl::enterList.empty());
    game.tap("btn_opbtn0");
    game.waitForPanel(UIPanelType::Pick);
    EXPECT_FALSE(game.isOpen(UIPanelType::Build));
    game.screenshot("camp_toolbox");
}

}  // namespace
}  // namespace test
