#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/config/game_config.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "support/app/door_walk.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_helper.h"
#include "world/creatures/monster.h"
#include "world/creatures/pet_control.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

constexpr int Dog = 301, Wolf = 104, Walker = 105;
constexpr int RoastMeat = 1108, Plank = 10002;
constexpr int Camp = 1, Woods = 3;
constexpr Vec3 Meadow{-33, 0.5f, 4};

struct Pet : testing::Test {
    void SetUp() override {
        game.clearCreatures();
        game.teleport(Meadow);
        data.addPet(Dog, 0);
        game.wait(0.2f);
    }

    static PetControl& dog() { return *PetControl::pets.at(0); }
    PetData& record() const { return *data.playerData.pets.begin()->second; }
    float gap() const { return glm::distance(dog().object().position(), game.position()); }

    static bool standsInSomething() {
        Volume body = dog().mController->volume();
        body.center += Up * 0.05f;
        return Physics::overlapsAny(body, ~Layers::mask({"ground", "pets", "player", "UI"}), Triggers::Ignore);
    }

    void visit() {
        game.walkTo(dog().object());
        game.useNearest();
        game.waitForPanel(UIPanelType::Pet);
    }

    /// Waits until it has stood idle for a while.
    void comeToRest(const PetControl& pet) {
        float still = 0;
        game.waitFor(
            "the pet to come to rest",
            [&] {
                still = pet.state == EnumMonState::EMS_IDLE ? still + Time::delta() : 0;
                return still > 1.5f;
            },
            20);
    }

    /// Opens the door of the map row `id` by its button, from before it.
    Ref<DoorControl> openDoor(int id) {
        const Ref<DoorControl> door = standBefore(game, id);
        game.walkTo(id);
        game.readGuide();
        game.use(id);
        game.wait(1.5f);
        return door;
    }

    /// An open door, the middle of its opening, the way in through it and the way across it.
    struct Doorway {
        Ref<DoorControl> door;
        Vec3 middle, in, across;
    };

    /// Opens the door by its button, standing before it.
    Doorway openDoorway(int id) {
        const Ref<DoorControl> door = openDoor(id);
        EXPECT_TRUE(door->isOpened());
        const Object& frame = door->object();
        return {door, frame.position(), normalized(flat(frame.forward())), normalized(flat(frame.right()))};
    }

    /// Leaves the panel open.
    void load(int item) {
        game.give(item);
        visit();
        game.tapSlot("bagitemlistview", item);
        game.tap("btn_putitem");
    }

    Playtest game = Playtest::newGame({.map = Camp});
    GameData& data = GameData::inst();
};

TEST_F(Pet, FollowsCatchesUpAndCarriesItsLoadThroughAGate) {
    load(Plank);
    game.screenshot("pet_panel");
    game.tap("btn_return");
    EXPECT_EQ(data.getItemCount(Plank), 0);

    game.steer(Forward, 3);
    game.screenshot("pet_following");
    game.wait(2);
    EXPECT_LT(gap(), 3);
    game.teleport({-10, 0.5f, 52});
    game.waitFor(
        "the dog to catch up", [&] { return gap() < 4; }, 5);

    game.passGate(Woods);
    ASSERT_EQ(PetControl::pets.size(), 1u);
    EXPECT_LT(gap(), 4);
    game.screenshot("pet_woods");
    visit();
    game.tapSlot("finditemlistview", Plank);
    game.tap("btn_takeitem");
    EXPECT_EQ(data.getItemCount(Plank), 1);
}

// Left far behind, it is brought to heel a few steps behind him, and never into what stands there: here the camp's
// fire, at his back.
TEST_F(Pet, ThatCatchesUpStandsInNothingSolid) {
    constexpr Vec3 BesideTheFire{0.6f, 0.5f, -0.2f};
    constexpr int Times = 10;
    int inside = 0;
    for (int time = 0; time < Times; ++time) {
        game.teleport(Meadow);
        game.waitFor(
            "the dog to catch up in the meadow", [&] { return gap() < 4; }, 8);
        game.player().setPosAndRotate(BesideTheFire, {0, 180, 0});
        game.waitFor(
            "the dog to catch up at the fire", [&] { return gap() < 4; }, 8);
        if (standsInSomething()) ++inside;
    }
    EXPECT_EQ(inside, 0) << "of " << Times;
}

// Saved north of the camp's fire, with the fire at his back as a loaded game places him, the dog comes up beside him
// and never in the fire: it is placed once what stands round him has loaded, not before.
TEST_F(Pet, ThatALoadedGamePlacesStandsInNothingSolid) {
    constexpr Vec3 NorthOfTheFire{0.6f, 0.5f, 3.1f};
    constexpr int Times = 6;
    int inside = 0;
    for (int time = 0; time < Times; ++time) {
        game.player().setPosAndRotate(NorthOfTheFire, {0, 0, 0});
        game.wait(0.3f);
        game.saveAndContinue();
        ASSERT_EQ(PetControl::pets.size(), 1u);
        ASSERT_LT(gap(), 4);
        if (standsInSomething()) ++inside;
    }
    EXPECT_EQ(inside, 0) << "of " << Times;
}

// Walking up to a pet from its head or its tail, the player stops at its nose or its rump, not with the animal half
// inside his figure: a dog or a goat is longer than it is wide.
TEST_F(Pet, StopsThePlayerAtItsNoseAndItsRump) {
    constexpr int Goat = 302;
    constexpr float Leeway = 0.05f;
    data.addPet(Goat, 0);
    game.wait(0.2f);
    const float own = game.player().object().get<CharacterController>()->radius();
    // How near the middle of his body comes to what is drawn of the animal, seen from above.
    const auto gapTo = [&](const Object& body) {
        Bounds drawn;
        for (const Ref<MeshRenderer> part : body.getAllInChildren<MeshRenderer>()) drawn.include(part->bounds());
        const Vec3 at = game.position();
        const Vec3 outside = glm::max(glm::max(drawn.min - at, at - drawn.max), Vec3(0));
        return glm::length(Vec2(outside.x, outside.z));
    };
    for (const Ref<PetControl> pet : PetControl::pets) {
        for (const float end : {1.0f, -1.0f}) {
            Object& body = pet->object();
            game.teleport(body.position() + Forward * (end * 2.2f));
            body.setRotation({});
            game.wait(0.2f);
            float nearest = 99;
            game.steer(-Forward * end, 1.5f, [&] { nearest = std::min(nearest, gapTo(body)); });
            EXPECT_GE(nearest + Leeway, own) << "pet " << pet->mInfo->id << " from its " << (end > 0 ? "head" : "rump")
                                             << ": he came to " << nearest << " m of its body";
        }
    }
}

// A pet that stands still in his way, as one that has come to heel at his back does when he turns round, never holds
// him: walked straight into, in the open or along the stockade with no room beside it, it is walked past.
TEST_F(Pet, StandingInTheWayIsWalkedPast) {
    constexpr Vec3 AlongTheStockade{24.55f, 0.5f, -6};
    const struct {
        Vec3 from;
        float ahead;
    } cases[] = {{Meadow, 0.7f}, {Meadow, 1}, {Meadow, 1.5f}, {AlongTheStockade, 0.8f}};
    for (const auto& [from, ahead] : cases) {
        SCOPED_TRACE(testing::Message() << from.x << ", " << from.z << " and " << ahead << " m ahead");
        game.teleport(from);
        game.wait(0.2f);
        const Vec3 start = game.position();
        dog().object().setPosition(start + Forward * ahead);
        game.wait(0.1f);
        game.steer(Forward, 2);
        EXPECT_GT(game.position().z - start.z, ahead + 1) << "metres walked toward and past the pet";
    }
}

// As a newcomer met his goat north of the camp: pressed against the stockade's north stretch, he walked along it and
// into it at a slant, toward where he hoped it opened, and the goat beside him held him still. Pressed against the
// fence with the goat at his side, he walks past it along the fence, whether straight along it or leaning into it.
TEST_F(Pet, ThatHoldsHimAgainstTheStockadeIsWalkedPast) {
    constexpr int Goat = 302;
    data.addPet(Goat, 0);
    game.wait(0.2f);
    PetControl& goat = *PetControl::pets.back();
    dog().stay(true);
    for (const float x : {-6.0f, -2.0f}) {
        for (const float lean : {0.0f, 0.4f, 1.0f}) {
            for (const float ahead : {0.8f, 1.1f}) {
                game.teleport({x, 0.5f, 21.5f});
                dog().object().setPosition(game.position() - Forward * 5.0f);
                game.steer(Forward, 1.5f);
                const Vec3 start = game.position();
                goat.object().setPosition(start + Right * ahead);
                goat.object().setRotation(lookRotation(Forward));
                game.wait(0.1f);
                game.steer(normalized(Right + Forward * lean), 2);
                EXPECT_GT(game.position().x - start.x, ahead + 1)
                    << "from " << x << " leaning " << lean << " with the goat " << ahead << " m on: he went "
                    << game.position().x - start.x << " m along the stockade at " << start.z;
            }
        }
    }
}

// As a newcomer met his goat at the outpost: he opened the radio room's door and stepped aside, the goat came up into
// the open doorway and stood there, and pushing for the door held him against the wall beside it. A pet standing in a
// doorway, where the jambs leave it no room to step aside, is walked past as in the open: it goes on in ahead of him,
// whether he comes straight at the door or from beside it along the wall.
TEST_F(Pet, StandingInADoorwayIsWalkedThrough) {
    constexpr int Goat = 302, RadioRoom = 5005;
    data.addPet(Goat, 0);
    const auto [door, middle, in, across] = openDoorway(RadioRoom);
    const struct {
        Vec3 from, way;
    } walks[] = {{middle - in * 2.5f, in},
                 {middle - in * 0.6f + across * 1.3f, normalized(in - across)},
                 {middle - in * 0.6f - across * 1.3f, normalized(in + across)},
                 {middle - in * 0.5f + across * 1.2f, normalized(in * 0.4f - across)}};
    for (const auto& [from, way] : walks) {
        for (const Ref<PetControl> pet : PetControl::pets) {
            for (const float depth : {-0.3f, 0.0f, 0.3f}) {
                for (const float turn : {0.0f, 90.0f}) {
                    game.teleport(from);
                    game.wait(0.3f);
                    for (const Ref<PetControl> other : PetControl::pets) {
                        other->object().setPosition(middle - in * 5.0f);
                    }
                    pet->object().setPosition(middle + in * depth);
                    pet->object().setRotation(lookRotation(turnAbout(Up, turn) * in));
                    pet->stay(true);
                    game.wait(0.1f);
                    game.steer(way, 3);
                    pet->stay(false);
                    const Vec3 start = door->object().toLocal(from);
                    EXPECT_GT(glm::dot(game.position() - middle, in), 1)
                        << "from " << start.x << ", " << start.z << " with pet " << pet->mInfo->id << " " << depth
                        << " m in and turned " << turn << ": he stopped " << glm::dot(game.position() - middle, in)
                        << " m in";
                }
            }
        }
    }
}

// As a newcomer met his goat in the outpost's radio room: he stood with his back to its far wall, the goat left
// behind outside caught up, and it was put beyond the wall at his back, where from the game's camera it stood on top
// of the wall. A pet brought to heel comes up where it could have walked to him, with nothing solid between them.
TEST_F(Pet, ThatCatchesUpInARoomComesUpInsideIt) {
    constexpr int RadioRoom = 5005;
    constexpr int Times = 10;
    const Ref<DoorControl> door = standBefore(game, RadioRoom);
    const Object& frame = door->object();
    const Vec3 doorway = frame.position(), in = normalized(flat(frame.forward()));
    const LayerMask solid = ~Layers::mask({"ground", "pets", "player", "UI"});
    const Vec3 knee = Up * 0.4f;
    const std::vector<Hit> ahead =
        Physics::castAll(Volume::sphere(doorway + in * 0.5f + knee, 0.05f), in, 12, solid, Triggers::Ignore);
    const auto farWall = std::ranges::find(ahead, "back", [](const Hit& hit) { return hit.object().name(); });
    ASSERT_NE(farWall, ahead.end()) << "the room has a far wall";
    // Beside the medicine chest, as he stood, clear of the radio's table.
    const Vec3 across = normalized(flat(frame.right()));
    const Vec3 backToTheWall = Vec3(farWall->point.x, game.position().y, farWall->point.z) - in * 0.9f - across * 2.0f;
    int beyond = 0;
    for (int time = 0; time < Times; ++time) {
        game.player().setPosAndRotate(backToTheWall, {});
        game.player().object().setRotation(lookRotation(-in));
        dog().object().setPosition(doorway - in * 12.0f);
        game.waitFor(
            "the dog to catch up", [&] { return gap() < 4; }, 8);
        const Vec3 at = dog().object().position();
        if (Physics::linecast(game.position() + knee, Vec3(at.x, game.position().y, at.z) + knee, solid,
                              Triggers::Ignore))
            ++beyond;
    }
    game.screenshot("pet_in_the_radio_room");
    EXPECT_EQ(beyond, 0) << "of " << Times << " times it came up with something solid between them";
}

// As a newcomer met his goat at the radio room: he opened the door and stepped past it along the wall, and the goat
// that came up behind him stopped in the open doorway, where it stood until he walked into it. A pet that follows him
// to a door and catches up as he waits there, beside it, just inside or just outside, comes to rest clear of its
// opening: nothing of its body stands where the shut door would be.
TEST_F(Pet, ComesToRestClearOfAnOpenDoorway) {
    constexpr int Goat = 302, RadioRoom = 5005, OutpostGate = 5001, LodgeDoor = 1030;
    data.addPet(Goat, 0);
    const auto standsIn = [](const PetControl& pet, const Volume& space) {
        return std::ranges::any_of(pet.object().getAllInChildren<Collider>(), [&](Ref<Collider> part) {
            return !part->isTrigger() && overlap(part->volume(), space);
        });
    };
    for (const int id : {RadioRoom, OutpostGate, LodgeDoor}) {
        const auto [door, middle, in, across] = openDoorway(id);
        const Volume shut = door->object().find("barrier")->get<BoxCollider>()->volume();
        const float half = shut.half.x;
        // Where he walks from, and where he waits.
        const struct {
            const char* where;
            Vec3 from, waits;
        } cases[] = {
            {"beside it outside", middle - in * 1.8f - across * (half + 2.5f),
             middle - in * 0.7f + across * (half + 0.8f)},
            {"just inside", middle - in * 4.0f, middle + in * 1.3f},
            {"just outside", middle + in * 2.2f, middle - in * 1.3f},
        };
        for (const auto& [where, from, waits] : cases) {
            for (const Ref<PetControl> pet : PetControl::pets) {
                for (const Ref<PetControl> other : PetControl::pets) {
                    other->stay(other != pet);
                    other->object().setPosition(middle - in * 14.0f);
                }
                game.teleport(from);
                game.player().object().setRotation(lookRotation(normalized(flat(waits - from))));
                pet->object().setPosition(from - normalized(flat(waits - from)) * 1.5f);
                comeToRest(*pet);
                game.walkTo(waits, 0.2f);
                comeToRest(*pet);
                const Vec3 rests = pet->object().position();
                // Nor does it stay behind the wall beside the opening, with the door between them.
                EXPECT_FALSE(standsIn(*pet, shut) || door->parts(rests, game.position()))
                    << "door " << id << ", he waits " << where << ": pet " << pet->mInfo->id << " rests "
                    << glm::dot(flat(rests - middle), in) << " m in and " << glm::dot(flat(rests - middle), across)
                    << " m across";
            }
        }
        for (const Ref<PetControl> pet : PetControl::pets) pet->stay(false);
        if (id == RadioRoom) game.screenshot("pet_beside_the_radio_room");
    }
}

// Out of the radio room past its open leaf the goat came, or was held at the leaf's end with the wall between them,
// as the draws fell: wherever it stood when he set off, and in every draw, it comes out after him.
TEST_F(Pet, ComesOutPastAnOpenLeafInEveryDraw) {
    constexpr int Goat = 302, RadioRoom = 5005;
    data.addPet(Goat, 0);
    const auto [door, middle, in, across] = openDoorway(RadioRoom);
    const auto found = std::ranges::find(PetControl::pets, Goat, [](Ref<PetControl> pet) { return pet->mInfo->id; });
    ASSERT_NE(found, PetControl::pets.end());
    PetControl& goat = **found;
    dog().stay(true);
    dog().object().setPosition(middle - in * 14.0f);
    // Where the goat stands in the room, in and across from the middle of the doorway, in line with the open leaf
    // beyond its end among them, and the draws.
    const struct {
        float in, across;
    } starts[] = {{2.4f, -0.85f}, {2.2f, -0.9f}, {2.7f, -0.8f}, {3.0f, -0.4f}, {2.5f, 0.3f}};
    std::vector<std::string> held;
    int times = 0;
    for (const auto& start : starts) {
        for (const std::uint64_t draw : {1, 2, 3, 4}) {
            Random::seed(draw);
            ++times;
            game.teleport(middle + in * 1.6f);
            game.player().object().setRotation(lookRotation(-in));
            goat.object().setPosition(middle + in * start.in + across * start.across);
            goat.stay(true);
            game.wait(0.2f);
            goat.stay(false);
            game.walkTo(middle - in * 1.3f, 0.2f);
            comeToRest(goat);
            const Vec3 rests = goat.object().position();
            if (door->parts(rests, game.position()))
                held.push_back(std::to_string(start.in) + " in, " + std::to_string(start.across) + " across, draw " +
                               std::to_string(draw) + ": rests " + std::to_string(glm::dot(flat(rests - middle), in)) +
                               " m in, " + std::to_string(glm::dot(flat(rests - middle), across)) + " m across");
        }
    }
    dog().stay(false);
    EXPECT_TRUE(held.empty()) << held.size() << " of " << times
                              << " times held inside: " << testing::PrintToString(held);
}

TEST_F(Pet, WaitsBeforeAShutDoorThatKeepsItFromHimUntilHeMovesOn) {
    constexpr int Goat = 302, RadioRoom = 5005;
    data.addPet(Goat, 0);
    const Ref<DoorControl> door = standBefore(game, RadioRoom);
    ASSERT_FALSE(door->isOpened());
    const Object& frame = door->object();
    const Vec3 middle = frame.position(), in = normalized(flat(frame.forward()));
    const Vec3 across = normalized(flat(frame.right()));
    for (const Ref<PetControl> pet : PetControl::pets) {
        for (const Ref<PetControl> other : PetControl::pets) {
            other->stay(other != pet);
            other->object().setPosition(middle - in * 14.0f);
        }
        game.walkTo(middle - in * 2.5f, 0.2f);
        pet->object().setPosition(middle + in * 2.5f);
        comeToRest(*pet);
        const Vec3 rests = pet->object().position();
        game.wait(4);
        EXPECT_EQ(pet->state, EnumMonState::EMS_IDLE) << "pet " << pet->mInfo->id;
        EXPECT_LT(glm::distance(pet->object().position(), rests), 0.2f) << "pet " << pet->mInfo->id;
        game.walkTo(middle - in * 2.5f + across * 2.0f, 0.2f);
        game.waitFor(
            "the pet to set off after him again", [&] { return pet->state == EnumMonState::EMS_FOLLOW; }, 3);
    }
    for (const Ref<PetControl> pet : PetControl::pets) pet->stay(false);
}

TEST_F(Pet, FightsAWalkerAndEatsWhenHurt) {
    load(RoastMeat);
    game.tap("toggle_1");
    game.tap("btn_return");
    const Object& body = dog().object();
    const Ref<MonsterBase> walker = Monster::create(Walker, body.position() + body.forward() * 4.0f, {});
    game.waitFor("the first bite", [&] { return walker->hp < walker->maxHp(); });
    game.screenshot("pet_fight");
    game.waitFor(
        "the walker's death", [&] { return walker->isDead(); }, 25);

    while (dog().hp > dog().maxHp() / 2) dog().damage(10, {});
    const int wounded = dog().hp;
    game.waitFor(
        "the meal", [&] { return record().mItems.empty(); }, 2);
    EXPECT_GT(dog().hp, wounded);
    EXPECT_EQ(record().hp, dog().hp);
    game.teleport(Meadow + Forward * 9.0f);
    game.waitFor("the dog to come", [&] { return gap() < 3; });
}

// A newcomer's goat fell to 2 of 150 and he found no way to heal it: tapping his herbal paste in its panel offered only
// to put it in the goat's load. That is the way, and the panel of a hurt pet says so while its load holds nothing that
// heals it.
TEST_F(Pet, ThatIsHurtSaysItEatsWhatItCarries) {
    constexpr int HerbalPaste = 1303, Healing = 8;
    visit();
    EXPECT_FALSE(isShown("txt_feedhint")) << "unhurt";
    game.tap("btn_return");

    while (dog().hp > 10) dog().damage(10, {});
    game.wait(0.5f);
    const int wounded = record().hp;
    visit();
    EXPECT_TRUE(isShown("txt_feedhint"));
    EXPECT_EQ(textOf("txt_feedhint"), tr("s_pet_feed_now"));
    game.screenshot("pet_hurt");
    game.give(HerbalPaste);
    game.tapSlot("bagitemlistview", HerbalPaste);
    game.tap("btn_putitem");
    game.waitFor(
        "the meal", [&] { return record().mItems.empty(); }, 3);
    EXPECT_EQ(record().hp, wounded + Healing);
    game.wait(1.2f);
    EXPECT_EQ(textOf("text_hp"), format("{0}/{1}", wounded + Healing, record().maxhp()));
    EXPECT_TRUE(isShown("txt_feedhint")) << "still hurt, with nothing left to eat";
}

// A newcomer put a bandage "in the goat's load", as its panel said, and saw it healed at once with its load empty: at
// 83 of 150 it was already as hurt as a pet that eats. The panel says which of the two it is, from the pet's own
// figures, and the pet's meal is told as it comes.
TEST_F(Pet, ThatIsGivenHealingIsToldWhenItWillEatIt) {
    constexpr int Bandage = 1302, Healing = 20;
    const struct {
        float share;
        bool eatsAtOnce;
    } cases[] = {{0.55f, true}, {0.85f, false}};
    for (auto [share, eatsAtOnce] : cases) {
        SCOPED_TRACE(share);
        record().mItems.clear();
        dog().hp = record().hp = static_cast<int>(share * static_cast<float>(dog().maxHp()));
        const int wounded = record().hp;
        const int eatsAt = static_cast<int>(GameConfig::PetLowHP * static_cast<float>(dog().maxHp()));
        data.delItem(Bandage, data.getItemCount(Bandage), false);
        visit();
        ASSERT_TRUE(isShown("txt_feedhint"));
        EXPECT_EQ(textOf("txt_feedhint"), eatsAtOnce ? tr("s_pet_feed_now") : tr("s_pet_feed_later", eatsAt));
        game.give(Bandage);
        game.tapSlot("bagitemlistview", Bandage);
        game.tap("btn_putitem");
        game.wait(2.5f);
        game.screenshot(eatsAtOnce ? "pet_eats_at_once" : "pet_carries_it");
        EXPECT_EQ(record().mItems.empty(), eatsAtOnce);
        EXPECT_EQ(record().hp, eatsAtOnce ? wounded + Healing : wounded);
        const std::string meal = tr("s_pet_ate", dog().m_rolename, GameConfig::getItemInfo(Bandage)->name, Healing);
        EXPECT_EQ(game.shows(meal), eatsAtOnce);
        game.tap("btn_return");
        game.wait(4);
    }
}

TEST_F(Pet, StaysAcrossAMapChangeAndALoadUntilItIsCalled) {
    visit();
    game.tap("btn_stay");
    const Vec3 post = dog().object().position();
    game.steer(Forward, 3);
    EXPECT_LT(glm::distance(dog().object().position(), post), 0.1f);

    game.travelTo(Woods);
    EXPECT_TRUE(PetControl::pets.empty());
    game.saveAndContinue();
    game.travelTo(Camp);
    game.teleport(Meadow + Forward * 5.0f);
    game.wait(2);
    ASSERT_EQ(PetControl::pets.size(), 1u);
    EXPECT_LT(glm::distance(dog().object().position(), post), 0.1f);

    visit();
    EXPECT_FALSE(isShown("btn_mission"));
    game.tap("btn_back");
    game.teleport({40, 0.5f, 5});
    game.waitFor(
        "the dog to catch up", [&] { return gap() < 4; }, 5);
    EXPECT_EQ(PetControl::pets.size(), 1u);
}

TEST_F(Pet, GoesOnAMissionAndReturnsWithLoot) {
    visit();
    game.tap("btn_mission");
    game.screenshot("pet_missions");
    game.tap("btn_0");
    EXPECT_TRUE(PetControl::pets.empty());
    EXPECT_FALSE(isShown("btn_opbtn0"));

    game.skipMinutes(GameConfig::petsTask0_Time);
    EXPECT_TRUE(PetControl::pets.empty());
    for (int minute = 0; minute < MinutesPerHour && PetControl::pets.empty(); ++minute) game.skipMinutes(1);
    EXPECT_TRUE(game.shows("s_pettask_ok"));
    ASSERT_FALSE(record().mItems.empty());
    const int find = record().mItems.front()->def;
    visit();
    game.screenshot("pet_loot");
    game.tapSlot("finditemlistview", find);
    EXPECT_TRUE(canTap("btn_takeitem"));
}

// A pet that falls in a fight is gone from the player's side with its paw button: the player is told so, and told
// that what it carried can still be taken from it.
TEST_F(Pet, ThatFallsToAWolfIsSaidToHaveFallen) {
    load(Plank);
    game.tap("btn_return");
    dog().hp = 1;
    // Beyond the dog, so that it is the dog that the wolf meets first.
    const Vec3 beyond = glm::normalize(flat(dog().object().position() - game.position()));
    Monster::create(Wolf, dog().object().position() + beyond * 3.0f, {});
    game.waitFor(
        "the dog's death", [&] { return dog().isDead(); }, 30);
    game.clearCreatures();
    const std::string word = format(GameConfig::getString("s_petdeath_load"), dog().mInfo->name);
    // Newcomers who looked a screenshot at a time, 12 to 18 s apart in a fight, never read the word: it was up for 4 s.
    float since = 0;
    for (float look : {0.5f, 8.0f, 18.0f}) {
        game.wait(look - std::exchange(since, look));
        EXPECT_TRUE(game.shows(word)) << look << " s after the fall";
    }
    game.screenshot("pet_fallen");
}

TEST_F(Pet, ADeadOneIsLooted) {
    load(Plank);
    dog().kill();
    EXPECT_FALSE(game.isOpen(UIPanelType::Pet));
    game.wait(1.5f);
    game.screenshot("pet_dead");
    game.useNearest();
    game.waitForPanel(UIPanelType::Pick);
    game.tap("btn_pickall");
    EXPECT_EQ(data.getItemCount(Plank), 1);
    game.waitFor(
        "the body to go", [] { return PetControl::pets.empty(); }, GameConfig::BodyShowTime);
    EXPECT_FALSE(isShown("btn_opbtn0"));
}

// One that carried nothing leaves nothing to search: its body had kept a button that ran the search's bar again and
// again, each time for 「什么也没找到」.
TEST_F(Pet, ADeadOneThatCarriedNothingOffersNoSearch) {
    dog().kill();
    game.wait(1.5f);
    game.walkTo(dog().object());
    game.screenshot("pet_dead_empty");
    EXPECT_TRUE(game.shows(format(GameConfig::getString("s_petdeath"), dog().mInfo->name)));
    EXPECT_FALSE(isShown("btn_opbtn0"));
}

}  // namespace
}  // namespace test
