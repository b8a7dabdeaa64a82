#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "engine/runtime/scenes.h"
#include "fight_test.h"
#include "support/app/screenshots.h"
#include "ui/framework/ui_manager.h"
#include "world/map/door_control.h"
#include "world/player/bullet.h"

namespace test::fight {
namespace {

using Weapons = FightTest;

/// How bright the ground round his feet is drawn: the mean of the three colours over a square of the screen, as
/// wide as about four metres of ground.
float brightnessRoundHim(const Playtest& game) {
    const Texture picture = takeScreenshot();
    const Vec3 feet = Camera::main()->worldToScreenPoint(game.position());
    const Vec3 aside = Camera::main()->worldToScreenPoint(game.position() + Vec3(2, 0, 0));
    const int half = std::max(8, roundToInt(std::abs(aside.x - feet.x)));
    const int cx = roundToInt(feet.x), cy = picture.height() - 1 - roundToInt(feet.y);
    double sum = 0;
    int counted = 0;
    for (int y = std::max(0, cy - half); y < std::min(picture.height(), cy + half); ++y) {
        for (int x = std::max(0, cx - half); x < std::min(picture.width(), cx + half); ++x) {
            const Texture::Pixel pixel = picture.pixels()[y * picture.width() + x];
            sum += pixel.r + pixel.g + pixel.b;
            ++counted;
        }
    }
    return counted ? static_cast<float>(sum / (3.0 * counted)) : 0;
}

/// Waits for the grenade he throws and gives where it bursts.
Vec3 whereTheThrowBursts(Playtest& game) {
    game.waitFor("the throw", [] { return bool(Scenes::findComponent<BulletBase>()); });
    const Ref<BulletBase> grenade = Scenes::findComponent<BulletBase>();
    Vec3 burst;
    game.waitFor("the burst", [&] {
        if (grenade) burst = grenade->object().position();
        return !grenade;
    });
    return burst;
}

TEST_F(Weapons, ATorchTakenInHandLightsTheGroundRoundHimAtNight) {
    constexpr float PlainlyBrighter = 1.3f;
    goToOpenGround();
    equip(Axe);
    game.skipToHour(23);
    game.give(Torch);
    game.wait(1);
    game.screenshot("torch_night_without");
    const float dark = brightnessRoundHim(game);

    game.tap("btn_bag");
    game.waitForPanel(UIPanelType::Actor);
    game.tapSlot("grid_items", Torch);
    game.tap("PanelItemTips/btn_useitem");
    game.tap(UIManager::inst().findOpen(UIPanelType::Actor)->child("btn_return"));
    waitForState(EPS_IDLE);
    game.wait(1);
    ASSERT_TRUE(data.getEquipmentItem(Torch));
    EXPECT_TRUE(data.getItemDataByDef(Axe)) << "the axe goes back into the bag";
    game.screenshot("torch_night_with");
    const float lit = brightnessRoundHim(game);
    EXPECT_GT(lit, dark * PlainlyBrighter) << "without the torch " << dark << ", with it " << lit;
}

TEST_F(Weapons, ASwingHitsOnceAndNotThroughAClosedDoor) {
    constexpr int CabinDoor = 3002;
    game.travelTo(Woods);
    game.clearCreatures();
    game.teleportTo(CabinDoor);
    const Ref<Object> doorway = OperationIconControl::FirstIcon()->object();
    const Ref<DoorControl> door = doorway->get<DoorControl>();
    game.player().setPosAndRotate(doorway->position() - doorway->forward(), doorway->eulerAngles());
    equip(Spear);
    const Ref<MonsterBase> deer = meet(Deer, 1.9f);
    deer->moveSpeed = 0;

    attackOnce();
    EXPECT_EQ(deer->hp, deer->maxHp());

    game.useNearest();
    game.wait(1.5f);
    ASSERT_TRUE(door->isOpened());
    attackOnce();
    EXPECT_EQ(deer->hp, deer->maxHp() - data.power());
}

TEST_F(Weapons, ABoarFightsBackIsKilledAndItsMeatReachesTheBag) {
    goToOpenGround();
    equip(Axe);
    const Ref<MonsterBase> boar = meet(Boar, 1.5f);
    {
        const Finger thumb("attackjoy");
        game.waitFor("the blow", [&] { return boar->hp < boar->maxHp(); });
        runFrames(5);
        game.screenshot("fight_swing");
    }
    nextWound();
    slay(boar);

    loot(boar, "fight_corpse");
    EXPECT_GE(data.getItemCount(Meat), 3);
    game.wait(0.5f);
    EXPECT_THAT(OperationIconControl::enterList, testing::IsEmpty()) << "there is nothing more to search";
}

TEST_F(Weapons, ATreeIsFelledForItsWood) {
    goToOpenGround();
    equip(Axe);
    const Ref<MonsterBase> tree = meet(Birch, 1.5f);
    slay(tree);
    loot(tree, "fight_tree");
    EXPECT_GE(data.getItemCount(Wood), 5);
}

TEST_F(Weapons, AGunEmptiesReloadsAndKills) {
    goToOpenGround();
    game.give(Cartridge, 30);
    equip(Pistol);
    const int magazine = data.weaponInHand()->np0;
    {
        const Finger thumb("attackjoy");
        game.waitFor("the last shot", [&] { return data.weaponInHand()->np0 == 0; });
    }
    game.waitForPanel(UIPanelType::LoadAmmo);
    game.wait(0.5f);
    game.screenshot("fight_reload");
    game.waitFor("the reload", [&] { return !game.player().ammoLoading(); });
    EXPECT_EQ(textOf("ammonumber"), format("{0}/{1}", magazine, 30 - magazine));

    const int experience = data.playerData.exp;
    const Ref<MonsterBase> walker = meet(Walker, 7);
    game.player().setPosAndRotate(game.position(), {0, 120, 0});
    {
        const Finger thumb("attackjoy");
        game.waitFor("a shot", [&] { return data.weaponInHand()->np0 < magazine; });
        runFrames(2);
        game.screenshot("fight_shot");
        game.waitFor("the kill", [&] { return walker->isDead(); });
    }
    EXPECT_GT(data.playerData.exp, experience);
}

TEST_F(Weapons, AGrenadeBurstsAtItsMarker) {
    goToOpenGround(14);
    game.give(Grenade);
    const Ref<MonsterBase> beside = meet(Deer, 3), under = meet(Deer, 10);
    beside->object().setPosition(beside->object().position() + Right * 1.5f);
    beside->moveSpeed = under->moveSpeed = 0;

    Vec3 marker;
    {
        Finger thumb("joy_grenade");
        // The camera looks north-east, so north is up and to the left.
        thumb.moveBy({-50, 50});
        marker = game.player().object().find("o/throwtarget")->position();
        game.screenshot("fight_grenade_aim");
    }
    EXPECT_LT(distanceOnGround(marker, under->object().position()), 2);
    const Vec3 burst = whereTheThrowBursts(game);
    runFrames(10);
    game.screenshot("fight_grenade_burst");

    EXPECT_LT(distanceOnGround(burst, marker), 0.7f);
    EXPECT_TRUE(under->isDead());
    EXPECT_EQ(beside->hp, beside->maxHp());
    EXPECT_EQ(data.getItemCount(Grenade), 0);
}

// A newcomer tapped the grenade button with two infected coming at him from down the screen: it flew up the screen,
// the way the camera looks, and burst far from them. A tap, with no drag to aim, throws it the way he faces.
TEST_F(Weapons, AGrenadeTappedFliesTheWayHeFaces) {
    goToOpenGround(14);
    game.give(Grenade);
    const Ref<MonsterBase> ahead = meet(Deer, 10);
    ahead->moveSpeed = 0;
    game.tap("joy_grenade");
    const Vec3 burst = whereTheThrowBursts(game);
    EXPECT_LT(distanceOnGround(burst, ahead->object().position()), 2)
        << "burst " << distanceOnGround(burst, game.position()) << " m from him, "
        << distanceOnGround(burst, ahead->object().position()) << " m from the deer he faced";
    EXPECT_TRUE(ahead->isDead());
}

TEST_F(Weapons, AFishIsCaughtInTheRiver) {
    constexpr int RiverBank = 1041, Casts = 20;
    game.clearCreatures();
    equip(Rod);
    game.give(Bait, Casts);
    game.teleportTo(RiverBank);
    int casts = 0;
    for (; casts < Casts && data.getItemCount(Fish) == 0; ++casts) {
        game.use(RiverBank);
        game.waitForPanel(UIPanelType::Fishing);
        game.waitFor(
            "a bite or none", [&] { return !game.shows("s_fishing_wait"); }, 12);
        if (game.shows("s_fishing_bite")) {
            game.screenshot("fight_fishing");
            game.tap("btn_exit");
        }
        game.waitFor("the end of the cast", [&] { return !game.isOpen(UIPanelType::Fishing); });
        runFrames(2);
    }
    EXPECT_EQ(data.getItemCount(Fish), 1);
    EXPECT_EQ(data.getItemCount(Bait), Casts - casts);
}

// Held still, the attack stick swings again and again, also at the slower frames of a software-drawn window.
TEST_F(Weapons, AHeldAttackStickSwingsAgainAndAgain) {
    constexpr float Held = 4, SlowFrame = 0.05f;
    constexpr int FewestSwings = 3;
    goToOpenGround();
    for (const Item weapon : {Item{0}, Stick, Axe, Spear}) {
        if (weapon) equip(weapon);
        const int before = RoleBase::damageNumMax;
        {
            const Finger thumb("attackjoy");
            for (float held = 0; held < Held; held += SlowFrame) engine::runFrame(SlowFrame);
        }
        waitForState(EPS_IDLE);
        EXPECT_GE(RoleBase::damageNumMax - before, FewestSwings) << "with " << weapon;
    }
}

// Each swing of a held attack is a new attack: it turns to what is in reach by then, such as the creature that came up
// behind him and bites, and not on into the air where the first swing went.
TEST_F(Weapons, AHeldAttackTurnsToTheCreatureBitingHimFromBehind) {
    constexpr int Bites = 3;
    goToOpenGround();
    equip(Machete);
    const int health = data.playerData.hp;
    const Vec3 ahead = game.player().object().forward();
    const Ref<MonsterBase> walker = Monster::create(Walker, game.position() - ahead * 1.2f, lookRotation(ahead));
    const int bite = GameConfig::getMonsterInfo(Walker)->attack;
    runFrames(3);
    {
        const Finger thumb("attackjoy");
        game.waitFor(
            "a blow at the walker, or his bites",
            [&] { return walker->hp < walker->maxHp() || data.playerData.hp <= health - Bites * bite; }, 20);
    }
    EXPECT_LT(walker->hp, walker->maxHp()) << "he lost " << health - data.playerData.hp << " health, swinging on";
}

// A creature in reach is what a held attack goes for, and not the rock that stands nearer in front of him: a chicken
// that has come up beside him, or a walker that bites him from behind. Scenery is struck only when no creature is in
// reach.
TEST_F(Weapons, AHeldAttackGoesForACreatureInReachRatherThanTheRockInFront) {
    constexpr Kind Chicken = Kind{111}, Rock = Kind{502};
    const struct {
        Kind kind;
        float right, ahead;
    } cases[] = {{Chicken, 0.7f, 0}, {Walker, 0, -1.2f}};
    goToOpenGround();
    equip(Axe);
    for (auto [kind, right, ahead] : cases) {
        const Ref<MonsterBase> rock = meet(Rock, 1);
        const Object& player = game.player().object();
        const Ref<MonsterBase> creature = Monster::create(
            kind, game.position() + player.right() * right + player.forward() * ahead, lookRotation(player.forward()));
        runFrames(3);
        {
            const Finger thumb("attackjoy");
            game.wait(1.5f);
        }
        waitForState(EPS_IDLE);
        EXPECT_LT(creature->hp, creature->maxHp()) << kind << ": the rock is at " << rock->hp << " of " << rock->maxHp()
                                                   << ", the creature " << distanceTo(creature) << " m away";
        rock->doDestroy();
        creature->doDestroy();
        runFrames(2);
    }
}

// In the town, with his back to the shop's front wall, he holds the attack at an infected that comes up the street at
// him, while another paces the shop behind the wall, a step away. His blows would only meet the wall, so that one is
// no target: he never turns to the wall to swing at it while the other bites him from behind, and its mark never hangs
// over him, where it passed for the creature and he for gone.
TEST(HeldAttackByAWall, LeavesTheInfectedBehindItAndFightsTheOneInTheStreet) {
    constexpr Vec3 AtTheShopFront{15.5f, 0.6f, 6.7f}, InTheShop{15.5f, 0.55f, 8.4f}, UpTheStreet{14.5f, 0.55f, 3.5f};
    Playtest game = Playtest::newGame({.map = Town});
    GameData& data = GameData::inst();
    data.lockAllItem(false);
    game.clearCreatures();
    game.teleport(AtTheShopFront);
    game.player().setPosAndRotate(game.position(), {0, 180, 0});
    data.setEquipmentItem(game.give(Axe)->id);
    game.wait(1);
    const Ref<MonsterBase> inside = Monster::create(Walker, InTheShop, {});
    const Ref<MonsterBase> street = Monster::create(Walker, UpTheStreet, lookRotation(Forward));
    runFrames(3);
    float atTheWall = 0, fought = 0;
    {
        const Finger thumb("attackjoy");
        for (; fought < 20 && !street->isDead() && !data.isDead(); fought += 0.05f) {
            engine::runFrame(0.05f);
            if (game.player().getTarget().get() == inside.get()) atTheWall += 0.05f;
        }
    }
    game.screenshot("held_attack_by_a_wall");
    EXPECT_EQ(atTheWall, 0) << "seconds with the one in the shop for his target, of " << fought;
    EXPECT_TRUE(street->isDead()) << "he is at " << data.playerData.hp << " health";
    EXPECT_EQ(inside->hp, inside->maxHp());
}

// In the woods he stands at the lodge's corner, by the wood pile's end, and holds the attack as an infected comes out
// of the gap between the pile and the wall. A step away, the corner stands between them: his blows would meet it, and
// so would its own. It must come round the corner and fight, not stand at his side, where neither hurts the other.
TEST(HeldAttackByAWall, TheInfectedAtTheHousesCornerComesRoundIt) {
    constexpr Vec3 AtTheLodgesCorner{-15.1f, 0.6f, -11.2f}, InTheGap{-15.93f, 0.51f, -10.2f};
    Playtest game = Playtest::newGame({.map = 3});
    GameData& data = GameData::inst();
    data.lockAllItem(false);
    game.clearCreatures();
    game.teleport(AtTheLodgesCorner);
    game.player().setPosAndRotate(game.position(), {});
    data.setEquipmentItem(game.give(Axe)->id);
    game.wait(1);
    const Ref<MonsterBase> walker = Monster::create(Walker, InTheGap, lookRotation(-Forward));
    runFrames(3);
    float fought = 0;
    int bites = 0;
    {
        const Finger thumb("attackjoy");
        for (; fought < 12 && !walker->isDead() && !data.isDead(); fought += 0.05f) {
            const int before = data.playerData.hp;
            engine::runFrame(0.05f);
            if (data.playerData.hp < before) ++bites;
        }
    }
    game.screenshot("held_attack_at_a_corner");
    EXPECT_TRUE(walker->isDead()) << "after " << fought << " s it is at " << walker->hp << " of " << walker->maxHp()
                                  << ", " << distanceOnGround(walker->object().position(), game.position())
                                  << " m from him, and has bitten him " << bites << " times";
}

// A chicken runs from him, but slower than he runs: he closes on it, stops when it is in reach and swings.
TEST_F(Weapons, AChickenIsRunDownAndCaught) {
    constexpr Kind Chicken = Kind{111};
    constexpr float Longest = 30, Step = 0.1f;
    goToOpenGround(20);
    equip(Axe);
    const Ref<MonsterBase> chicken = meet(Chicken, 5);
    int swings = 0;
    float chased = 0;
    for (; chased < Longest && !chicken->isDead(); chased += Step) {
        if (distanceTo(chicken) < game.player().attackDistance + 0.2f) {
            const Finger thumb("attackjoy");
            game.wait(0.6f);
            ++swings;
            chased += 0.6f;
        } else {
            game.steer(flat(chicken->object().position() - game.position()), Step);
        }
    }
    EXPECT_TRUE(chicken->isDead()) << "after " << chased << " s and " << swings << " swings it is "
                                   << distanceTo(chicken) << " m away";
}

struct Tapping {
    const char* name;
    Kind kind;
    bool behind;  ///< whether it comes at his back
};

void PrintTo(const Tapping& tapping, std::ostream* out) { *out << tapping.name; }

class TappedAttack : public FightTest, public testing::WithParamInterface<Tapping> {};

// A newcomer who fights by taps alone, at a slow hand's pace, steps up to the creature that bites him and taps the
// attack button, one tap a swing. The first tap shoves it off his face; it is soon back to bite, and then each tap is
// a blow, as in a held attack, not one more shove that never hurts it. So he wins, whether it came at his face or at
// his back.
TEST_P(TappedAttack, HurtsWhatBitesHim) {
    constexpr float Start = 4, Step = 0.3f, Pause = 1.5f, SlowFrame = 0.05f, Longest = 40;
    const auto [name, kind, behind] = GetParam();
    goToOpenGround();
    equip(Stick);
    const Vec3 ahead = game.player().object().forward(), side = behind ? -ahead : ahead;
    const Ref<MonsterBase> creature = Monster::create(kind, game.position() + side * Start, lookRotation(-side));
    game.waitFor(
        "its first bite", [&] { return data.playerData.hp < data.attrib.maxhp; }, 20);
    int taps = 0, shoves = 0;
    for (float fought = 0; fought < Longest && !creature->isDead() && !data.isDead(); fought += Step + Pause) {
        game.steer(flat(creature->object().position() - game.position()), Step);
        game.tap("attackjoy");
        ++taps;
        if (game.player().AnimState() == EPS_PUSH) ++shoves;
        for (float waited = 0; waited < Pause; waited += SlowFrame) engine::runFrame(SlowFrame);
    }
    game.screenshot(format("tapped_fight_{0}", name));
    EXPECT_TRUE(creature->isDead()) << "after " << taps << " taps, " << shoves << " of them shoves, it stands at "
                                    << creature->hp << " of " << creature->maxHp() << " health, and he has "
                                    << data.playerData.hp;
    EXPECT_EQ(shoves, 1) << "the first tap shoves it off his face";
}

INSTANTIATE_TEST_SUITE_P(Played, TappedAttack,
                         testing::Values(Tapping{"walker_ahead", Walker, false}, Tapping{"walker_behind", Walker, true},
                                         Tapping{"runner_ahead", Runner, false}, Tapping{"runner_behind", Runner, true},
                                         Tapping{"wolf_ahead", Wolf, false}, Tapping{"wolf_behind", Wolf, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
