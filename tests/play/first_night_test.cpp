#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "foundation/game_message.h"
#include "support/app/playtest.h"
#include "ui/framework/item_grid.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/npc_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

// clang-format off
enum Item : int {
    Berries = 1101, Potato = 1110, Water = 1201, Bandage = 1302, Stick = 2011, Torch = 2018,
    Shirt = 4001, Wood = 10001, Flax = 10009,
};
enum Task : int {
    MeetZhou = 1010, Search = 1020, Eat = 1030, Equip = 1040, Fight = 1050, Craft = 1060, Save = 1070,
    GatherWood = 2010, FirstNight = 2020, SeeRadio = 2030,
};
// clang-format on
enum Place : int { Crate = 2001, Workbench = 2002, FarmFire = 2003, PaddockGate = 2009, CampBench = 1002, Well = 1022 };
enum Kind : int { Walker = 112, BerryBush = 401, FlaxPlant = 404, Branches = 405 };
constexpr int Camp = 1, Zhou = 1;
constexpr float Sight = 40;  // how far off a newcomer makes out a bush or a pile of sticks

/// A newcomer who knows only what the screen, the tasks and the radio say, and acts by taps and the stick.
class Newcomer {
public:
    Playtest game = Playtest::firstLaunch();
    GameData& data = GameData::inst();
    const PlayerData& player = data.playerData;

    int task() const { return data.getLastTask() ? data.getLastTask()->id : 0; }

    /// Listens to the radio to its end, and checks that it has led on to that task.
    void listenToTheRadio(Task next) {
        game.readGuide();
        if (task() != next) throw std::runtime_error(format("the task is {0}, not {1}", task(), next));
    }

    void readTheTask() {
        tap("btn_task");
        game.waitForPanel(UIPanelType::Actor);
        game.waitFor("the task's words", [] { return !textOf("PanelActor/txt_taskdesc").empty(); });
        game.screenshot(format("newcomer_task_{0}", task()));
        leave(UIPanelType::Actor);
    }

    void leave(UIPanelType panel) { tap(UIManager::inst().findOpen(panel)->child("btn_return")); }

    // ---- The front end

    void agreeAndEnter() {
        game.waitForBoot();
        game.screenshot("newcomer_agreement");
        tap("toggle_agree");
        tap("btn_entergame");
        game.waitForPanel(UIPanelType::Start);
        if (const Ref<UIPanelBase> intro = UIManager::inst().findOpen(UIPanelType::Begin)) {
            game.screenshot("newcomer_introduction");
            tap(intro->child("btn_close"));
        }
        game.screenshot("newcomer_title");
    }

    void beginTheTraining() {
        tap("btn_newtrain");
        game.waitForMap();
        game.screenshot("newcomer_training");
    }

    // ---- The training

    void talkToZhou() { game.talkTo(Zhou); }

    void searchTheCrate() {
        game.use(Crate);
        takeAll();
    }

    void takeAll() {
        game.waitForPanel(UIPanelType::Pick);
        game.screenshot("newcomer_pick");
        tap("btn_pickall");
        game.waitFor("the pick-up panel to close", [this] { return !game.isOpen(UIPanelType::Pick); });
        runFrames();
    }

    void openTheBag() {
        if (!game.isOpen(UIPanelType::Actor)) tap("btn_bag");
        game.waitForPanel(UIPanelType::Actor);
    }

    /// Eats or drinks it from the bag.
    void consume(Item item) {
        openTheBag();
        const auto left = [&] {
            const ItemPtr stack = data.getItemDataByDef(item);
            return stack ? std::pair(data.getItemCount(item), stack->durable) : std::pair(0, 0);
        };
        const auto before = left();
        game.tapSlot("grid_items", item);
        tap("PanelItemTips/btn_eatitem");
        EXPECT_LT(left(), before) << item << " was not used";
        game.readGuide();
    }

    void wear(Item item) {
        openTheBag();
        game.tapSlot("grid_items", item);
        game.wait(1);  // reads what it is
        tap("PanelItemTips/btn_useitem");
        EXPECT_TRUE(data.getEquipmentItem(item)) << item;
        game.readGuide();
        game.screenshot(format("newcomer_worn_{0}", item));
        EXPECT_TRUE(sitsInItsBox(item)) << item;
    }

    /// Whether the worn thing's picture is in the middle of the box that it is worn in.
    static bool sitsInItsBox(Item item) {
        for (const Ref<ItemGridComponent> slot : Target("equipmentlist").get().getAllInChildren<ItemGridComponent>()) {
            if (!slot->Data || slot->Data->def != item) continue;
            const Area box = Rect::of(*slot->object().parent()).screenArea(),
                       shown = Rect::of(slot->object()).screenArea();
            return glm::distance((box.min + box.max) / 2.0f, (shown.min + shown.max) / 2.0f) < 2;
        }
        return false;
    }

    void closeTheBag() {
        if (game.isOpen(UIPanelType::Actor)) leave(UIPanelType::Actor);
    }

    /// Comes up to it, turns to it and strikes until it falls, backing off to bandage when hurt.
    void fight(Ref<MonsterBase> foe) {
        constexpr int MostBlows = 200;
        constexpr float Reach = 1.4f, Ahead = 30, Hurt = 40;
        for (int blows = 0; foe && !foe->isDead(); ++blows) {
            if (blows == MostBlows) throw std::runtime_error("the infected does not fall");
            if (player.hp < Hurt && data.getItemCount(Bandage) > 0) {
                game.steer(game.position() - foe->object().position(), 1.5f);
                consume(Bandage);
                closeTheBag();
                continue;
            }
            const Vec3 toward = flat(foe->object().position() - game.position());
            if (glm::length(toward) > Reach) {
                game.walkTo(foe->object().position(), Reach - 0.2f);
                continue;
            }
            if (angleBetween(toward, game.player().object().forward()) > Ahead) game.steer(toward, 0.1f);
            tap("attackjoy");
            game.waitFor("the blow's end", [this] { return game.player().AnimState() == EPS_IDLE; });
        }
    }

    Ref<MonsterBase> theInfectedInThePaddock() {
        game.waitFor("the infected", [this] { return bool(nearest(Walker)); });
        return nearest(Walker);
    }

    /// Picks the recipe that makes it and holds the make button.
    void make(Item item) {
        game.waitForPanel(UIPanelType::Make);
        const auto recipes = Target("Makeitemlistview").get().getAllInChildren<ItemGridComponent>();
        const auto recipe =
            std::ranges::find_if(recipes, [&](auto slot) { return GameConfig::getMakeInfo(slot->id)->itemId == item; });
        if (recipe == recipes.end()) throw std::runtime_error(format("the bench makes no {0}", item));
        tap((*recipe)->object());
        const int before = data.getItemCount(item);
        game.screenshot(format("newcomer_make_{0}", item));
        // The arrow comes round to the mark at the recipe's time.
        hold("btn_make", GameConfig::getMakeInfo((*recipe)->id)->time * 1.08f);
        game.waitFor("the thing made", [&] { return data.getItemCount(item) > before; });
        game.readGuide();
        if (game.isOpen(UIPanelType::Make)) leave(UIPanelType::Make);
    }

    void saveAt(int place) {
        game.use(place);
        game.waitForPanel(UIPanelType::Save);
        const int saves = savesMade;
        tappedAt = data.getGameTime();
        tap("btn_save");
        game.waitFor("the save", [&] { return savesMade > saves; });
        game.screenshot(format("newcomer_saved_{0}", data.getGameTimeDay()));
    }

    // ---- The first day

    /// Of the gold fire signs on the minimap, the nearest in its window, as the place that it stands for.
    Vec3 theGoldSignOnTheMinimap() const {
        const MapInfo& map = *GameConfig::GetMapInfo(player.map);
        Object& picture = Target("btn_minimap/img_map").get();
        const float metresPerUnit = map.height / Rect::of(picture).height();
        const Area window = Target("btn_minimap/view").get().get<Rect>()->screenArea();
        std::optional<Vec3> nearest;
        for (Object* sign : picture.childrenView()) {
            if (!sign->name().starts_with("savepoint_") || !isShown(*sign)) continue;
            if (glm::distance(Vec2(sign->position()), (window.min + window.max) / 2.0f) >
                (window.max.x - window.min.x) / 2)
                continue;
            const Vec2 at = Rect::of(*sign).anchoredPosition() * metresPerUnit;
            const Vec3 place{map.centerx + at.x, 0.5f, map.centery + at.y};
            if (!nearest || distanceOnGround(place, game.position()) < distanceOnGround(*nearest, game.position()))
                nearest = place;
        }
        if (!nearest) throw std::runtime_error("no gold sign is on the minimap");
        return *nearest;
    }

    /// Walks to the gold sign and answers the save point found there.
    int walkToTheGoldSign() {
        game.walkTo(theGoldSignOnTheMinimap(), 1.6f);
        for (const Ref<OperationIconControl> point : OperationIconControl::enterList) {
            if (point->type == OperationIconType::save) return point->id;
        }
        throw std::runtime_error("there is nothing to save at by the gold sign");
    }

    Ref<MonsterBase> nearest(int kind) const {
        Ref<MonsterBase> found;
        const auto distance = [this](Ref<MonsterBase> it) {
            return distanceOnGround(it->object().position(), game.position());
        };
        for (const Ref<MonsterBase> it : MonsterBase::MonsterList) {
            if (it->isDead() || it->mInfo->id != kind || distance(it) > Sight) continue;
            if (!found || distance(it) < distance(found)) found = it;
        }
        return found;
    }

    /// Walks round the camp, out of the square and back, until one of that kind comes in sight.
    Ref<MonsterBase> lookAroundFor(Kind kind) {
        constexpr float Round = 26;
        constexpr int Stops = 12;
        for (int stop = 0; !nearest(kind); ++stop) {
            if (stop == 2 * Stops) throw std::runtime_error(format("no {0} is seen round the camp", kind));
            const Vec3 place = turnAbout(Up, 360.0f * static_cast<float>(stop) / Stops) * Forward * Round;
            try {
                game.walkTo(place, 3);
            } catch (const std::runtime_error& blocked) {
                if (!std::string(blocked.what()).starts_with("there is no way")) throw;
            }
            game.wait(1);
        }
        return nearest(kind);
    }

    /// Walks up to the nearest plant or pile of that kind in sight, searches it and takes all. One that is gone
    /// before he gets there sends him looking for another.
    void gatherFrom(Kind kind) {
        constexpr int MostTries = 5;
        for (int tries = 1;; ++tries) {
            const Ref<MonsterBase> thing = lookAroundFor(kind);
            try {
                game.use(thing->object());
                break;
            } catch (const std::runtime_error& gone) {
                if (tries == MostTries || !std::string(gone.what()).starts_with("what was to be used")) throw;
            }
        }
        takeAll();
    }

    void gatherUntil(Kind kind, Item item, int count) {
        for (int searches = 0; data.getItemCount(item) < count; ++searches) {
            if (searches == 10) throw std::runtime_error(format("no more {0} is found", item));
            gatherFrom(kind);
        }
    }

    void drinkAtTheWell() {
        game.use(Well);
        game.waitForPanel(UIPanelType::Well);
        game.screenshot("newcomer_well");
        const int thirst = player.thirsty;
        tap("btn_drink");
        game.waitFor("a drink", [&] { return player.thirsty > thirst; });
        if (game.isOpen(UIPanelType::Well)) leave(UIPanelType::Well);
    }

    void fillTheBottleAtTheWell() {
        game.use(Well);
        game.waitForPanel(UIPanelType::Well);
        tap("btn_fill");
        game.waitFor("a full bottle", [&] {
            const ItemPtr bottle = data.getItemDataByDef(Water);
            return bottle && bottle->durable == bottle->info()->durable;
        });
        if (game.isOpen(UIPanelType::Well)) leave(UIPanelType::Well);
    }

    /// By the fire, until the screen says that the dangerous hours begin.
    void waitForNightfall() {
        game.waitFor(
            "nightfall", [this] { return game.shows("s_dangerousTimeBegin"); }, 12 * 3600);
        game.screenshot("newcomer_nightfall");
    }

    /// Chooses the hours that last till after five in the morning and sleeps them.
    void sleepTillMorning(int bed) {
        game.use(bed);
        game.waitForPanel(UIPanelType::Save);
        while (data.getGameTimeHour() + std::stoi(textOf("txt_tm")) < 24 + 6) tap("btn_tminc");
        game.screenshot("newcomer_bedtime");
        tap("btn_sleep");
        game.waitForPanel(UIPanelType::Sleep, 2);
        game.screenshot("newcomer_asleep");
        game.waitFor(
            "the morning", [this] { return !game.isOpen(UIPanelType::Sleep); }, 20);
        game.readGuide();
    }

    Newcomer() {
        GameMessage::inst().addEventListener(GameMessage::EventSaveGameOK, this,
                                             [this](int, const EventData&) { ++savesMade; });
    }
    ~Newcomer() { GameMessage::inst().removeAllEventWithListener(this); }

    int savesMade = 0;
    int tappedAt = 0;  ///< the game time when the last save was tapped
};

// From the first launch through the training to a new game, and through its first day, doing only what the
// tasks and the radio say, to a save on the morning after the first night.
TEST(Newcomer, PlaysFromTheFirstLaunchToASavedMorning) {
    constexpr int FullStomach = 100;
    Newcomer me;
    Playtest& game = me.game;
    GameData& data = me.data;
    me.agreeAndEnter();
    me.beginTheTraining();

    me.listenToTheRadio(MeetZhou);
    me.talkToZhou();
    me.listenToTheRadio(Search);
    me.searchTheCrate();
    me.listenToTheRadio(Eat);
    me.consume(Potato);
    me.listenToTheRadio(Equip);
    me.wear(Stick);
    me.wear(Shirt);
    me.closeTheBag();
    game.walkTo(PaddockGate);
    me.listenToTheRadio(Fight);
    game.use(PaddockGate);
    me.fight(me.theInfectedInThePaddock());
    me.listenToTheRadio(Craft);
    game.use(Workbench);
    me.make(Torch);
    me.listenToTheRadio(Save);
    me.saveAt(FarmFire);
    me.leave(UIPanelType::Save);
    me.talkToZhou();

    game.waitForPanel(UIPanelType::Option);
    game.screenshot("newcomer_options");
    tap("btn_start");
    game.waitForMap();
    me.listenToTheRadio(GatherWood);
    EXPECT_EQ(me.player.map, Camp);
    me.readTheTask();

    const int fire = me.walkToTheGoldSign();
    game.screenshot("newcomer_save_point");
    me.gatherUntil(Branches, Wood, 7);
    me.listenToTheRadio(FirstNight);
    me.readTheTask();
    me.gatherUntil(FlaxPlant, Flax, 1);
    me.gatherUntil(BerryBush, Berries, 4);
    me.drinkAtTheWell();
    // Two berries, as far as he has room for them: a full stomach takes none.
    for (int eaten = 0; eaten < 2 && me.player.hunger < FullStomach; ++eaten) me.consume(Berries);
    me.closeTheBag();
    game.use(CampBench);
    me.make(Torch);
    me.saveAt(fire);
    me.leave(UIPanelType::Save);

    me.waitForNightfall();
    me.consume(Berries);
    me.consume(Water);
    me.closeTheBag();
    me.fillTheBottleAtTheWell();
    me.saveAt(fire);
    me.leave(UIPanelType::Save);
    me.sleepTillMorning(fire);
    EXPECT_EQ(data.getGameTimeDay(), 1);
    EXPECT_GE(data.getGameTimeHour(), 5);
    EXPECT_EQ(me.task(), SeeRadio);
    EXPECT_GT(me.player.hp, 50);

    me.saveAt(fire);
    // Of this moment: the clock runs on while the panel is open, and its minute may turn before the save is told.
    EXPECT_GE(me.player.saveGameTime, me.tappedAt);
    EXPECT_LE(me.player.saveGameTime, data.getGameTime());
    me.leave(UIPanelType::Save);
}

}  // namespace
}  // namespace test
