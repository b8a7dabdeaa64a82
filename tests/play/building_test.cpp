#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "foundation/resources/resources_manager.h"
#include "home_test.h"
#include "support/app/screenshots.h"
#include "ui/framework/sprite_pool.h"
#include "ui/panels/material_line.h"
#include "world/creatures/monster.h"
#include "world/creatures/pet_control.h"
#include "world/map/door_control.h"
#include "world/view/high_light.h"

namespace test::home {
namespace {

using testing::SizeIs;

bool isDrawn(const BuildingController& building) {
    return building.object().getInChildren<MeshRenderer>()->isEnabled();
}

class Home : public HomeTest {
protected:
    /// One room on the site, with its door to the south. Every piece is dropped a little off its place.
    std::map<Recipe, int> buildHut() {
        const struct {
            Recipe recipe;
            Vec3 dropped, snapped;
        } pieces[] = {{Floor, {}, {}},
                      {Wall, {0.2f, 0, 1.7f}, {0, 0, 1.5f}},
                      {WindowWall, {-1.7f, 0, 0.2f}, {-1.5f, 0, 0}},
                      {Wall, {1.3f, 0, -0.2f}, {1.5f, 0, 0}},
                      {DoorWall, {-0.2f, 0, -1.3f}, {0, 0, -1.5f}},
                      {Roof, {0.2f, 0, 0.3f}, {}}};
        std::map<Recipe, int> ids;
        for (auto [recipe, dropped, snapped] : pieces) {
            ids[recipe] = build(recipe, Site + dropped);
            EXPECT_THAT(data.getBuildingData(ids[recipe])->position, liesAt(Site + snapped)) << recipe;
        }
        return ids;
    }

    void beginRemoval() {
        game.tap("btn_build");
        game.tap("btn_remove");
    }

    void confirmRemoval() {
        game.tap("btn_ok");
        game.tap("PanelConfirm/btn_ok");
    }

    void unpack(Item item) {
        game.tap("btn_bag");
        game.tapSlot("PanelActor", item);
        game.tap("btn_putdown");
        runFrames(4);
    }
};

TEST_F(Home, AHutSnapsTogetherSheltersAndStandsAfterALoad) {
    auto hut = buildHut();
    EXPECT_EQ(data.getItemCount(Plank), 0);
    game.wait(3);
    game.screenshot("hut");

    data.playerData.m_weather = enumWeatherType::lightrain;
    data.playerData.m_weatherEndTime = data.getGameTime() + MinutesPerDay;
    data.playerData.m_stateWater = 0;
    game.saveAndContinue();
    game.clearCreatures();
    ASSERT_THAT(BuildingController::buildingList, SizeIs(6));
    EXPECT_THAT(building(hut[WindowWall])->object().forward(), liesAt(-Right));
    game.steer(Forward, 1.5f);
    EXPECT_LT(game.position().z, Site.z - 1.5f) << "the door is shut";
    game.skipMinutes(5);
    EXPECT_GT(data.playerData.m_stateWater, 0);

    game.walkTo(Site);
    game.wait(1);
    EXPECT_FALSE(isDrawn(*building(hut[Roof])));
    const float wet = data.playerData.m_stateWater;
    game.skipMinutes(5);
    EXPECT_LT(data.playerData.m_stateWater, wet);
    game.screenshot("hut_inside");

    game.walkTo(Site - Forward * 4.0f);
    game.wait(2);
    EXPECT_TRUE(isDrawn(*building(hut[Roof])));
}

// The hammer wears by a point for each thing built, as its words say, and its header counts what is left.
TEST_F(Home, TheHammerSaysItWearsAndCountsWhatIsLeft) {
    constexpr int Hammer = 10013;
    build(Wall, Site);
    const ItemPtr hammer = data.getItemDataByDef(Hammer);
    ASSERT_TRUE(hammer);
    const int full = hammer->info()->durable;
    EXPECT_EQ(hammer->durable, full - 1);
    game.tap("btn_bag");
    game.tapSlot("grid_items", Hammer);
    EXPECT_NE(textOf("PanelItemTips/txt_item_desc").find("磨损"), std::string::npos);
    EXPECT_EQ(textOf("PanelItemTips/text_durable_title"), GameConfig::getStr("s_durable"));
    EXPECT_EQ(textOf("PanelItemTips/text_durable"), format("{0}/{1}", full - 1, full));
    game.screenshot("hammer_tips");
}

TEST_F(Home, AToolThatTheBagLacksIsMarkedAsAShortMaterialIs) {
    constexpr int Hammer = 10013;
    const auto chooseWorkbench = [&] {
        game.tap("btn_build");
        for (Ref<BuildGridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<BuildGridComponent>()) {
            if (slot->id == Workbench) game.tap(slot->object());
        }
        EXPECT_EQ(textOf("txt_tool0"), "锤子");
    };
    chooseWorkbench();
    game.screenshot("build_without_hammer");
    EXPECT_TRUE(isShown("txt_tool0/short"));
    EXPECT_TRUE(isShown("sel_src0/short"));
    game.tap("btn_make");
    EXPECT_TRUE(game.shows("s_buildfail_3"));
    game.tap("btn_return");

    game.give(Hammer);
    chooseWorkbench();
    EXPECT_FALSE(isShown("txt_tool0/short"));
}

// The build button is drawn dimmed while a material or a tool is short, as the bench's make button is, and bright once
// the bag holds all; a tap on it dimmed still says what is short.
TEST_F(Home, TheBuildButtonLooksDimmedWhileSomethingIsShort) {
    game.tap("btn_build");
    for (Ref<BuildGridComponent> slot : Target("Makeitemlistview").get().getAllInChildren<BuildGridComponent>()) {
        if (slot->id == Workbench) game.tap(slot->object());
    }
    game.wait(0.5f);
    const int dimmed = brightestOf("btn_make");
    game.tap("btn_make");
    EXPECT_TRUE(game.shows("s_buildfail_3"));

    const BuildInfo& bench = *GameConfig::getBuildInfo(Workbench);
    for (int k = 0; k < MaterialSlots; ++k) {
        if (bench.src[k] > 0) game.give(bench.src[k], bench.srcCount[k]);
        if (bench.tool[k] > 0) game.give(bench.tool[k]);
    }
    game.wait(0.5f);
    const int bright = brightestOf("btn_make");
    EXPECT_LT(dimmed, bright * 3 / 4) << "dimmed " << dimmed << ", with all in the bag " << bright;
}

TEST_F(Home, TheCrosshairKeepsToTheScreenAndToTheGroundInReach) {
    choose(Fence);
    const Ref<Object> fence = MovingBuilding::inst->object();
    const Vec2 corner = Rect::of(Target("PanelPut").get()).area().min;
    {
        Finger finger("img_center");
        finger.moveTo({Application::screenSize().x / 2, 1});
        EXPECT_FLOAT_EQ(Rect::of(Target("PanelPut/PanelBG").get()).anchoredPosition().y, corner.y + 100);
    }
    aimAt(Site + Right * 4.0f);
    Finger finger("img_center");
    finger.moveBy({30, 0});
    const Vec3 place = fence->position(), crosshair = Target("img_center").get().position();
    finger.moveTo(Vec2(Application::screenSize()) - 1.0f, 1);
    EXPECT_EQ(fence->position(), place);
    EXPECT_EQ(Target("img_center").get().position(), crosshair);
    finger.lift();

    game.tap("btn_cancel");
    EXPECT_FALSE(fence && fence->isActive());
    EXPECT_THAT(data.mapData.mBuildings, SizeIs(0));
}

TEST_F(Home, AHunterBreaksThroughAWall) {
    constexpr int Walker = 105;
    const int wall = build(Wall, Site - Forward * 2.0f);
    const int full = building(wall)->hp;
    Monster::create(Walker, Site + Forward, lookRotation(-Forward));
    runFrames(3);
    game.tap("attackjoy");  // the noise of a blow at the air draws it, whatever its own wandering
    game.waitFor(
        "a blow at the wall", [&] { return data.getBuildingData(wall)->hp < full; }, 20);
    game.screenshot("siege");
    const int health = data.playerData.hp;

    building(wall)->damage(building(wall)->hp - 1, {});
    game.waitFor(
        "the wall's fall", [&] { return !data.getBuildingData(wall); }, 20);
    game.wait(0.7f);
    game.screenshot("siege_fall");
    game.wait(1.5f);
    EXPECT_FALSE(building(wall));
    game.waitFor("a blow at the player", [&] { return data.playerData.hp < health; });
}

// What the player builds stops a bite as it stops his own blow, the hunter's own target aside.
TEST_F(Home, AHunterDoesNotBiteThroughWhatThePlayerBuilt) {
    constexpr int Wolf = 104;
    for (const Recipe recipe : {Fence, Wall, DoorWall}) {
        data.playerData.hp = data.attrib.maxhp;
        const Vec3 across = Site + Right * 4.0f;
        const int piece = build(recipe, across);
        game.player().setPosAndRotate(across - Forward * 0.5f, {});
        game.wait(0.5f);
        const Ref<MonsterBase> wolf = Monster::create(Wolf, across + Forward * 0.75f, lookRotation(-Forward));
        // Each piece is tried alone, and a door shut, as in the pet's case below.
        const Ref<DoorControl> door = building(piece)->object().getInChildren<DoorControl>();
        int blows = 0;  // begun, whether at the player or at the piece
        for (int step = 0; step < 160; ++step) {
            if (door && door->isOpened()) door->reset();
            const bool striking = wolf->state == Creature::EMS_ATTACK;
            game.wait(0.05f);
            if (!striking && wolf->state == Creature::EMS_ATTACK) ++blows;
        }
        EXPECT_GE(blows, 3) << recipe;
        EXPECT_EQ(data.playerData.hp, data.attrib.maxhp) << recipe;
        const int health = wolf->hp;
        game.tap("attackjoy");
        game.waitFor("the blow's end", [&] { return game.player().AnimState() == EPS_IDLE; });
        EXPECT_EQ(wolf->hp, health) << recipe;
        game.screenshot(format("bite_through_{0}", static_cast<int>(recipe)));
        wolf->doDestroy();
        building(piece)->kill();
        game.wait(1);
    }
}

// A pet's bite is stopped by the same walls as a creature's.
TEST_F(Home, APetDoesNotBiteThroughWhatThePlayerBuilt) {
    constexpr int Wolf = 104, Dog = 301;
    data.addPet(Dog, 0);
    game.wait(0.2f);
    PetControl& dog = *PetControl::pets.at(0);
    for (const Recipe recipe : {Fence, Wall, DoorWall}) {
        const Vec3 across = Site + Right * 4.0f;
        dog.object().setPosition(across - Forward * 3.0f);  // its nose out of the piece's place
        const int piece = build(recipe, across);
        game.player().setPosAndRotate(across - Forward * 1.5f, {});
        dog.object().setPosition(across - Forward * 0.6f);
        game.wait(0.5f);
        const Ref<MonsterBase> wolf = Monster::create(Wolf, across + Forward * 0.75f, lookRotation(-Forward));
        dog.disturb(wolf);  // as when the wolf's eye falls on it
        // A wolf at a door forces it sooner or later, as it is meant to; the bite is tried through the shut door.
        const Ref<DoorControl> door = building(piece)->object().getInChildren<DoorControl>();
        int bites = 0;
        for (int step = 0; step < 160; ++step) {
            if (door && door->isOpened()) door->reset();
            const bool biting = dog.motion() == Motion::Attack;
            game.wait(0.05f);
            if (!biting && dog.motion() == Motion::Attack) ++bites;
        }
        EXPECT_GE(bites, 3) << recipe;
        EXPECT_EQ(wolf->hp, wolf->maxHp()) << recipe;
        game.screenshot(format("pet_bite_through_{0}", static_cast<int>(recipe)));
        wolf->doDestroy();
        building(piece)->kill();
        game.wait(1);
    }
}

TEST_F(Home, AChestUnderTheRoofIsRemovedForItsRefundOnceItIsEmpty) {
    const int roof = build(Roof, Site);
    game.walkTo(Site - Forward * 0.6f);
    game.wait(1);
    const Vec3 place = Site + Forward * 0.7f;
    const int chest = build(Chest, place);
    game.give(Stone);
    useMenu(chest, "btn_open");
    store(Stone);

    beginRemoval();
    aimAt(place + Up * 0.3f);
    game.screenshot("remove_indoors");
    ASSERT_TRUE(building(chest)->object().get<HighLight>()) << "the hidden roof is in the way";
    confirmRemoval();
    EXPECT_TRUE(game.shows("s_removebuildfail_1"));
    game.tap("btn_cancel");

    useMenu(chest, "btn_open");
    fetch(Stone);
    beginRemoval();
    aimAt(place + Up * 0.3f);
    confirmRemoval();
    EXPECT_FALSE(building(chest));
    EXPECT_TRUE(building(roof));
    EXPECT_EQ(data.getItemCount(Plank), 2);
    EXPECT_EQ(data.getItemCount(Nails), 2);
    EXPECT_FALSE(isShown("btn_opbtn0"));
}

TEST_F(Home, ATentIsPitchedFilledMovedAndPacked) {
    game.give(Tent);
    unpack(Tent);
    game.wait(1);
    EXPECT_TRUE(UIManager::isLockPlayer);
    EXPECT_FALSE(isShown("btn_bag"));
    game.screenshot("tent_put");
    const int tent = putDownAt(Site);
    EXPECT_EQ(data.getItemCount(Tent), 0);
    const auto openMenu = [&] {
        game.walkTo(building(tent)->object().position() - Forward * 1.7f, 0.2f);
        operate(OperationIconType::save);
    };

    openMenu();
    game.screenshot("tent_menu");
    game.tap("btn_open");
    game.waitForPanel(UIPanelType::Save);
    game.tap("btn_return");
    game.give(Stone);
    operate(OperationIconType::storage);
    store(Stone);

    const Vec3 second = Site + Right * 4.0f;
    for (auto [button, place] : {std::pair{"btn_cancel", Site}, {"btn_ok", second}}) {
        openMenu();
        game.tap("btn_move");
        runFrames(4);
        aimAt(second);
        game.tap(button);
        EXPECT_THAT(building(tent)->object().position(), liesAt(place)) << button;
    }
    game.saveAndContinue();
    game.clearCreatures();
    ASSERT_THAT(building(tent)->object().position(), liesAt(second));

    openMenu();
    game.screenshot("tent");
    game.tap("btn_putaway");
    EXPECT_TRUE(game.shows("s_putawayfail_1"));
    operate(OperationIconType::storage);
    fetch(Stone);
    openMenu();
    game.tap("btn_putaway");
    game.waitFor("the packing", [&] { return !building(tent); });
    EXPECT_EQ(data.getItemCount(Tent), 1);
    EXPECT_EQ(data.getItemCount(Stone), 1);
}

// 林岚 sends a newcomer to put the farm plot down on free ground: the wide pegged ground beyond the west gate, or
// anywhere else in the camp where it touches nothing. Put down over the seat by the fire, it is refused with the
// reason, and the crosshair has said no before the tap, as it says yes over free ground.
TEST_F(Home, AFarmPlotGoesOnFreeGroundAnywhereInTheCampAndARefusalSaysWhy) {
    constexpr int PlotFavour = 202;
    constexpr Vec3 Seat{1.85f, 0.5f, 1}, FreeGround{10.6f, 0.5f, 1.4f};
    EXPECT_THAT(GameConfig::getTaskInfo(PlotFavour)->desc, testing::HasSubstr("不碰着东西"));
    game.teleport(Seat - Forward * 2.5f);
    game.wait(1);
    choose(Plot);
    const auto crosshair = [] { return Target("PanelPut/img_center").get().get<Image>()->picture(); };
    aimAt(Seat);
    runFrames(2);
    EXPECT_EQ(crosshair(), SpritePool::GetSprite("images/ui_build_contdown.png")) << "the crosshair says no first";
    game.tap("btn_ok");
    game.screenshot("plot_on_the_seat");
    ASSERT_TRUE(game.isOpen(UIPanelType::Put));
    EXPECT_TRUE(game.shows("s_put_fail"));
    EXPECT_THAT(GameConfig::getStr("s_put_fail"), testing::HasSubstr("碰着"));
    aimAt(FreeGround);
    runFrames(2);
    EXPECT_EQ(crosshair(), SpritePool::GetSprite("images/ui_build_down.png")) << "and yes over free ground";
    EXPECT_GT(putDownAt(FreeGround), 0) << "free ground east of the fire";
    game.teleport(Site - Forward * 3.0f);
    game.wait(1);
    EXPECT_GT(build(Plot, Site), 0) << "the pegged ground";
}

// Once the plot that 林岚 asked for stands, the task line and the task list no longer ask for it: they send him back
// to her to say so.
TEST_F(Home, AFavourDoneSendsHimBackToWhoAskedIt) {
    constexpr int PlotFavour = 202, TellLinLan = 212;
    data.setTask(PlotFavour, 0);  // as her talk sets it
    game.wait(0.5f);
    ASSERT_EQ(textOf("btn_task"), GameConfig::getTaskInfo(PlotFavour)->title);

    EXPECT_GT(build(Plot, Site), 0);
    game.wait(0.5f);
    game.screenshot("favour_done");
    EXPECT_THAT(textOf("btn_task"), testing::HasSubstr("林岚")) << "the line after the plot is built";
    const std::vector<std::string> titles = game.taskTitles();
    EXPECT_THAT(titles, testing::Not(testing::Contains(GameConfig::getTaskInfo(PlotFavour)->title)));
    ASSERT_TRUE(GameConfig::getTaskInfo(TellLinLan));
    EXPECT_THAT(titles, testing::Contains(GameConfig::getTaskInfo(TellLinLan)->title));
}

TEST_F(Home, EveryBuiltStationWorks) {
    const struct {
        Recipe recipe;
        UIPanelType panel;
        const char* list;
        const char* sign;  // of 使用: a hammer for what makes things, a hand for what is tended, a fire for a save
    } stations[] = {{Workbench, UIPanelType::Make, "Makeitemlistview", "images/opicon_7.png"},
                    {CookingFire, UIPanelType::Make, "Makeitemlistview", "images/opicon_7.png"},
                    {Rack, UIPanelType::Dryrack, "dryingListView", "images/opicon_1.png"},
                    {Barrel, UIPanelType::Fermentation, "fermentationListView", "images/opicon_1.png"},
                    {Bed, UIPanelType::Save, nullptr, "images/opicon_9.png"}};
    constexpr int Corn = 1104;
    game.give(Meat);
    game.give(Corn);
    Vec3 place = Site - Right * 6.0f;
    for (auto [recipe, panel, list, sign] : stations) {
        SCOPED_TRACE(recipe);
        game.teleport(place - Forward * 2.5f);
        game.use(build(recipe, place));
        EXPECT_EQ(Target("btn_open/icon").get().get<Image>()->picture().get(),
                  ResourcesManager::LoadRes<Texture>(sign).get())
            << sign;
        if (recipe == CookingFire) game.screenshot("cooking_fire_menu");
        game.tap("btn_open");
        runFrames(3);
        ASSERT_TRUE(game.isOpen(panel));
        if (recipe == Rack || recipe == Barrel) {
            game.tapSlot("bagitemlistview", recipe == Rack ? int{Meat} : Corn);
            game.tap("btn_putitem");
        }
        EXPECT_TRUE(!list || Target(list).get().childCount() > 0);
        game.tap("btn_return");
        place += Right * 3.0f;
    }
    game.teleport(Site - Forward * 2.0f);
    game.wait(3);
    game.screenshot("stations");
}

// A built thing's menu offers 使用 only where it does something: what has no use of its own, such as a kennel, is only
// moved, and its menu says no more.
TEST_F(Home, ABuiltThingsMenuOffersUseOnlyWhereItDoesSomething) {
    const struct {
        Recipe recipe;
        bool offersUse;
    } cases[] = {{Kennel, false}, {Compost, false}, {Torch, false}, {Chest, true}};
    Vec3 place = Site - Right * 6.0f;
    for (const auto [recipe, offersUse] : cases) {
        SCOPED_TRACE(recipe);
        game.teleport(place - Forward * 2.5f);
        game.use(build(recipe, place));
        ASSERT_TRUE(game.isOpen(UIPanelType::Tent));
        EXPECT_TRUE(isShown("btn_move"));
        EXPECT_EQ(isShown("btn_open"), offersUse);
        if (recipe == Kennel) game.screenshot("kennel_menu");
        game.tap("PanelClickClose");
        place += Right * 3.0f;
    }
}

TEST_F(Home, APieceDraggedOntoThePlayerDoesNotTrapHim) {
    const Vec3 feet = game.position();
    build(Chest, feet);
    game.wait(0.5f);
    game.screenshot("on_player");
    game.steer(Right, 1.5f);
    EXPECT_GT(game.position().x, feet.x + 2);
    EXPECT_NEAR(game.position().y, feet.y, 0.1f);
}

// The piece's reach already held him while he placed it, so no crossing is reported when it becomes a chest.
TEST_F(Home, APiecePutDownWhereThePlayerStandsIsInReachAtOnce) {
    const int chest = build(Chest, game.position());
    game.wait(0.5f);
    const Ref<OperationIconControl> first = OperationIconControl::FirstIcon();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, chest);
    EXPECT_TRUE(isShown("btn_opbtn0"));
    operate(OperationIconType::storage);
    game.tap("btn_open");
    runFrames(3);
    EXPECT_TRUE(game.isOpen(UIPanelType::Storage));
}

}  // namespace
}  // namespace test::home

namespace test::home {
namespace {

// A newcomer stood at the corner of the plot he had laid and had no button. Whatever usable thing he builds, he has
// its button wherever he comes to rest against it by the stick, at its corners and ends as before the middles of its
// sides, coming straight at it or along a line beside its middle.
class BuiltThing : public HomeTest, public testing::WithParamInterface<Recipe> {};

TEST_P(BuiltThing, AnswersAPlayerWhoComesToRestAgainstItFromEveryWay) {
    constexpr float Start = 3.5f, Walk = 3, Touching = 0.1f;
    const int id = build(GetParam(), Site);
    const Ref<BuildingController> built = building(id);
    ASSERT_TRUE(built);
    const Vec3 middle = built->object().position();
    Vec3 body(0);
    for (const Ref<BoxCollider> box : built->object().getAll<BoxCollider>()) {
        if (!box->isTrigger()) body = box->size();
    }
    const float radius = game.player().mController->radius();
    const auto isPart = [&](const Object& part) {
        for (const Object* one = &part; one; one = one->parent().get())
            if (one == &built->object()) return true;
        return false;
    };
    const auto inReach = [&] {
        return std::ranges::any_of(OperationIconControl::enterList,
                                   [&](const auto& point) { return point && isPart(point->object()); });
    };
    std::vector<std::string> missed;
    int rested = 0;
    for (float angle = 0; angle < 360; angle += 22.5f) {
        const Vec3 way = turnAbout(Up, angle) * Forward, aside = glm::cross(Up, way);
        for (const float beside : {-0.8f, 0.f, 0.8f}) {
            const Vec3 spot = middle + way * Start + aside * beside;
            game.player().setPosAndRotate(spot, toEuler(lookRotation(-way)));
            game.wait(0.3f);
            if (glm::length(flat(game.position() - spot)) > 0.3f) continue;
            // What is as low as a plot's frame he steps onto, and has its button as he comes over its edge.
            bool overWithout = false;
            game.steer(-way, Walk, [&] {
                const Vec3 at = glm::inverse(built->object().rotation()) * flat(game.position() - middle);
                const bool over = std::abs(at.x) < body.x / 2 + radius && std::abs(at.z) < body.z / 2 + radius;
                if (over) ++rested;
                overWithout = overWithout || (over && !inReach());
            });
            const Vec3 at = glm::inverse(built->object().rotation()) * flat(game.position() - middle);
            const auto hit = Physics::cast(Volume::sphere(game.position() + Up * 0.4f, radius), -way, Touching,
                                           ~Layers::mask({"player", "ground"}), Triggers::Ignore);
            const bool against = hit && isPart(hit->object());
            if (against) ++rested;
            if ((!against || inReach()) && !overWithout) continue;
            missed.push_back(format("from {0}°, {1} m aside: {2} at {3:0.00}, {4:0.00}", angle, beside,
                                    overWithout ? "over its edge" : "at rest", at.x, at.z));
        }
    }
    EXPECT_GT(rested, 0);
    EXPECT_TRUE(missed.empty()) << fmt::format("{}", fmt::join(missed, "\n"));
}

INSTANTIATE_TEST_SUITE_P(EachUsable, BuiltThing,
                         testing::Values(Chest, Workbench, CookingFire, Rack, Barrel, WaterButt, Plot, Compost, Kennel,
                                         Bed),
                         [](const auto& test) { return fmt::format("Recipe{}", static_cast<int>(test.param)); });

}  // namespace
}  // namespace test::home
