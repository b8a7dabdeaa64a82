#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "fight_test.h"
#include "foundation/object_helper.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_helper.h"
#include "world/player/head_bar.h"

namespace test::fight {
namespace {

using Wildlife = FightTest;

/// The highest point that the meshes of that object and its children draw, in the world.
float topOf(const Object& part) {
    float top = -1e9f;
    for (const Ref<MeshRenderer> renderer : part.getAllInChildren<MeshRenderer>()) {
        if (!renderer->mesh()) continue;
        for (const auto& piece : renderer->mesh()->parts()) {
            for (const auto& vertex : piece.vertices)
                top = std::max(top, renderer->object().toWorld(vertex.position).y);
        }
    }
    return top;
}

/// Whether something that the object draws stands higher than `above` at that point of the ground.
bool standsOver(const Object& part, Vec3 point, float above) {
    const auto renderers = part.getAllInChildren<MeshRenderer>();
    return std::ranges::any_of(renderers, [&](const Ref<MeshRenderer>& renderer) {
        return renderer->crosses({point.x, above + 0.5f, point.z}, {point.x, above, point.z});
    });
}

// From the game's camera the top of a head is what is seen of it. Whatever walks on two legs may wear a cap or a
// helmet there, but nothing that stands up on both sides of the crown and not over it, as a beast's ears do: a
// runner was taken for a black dog.
TEST_F(Wildlife, WhatWalksOnTwoLegsHasNoEarsOnItsHead) {
    constexpr float Above = 0.03f;
    goToOpenGround();
    for (const Kind kind : {Walker, Runner, Spitter, Brute, Raider, Sentry}) {
        const Ref<MonsterBase> creature = meet(kind, 3);
        const Ref<Object> head = creature->object().findDeep("head"), hair = creature->object().findDeep("hair");
        const Ref<Object> gear = creature->object().findDeep("headgear");
        ASSERT_TRUE(head && hair && gear) << kind;
        const float crown = topOf(*hair) + Above;
        const Vec3 middle = head->position(), side = normalized(flat(head->right()));
        bool aside = false;
        for (float off = 0.04f; off <= 0.2f; off += 0.01f)
            aside =
                aside || standsOver(*gear, middle + side * off, crown) || standsOver(*gear, middle - side * off, crown);
        EXPECT_TRUE(!aside || standsOver(*gear, middle, crown)) << kind << " has ears";
        if (kind == Runner) game.screenshot("creatures_runner");
        creature->doDestroy();
        runFrames(2);
    }
}

// A guard was taken for an infected: from the game's camera its helmet hid its face, and what was left was a green
// figure. Turned to the camera, as a guard on its post often stands to him, most of its face is in sight, in a
// living person's skin; and so are its hands and forearms, where an infected's show its sick skin.
TEST_F(Wildlife, AGuardShowsTheFaceOfTheLiving) {
    constexpr float EnoughOfTheFace = 0.6f;
    goToOpenGround();
    const Ref<MonsterBase> guard = meet(Sentry, 3);
    const Vec3 toCamera = normalized(flat(Camera::main()->object().position() - guard->object().position()));
    guard->object().setRotation(lookRotation(toCamera));
    runFrames(2);
    const Ref<Object> head = guard->object().findDeep("head"), gear = guard->object().findDeep("headgear");
    ASSERT_TRUE(head && gear);
    const Ref<MeshRenderer> helmet = gear->get<MeshRenderer>();
    const Vec3 eye = Camera::main()->object().position();
    int points = 0, seen = 0;
    for (float x = -0.1f; x <= 0.101f; x += 0.05f) {
        for (float y = 0.08f; y <= 0.261f; y += 0.045f) {
            const Vec3 face = head->toWorld({x, y, 0.15f});
            ++points;
            if (!helmet->crosses(eye, face)) ++seen;
        }
    }
    game.screenshot("creatures_guard");
    EXPECT_GE(float(seen) / float(points), EnoughOfTheFace) << seen << " of " << points << " points of its face";

    // The forearm is drawn first, the hand after it.
    const Ref<Object> arm = guard->object().findDeep("forearm_l");
    ASSERT_TRUE(arm);
    const auto& corners = arm->get<MeshRenderer>()->mesh()->parts().front().vertices;
    const Texture::Pixel forearm = corners.front().color, living = corners.back().color;
    EXPECT_TRUE(forearm.r == living.r && forearm.g == living.g && forearm.b == living.b)
        << "its forearms are as bare as its hands";
}

// From the game's camera a runner was taken for a dog: small, pale, and bent low over its legs as it ran at him, so
// that what was seen of it from above was a long low back. It runs as a man in a hurry does, leaning a little.
TEST_F(Wildlife, ARunnerRunsUpright) {
    constexpr float MostLean = 20;  // degrees from upright
    goToOpenGround(16);
    const Ref<MonsterBase> runner = meet(Runner, 12);
    const Ref<Object> torso = runner->object().findDeep("torso");
    ASSERT_TRUE(torso);
    runner->disturb(&game.player());
    float lean = 0;
    bool pictured = false;
    for (int frame = 0; frame < 300 && distanceTo(runner) > 2; ++frame) {
        runFrames(1);
        lean = std::max(lean, glm::degrees(std::acos(std::clamp(torso->up().y, -1.0f, 1.0f))));
        if (!pictured && distanceTo(runner) < 5) game.screenshot("creatures_runner_running"), pictured = true;
    }
    EXPECT_LE(lean, MostLean);
}

TEST_F(Wildlife, ARabbitBoltsAtTheSightOfThePlayer) {
    goToOpenGround();
    const Ref<MonsterBase> rabbit = meet(Rabbit, 3);
    game.waitFor(
        "its flight", [&] { return rabbit->state == Creature::EMS_FLEE; }, 2);
    game.wait(0.5f);
    game.screenshot("fight_flight");
    game.waitFor(
        "it to feel safe", [&] { return rabbit->state != Creature::EMS_FLEE; }, 4);
    EXPECT_GT(distanceTo(rabbit), 5.9f);
}

TEST_F(Wildlife, AWolfSeesChasesAndBitesHarderAtNight) {
    goToOpenGround();
    const Ref<MonsterBase> wolf = meet(Wolf, 6);
    game.waitFor(
        "the chase", [&] { return wolf->state == Creature::EMS_FOLLOW; }, 2);
    game.wait(0.7f);
    game.screenshot("fight_chase");
    const int byDay = nextWound();
    EXPECT_EQ(byDay, wolf->mInfo->attack);
    game.screenshot("fight_bite");

    game.skipToHour(22);
    EXPECT_EQ(nextWound(), roundToInt(1.3f * static_cast<float>(byDay)));
    game.screenshot("fight_bite_night");
}

TEST_F(Wildlife, AWalkerIsOutrunButNotAWolfOrARunner) {
    goToOpenGround(20);
    const Vec3 start = game.position();
    for (Kind kind : {Walker, Wolf, Runner}) {
        game.player().setPosAndRotate(start + Forward * 4.0f, {0, 180, 0});
        const Ref<MonsterBase> hunter = meet(kind, 4);
        game.waitFor(
            "the chase", [&] { return hunter->state == Creature::EMS_FOLLOW; }, 2);
        game.steer(Forward, 5);
        EXPECT_EQ(distanceTo(hunter) > 4, kind == Walker) << kind;
        hunter->doDestroy();
    }
}

TEST_F(Wildlife, SpitPoisonsForFiveSeconds) {
    goToOpenGround();
    const Ref<MonsterBase> spitter = meet(Spitter, 4);
    const int dose = spitter->getPower(), health = data.playerData.hp;
    game.waitFor("its attack", [&] { return spitter->state == Creature::EMS_ATTACK; });
    game.wait(1.5f);
    game.screenshot("fight_spit");
    game.waitFor("the poison", [&] { return game.player().m_poisonCount > 0; });
    spitter->doDestroy();

    for (int tick = 0; tick < 5; ++tick) EXPECT_EQ(nextWound(1.1f), dose / 5) << tick;
    game.wait(2);
    EXPECT_GE(data.playerData.hp, health - dose);
}

TEST_F(Wildlife, ARaidersShotAndABrutesRockHitFromAfar) {
    goToOpenGround();
    for (Kind kind : {Raider, Brute}) {
        const Ref<MonsterBase> shooter = meet(kind, 5);
        EXPECT_EQ(nextWound(5), shooter->getPower()) << kind;
        EXPECT_GT(distanceTo(shooter), 3) << kind;
        game.screenshot(format("fight_shooter{0}", static_cast<int>(kind)));
        shooter->doDestroy();
    }
}

TEST_F(Wildlife, ASentryKillsAWalkerAndGoesBackToHisPost) {
    goToOpenGround();
    // The walker sees the player and comes at him past the sentry. One placed beyond its sight wanders wherever
    // chance takes it, and may draw the sentry past the reach of his post before he strikes.
    const Ref<MonsterBase> sentry = meet(Sentry, 2), walker = meet(Walker, 6);
    const Vec3 post = sentry->object().position();
    game.waitFor("his first blow", [&] { return walker->hp < walker->maxHp(); });
    game.screenshot("fight_sentry");
    EXPECT_GT(distanceOnGround(sentry->object().position(), post), 1.2f);
    game.waitFor("the kill", [&] { return walker->isDead(); });
    game.waitFor("his return", [&] {
        return sentry->state == Creature::EMS_IDLE && distanceOnGround(sentry->object().position(), post) < 1.2f;
    });
    EXPECT_GT(glm::dot(sentry->object().forward(), -Forward), 0.99f);
}

TEST_F(Wildlife, AHerbIsPickedAndIsGone) {
    goToOpenGround();
    const Ref<MonsterBase> herb = meet(Herb, 3);
    loot(herb, "fight_herb");
    EXPECT_GE(data.getItemCount(HerbLeaves), 1);
    EXPECT_TRUE(herb->isDead());
}

TEST_F(Wildlife, AHunterPressedIntoThePlayerBitesAtItsRowsPace) {
    constexpr int Blows = 4;
    constexpr float Step = 0.05f;
    MonInfo& row = GameConfig::m_monsterInfo.at(Walker);
    // The shipped pace, and a slower one: the row sets it, not the clip.
    for (const float pace : {row.attackSpeed, 3.5f}) {
        row.attackSpeed = pace;
        goToOpenGround();
        data.playerData.hp = data.attrib.maxhp;
        const Ref<MonsterBase> walker = meet(Walker, 0.3f);
        std::vector<double> wounds;
        for (int health = data.playerData.hp; std::ssize(wounds) < Blows;) {
            const double since = wounds.empty() ? 0 : Time::preciseNow() - wounds.back();
            if (since > 2 * pace + 2) FAIL() << "no blow at pace " << pace;
            game.steer(flat(walker->object().position() - game.position()), Step);
            if (data.playerData.hp == health) continue;
            EXPECT_EQ(health - data.playerData.hp, walker->getPower()) << pace;
            health = data.playerData.hp;
            wounds.push_back(Time::preciseNow());
        }
        game.screenshot(format("fight_pressed_{0}", pace));
        for (int blow = 1; blow < Blows; ++blow) {
            EXPECT_NEAR(wounds[blow] - wounds[blow - 1], pace, 0.1f) << pace << " blow " << blow;
        }
        walker->doDestroy();
    }
}

// The map covers the screen and stands the game still: a creature that wounds him when he opens it wounds him no more
// until he closes it, and then does again, whether it bites, throws or shoots.
TEST_F(Wildlife, WoundsNoMoreWhileThePlayerReadsTheMap) {
    const struct {
        Kind kind;
        float distance;
    } cases[] = {{Walker, 0.8f}, {Runner, 0.8f}, {Wolf, 0.8f}, {Brute, 6}, {Raider, 8}};
    for (const auto [kind, distance] : cases) {
        goToOpenGround();
        data.playerData.hp = data.attrib.maxhp;
        const Ref<MonsterBase> creature = meet(kind, distance);
        nextWound();
        game.tap("btn_minimap");
        game.waitForPanel(UIPanelType::Map);
        const int health = data.playerData.hp;
        game.wait(10);
        EXPECT_EQ(data.playerData.hp, health) << kind;
        game.tap("PanelMap/btn_return");
        nextWound();
        creature->doDestroy();
    }
}

// Whatever works on him over time stands still with the game while a panel pauses it, and goes on once it closes:
// poison already in him, hunger, thirst and the clock that drives his conditions. The bag pauses it also after a
// map read from it has closed over it.
TEST_F(Wildlife, PoisonHungerAndTheClockWaitWhileAPanelPausesTheGame) {
    constexpr int TownMap = 1403;
    const auto mapFromTheBag = [&] {
        game.give(TownMap);
        game.tap("btn_bag");
        game.tapSlot("grid_items", TownMap);
        game.tap("PanelItemTips/btn_map");
        game.waitForPanel(UIPanelType::Map);
        game.tap("PanelMap/btn_return");
    };
    const struct {
        const char* button;
        std::function<void()> open;
        const char* close;
    } panels[] = {{"btn_minimap", {}, "PanelMap/btn_return"},
                  {"btn_bag", {}, "PanelActor/btn_return"},
                  {"btn_setup", {}, "PanelPause/btn_return"},
                  {"btn_bag, then its map", mapFromTheBag, "PanelActor/btn_return"}};
    for (const auto& [button, open, close] : panels) {
        goToOpenGround();
        data.playerData.hp = data.attrib.maxhp;
        const Ref<MonsterBase> spitter = meet(Spitter, 4);
        const int tick = spitter->getPower() / 5;
        game.waitFor("the poison", [&] { return game.player().m_poisonCount > 0; });
        spitter->doDestroy();
        EXPECT_EQ(nextWound(1.1f), tick) << button;

        if (open) {
            open();
        } else {
            game.tap(button);
        }
        game.wait(0.5f);
        const int health = data.playerData.hp, ticksDue = game.player().m_poisonCount;
        const int hunger = data.playerData.hunger, thirst = data.playerData.thirsty, minute = data.getGameTime();
        game.wait(10);
        EXPECT_EQ(data.playerData.hp, health) << button;
        EXPECT_EQ(game.player().m_poisonCount, ticksDue) << button;
        EXPECT_EQ(data.playerData.hunger, hunger) << button;
        EXPECT_EQ(data.playerData.thirsty, thirst) << button;
        EXPECT_EQ(data.getGameTime(), minute) << button;
        game.tap(close);

        for (int due = ticksDue; due > 0; --due) EXPECT_EQ(nextWound(1.1f), tick) << button << " " << due;
        EXPECT_GT(data.getGameTime(), minute) << button;
    }
}

// A clip may report its blow more than once, as one with a hit mark for each arm would. However often it does, a hunter
// pressed into the player wounds him once per blow, at its row's pace.
TEST_F(Wildlife, AHunterLandsEachBlowOnceHoweverOftenItsClipReportsIt) {
    goToOpenGround();
    const Ref<MonsterBase> walker = meet(Walker, 0.3f);
    const auto reportHit = [&] { walker->object().sendMessage("onAnimHit", "attack"); };
    const auto pressIn = [&](float seconds) {
        if (seconds > 0) game.steer(flat(walker->object().position() - game.position()), seconds);
    };
    const int blow = walker->getPower();
    const int full = data.playerData.hp;
    game.waitFor("the first blow", [&] { return data.playerData.hp < full; });
    const double first = Time::preciseNow();
    EXPECT_EQ(full - data.playerData.hp, blow);

    // Within the same blow: at once, while its clip plays, and after it has ended.
    for (const float wait : {0.0f, 0.2f, 0.8f}) {
        pressIn(wait);
        const int before = data.playerData.hp;
        reportHit();
        runFrames(2);
        EXPECT_EQ(data.playerData.hp, before) << "a report " << Time::preciseNow() - first << " s after the blow";
    }
    game.screenshot("fight_reported_twice");

    const int before = data.playerData.hp;
    game.waitFor("the next blow", [&] { return data.playerData.hp < before; });
    EXPECT_EQ(before - data.playerData.hp, blow);
    EXPECT_NEAR(Time::preciseNow() - first, walker->mInfo->attackSpeed, 0.1f);
}

// Bare hands shove a hunter that stands close in front, which costs it nothing. One that has its back to something
// solid cannot give way, and takes the blow instead; on open ground it is still shoved.
TEST_F(Wildlife, AHunterPressedAgainstAFenceIsStruckNotShoved) {
    const struct {
        Vec3 player, wolf;  // in the lane north of the town's gardens, the wolf's back to their fence or to nothing
        bool struck;
    } cases[] = {{{24.15f, 0.5f, 49.17f}, {24.37f, 0.51f, 48.57f}, true},
                 {{27.5f, 0.5f, 48.9f}, {27.6f, 0.51f, 48.5f}, true},
                 {{30, 0.5f, 51.7f}, {30, 0.51f, 51.1f}, false}};
    game.travelTo(Town);
    for (const auto& [player, wolfAt, struck] : cases) {
        game.clearCreatures();
        game.player().setPosAndRotate(player, {});
        game.wait(0.5f);
        const Ref<MonsterBase> wolf = Monster::create(Wolf, wolfAt, lookRotation(flat(player - wolfAt)));
        runFrames(3);
        game.steer(flat(wolf->object().position() - game.position()), 0.05f);
        const int health = wolf->hp;
        const float before = distanceTo(wolf);
        attackOnce();
        game.screenshot(format("fight_pressed_fence_{0}", roundToInt(wolfAt.x)));
        EXPECT_EQ(wolf->hp < health, struck) << wolfAt.x << "," << wolfAt.z;
        if (!struck) {
            EXPECT_GT(distanceTo(wolf), before + 0.3f) << wolfAt.x << "," << wolfAt.z;
        }
        wolf->doDestroy();
    }
}

// As a newcomer met it in the training: the walker that he killed by the paddock's rails fell on its back across them.
// A figure killed with its back to a fence falls where its upper body lies clear of the rails, and the body's place,
// where it is searched, stays on its own side. Its legs lie where it stood.
TEST_F(Wildlife, AWalkerKilledWithItsBackToAFenceLiesClearOfTheRails) {
    constexpr int Farm = 2;
    const LayerMask rails = Layers::mask({"wall"});
    const struct {
        Vec3 walker, away;  // by the paddock's fence, and the way from its rails to the walker
    } cases[] = {{{9.45f, 0.5f, 4.5f}, -Right},
                 {{10.55f, 0.5f, 9.5f}, Right},
                 {{20, 0.5f, 11.45f}, -Forward},
                 {{15, 0.5f, 12.55f}, Forward}};
    game.travelTo(Farm);
    equip(Stick);
    for (const auto& [at, away] : cases) {
        game.clearCreatures();
        game.player().setPosAndRotate(at + away * 1.1f, {});
        game.player().object().setRotation(lookRotation(-away));
        game.wait(0.5f);
        const Ref<MonsterBase> walker = Monster::create(Walker, at, lookRotation(away));
        walker->hp = 1;
        runFrames(3);
        slay(walker, 5);
        game.wait(1.5f);
        const Ref<Object> torso = ObjectHelper::FindEx(walker->object(), "torso");
        ASSERT_TRUE(torso);
        int across = 0;
        for (const Ref<MeshRenderer> part : torso->getAllInChildren<MeshRenderer>()) {
            const Bounds drawn = part->bounds();
            const Volume box = Volume::box((drawn.min + drawn.max) / 2.0f, (drawn.max - drawn.min) / 2.0f);
            if (Physics::overlapsAny(box, rails, Triggers::Ignore)) ++across;
        }
        EXPECT_EQ(across, 0) << "parts of the upper body drawn in the rails by " << at.x << ", " << at.z;
        const Vec3 place = walker->object().position();
        EXPECT_FALSE(Physics::linecast(at + Up * 0.5f - away * 0.1f, place + Up * 0.5f, rails, Triggers::Ignore))
            << "the body's place went through the rails by " << at.x << ", " << at.z;
        if (&at == &cases[0].walker) game.screenshot("fight_body_by_the_paddock");
    }
}

// Gravely hurt in a fight, the player is told so on every wound; the foe's name and health over its head must stay
// in sight then, wherever it stands about him on the screen.
TEST_F(Wildlife, TheGraveWoundWarningLeavesTheFoesBarInSight) {
    equip(Machete);
    const std::string warning = tr("S_1005");
    const Vec3 up = normalized(flat(Camera::main()->object().forward()));
    const Vec3 right = glm::cross(Up, up);
    const struct {
        const char* side;
        Vec3 way;
    } cases[] = {{"above", up},  {"above_right", up + right}, {"right", right}, {"below_right", right - up},
                 {"below", -up}, {"below_left", -up - right}, {"left", -right}, {"above_left", up - right}};
    for (const auto& [side, way] : cases) {
        goToOpenGround();
        data.playerData.hp = data.attrib.maxhp / 5 - 1;
        const Ref<MonsterBase> walker =
            Monster::create(Walker, game.position() + normalized(way) * 1.1f, lookRotation(-normalized(way)));
        runFrames(3);
        game.steer(flat(walker->object().position() - game.position()), 0.05f);
        attackOnce();
        nextWound();
        runFrames(2);
        game.screenshot(format("fight_grave_wound_{0}", side));
        ASSERT_TRUE(walker->headBar()) << side;
        const Area bar = walker->headBar()->object().get<Rect>()->screenArea();
        Area message;
        for (Object* line : PanelMessage::inst->object().childrenView()) {
            const Ref<Text> words = line->isActiveSelf() ? line->getInChildren<Text>() : Ref<Text>{};
            if (words && words->text() == warning) message = Rect::of(*line).screenArea();
        }
        EXPECT_FALSE(message.isEmpty()) << "no warning, " << side;
        EXPECT_TRUE(message.within(bar).isEmpty())
            << "the warning " << message.min.x << "," << message.min.y << " to " << message.max.x << ","
            << message.max.y << " covers the bar " << bar.min.x << "," << bar.min.y << " to " << bar.max.x << ","
            << bar.max.y << ", foe " << side;
        data.playerData.hp = data.attrib.maxhp;
        walker->doDestroy();
    }
}

}  // namespace
}  // namespace test::fight
