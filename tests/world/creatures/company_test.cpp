/*
 * Lets a pet and some villagers act for a while around the player and checks where they end up and
 * what state they are in. The pet works from a record that it shares with the player's data and
 * the fixture, so a test can change its orders or food while it lives and read its wounds back.
 * Villagers are created from a small npc table whose speed column decides whether they stroll,
 * stand and turn, or do neither.
 */
#include "creature_test.h"
#include "world/creatures/npc_control.h"
#include "world/creatures/pet_control.h"

namespace test {
namespace {

class Pets : public CreatureTest {
protected:
    static constexpr int Bandage = 1302;

    void SetUp() override {
        CreatureTest::SetUp();
        data.addPet(Dog, 0);
        record = data.playerData.pets.begin()->second;
        // With `ai` at 0 the pet does not go looking for a fight, and 90 hit points give the tests
        // a known start.
        record->ai = 0;
        record->hp = 90;
        pet = PetControl::create(*record, {0, 0, 2}, {});
        runFrames(3);
    }

    std::shared_ptr<PetData> record;
    Ref<PetControl> pet;
};

TEST_F(Pets, FollowsCatchesUpAndStays) {
    player->object().setPosition({0, 0, -4});
    runSeconds(3);
    EXPECT_NEAR(fromPlayer(pet), 2, 0.1f);
    player->object().setPosition({60, 0, 0});
    runSeconds(4.2f);
    EXPECT_LT(fromPlayer(pet), 3);

    pet->stay(true);
    player->object().setPosition({});
    runSeconds(6);
    // The pet was within 3 of x 60 when told to stay, so it should still be about 57 or more from
    // the player, who is now at the origin.
    EXPECT_GT(fromPlayer(pet), 55);
}

TEST_F(Pets, SeeksOnlyHostileCreaturesAndOnlyWhenTold) {
    const auto deer = spawn(Deer, {-1, 0, 3}, 0);
    const auto sloth = spawn(Sloth, {0, 0, 4.5f}, 0);
    runSeconds(2.2f);
    EXPECT_EQ(sloth->hp, 50);
    // Set on the shared record, this reaches the living pet. The deer stands nearer than the
    // sloth, so its untouched 500 shows that the pet chooses by hostility and not by distance.
    record->ai = 1;
    EXPECT_TRUE(runUntil([&] { return sloth->isDead(); }));
    EXPECT_EQ(deer->hp, 500);
}

TEST_F(Pets, FightsBackWhenLookedAtAndItsRecordKeepsTheWounds) {
    pet->stay(true);
    const auto wolf = spawn(Wolf, {0, 0, 7});
    ASSERT_TRUE(runUntil([&] { return wolf->isDead(); }, 15));
    // One more point of damage makes sure that there is a wound to compare, even if the wolf never
    // landed a hit.
    pet->damage(1, {});
    EXPECT_LT(pet->hp, 90);
    EXPECT_EQ(record->hp, pet->hp);
}

TEST_F(Pets, EatsWhenLowAndItsBodyCanBeLooted) {
    record->mItems = {std::make_shared<ItemData>(1, Bandage, 1), std::make_shared<ItemData>(2, Wood, 3)};
    // 90 - 19 leaves 71, at which the pet does not eat yet. The next point brings it to 70, and
    // then it uses the bandage and rises above 70 again.
    pet->damage(19, {});
    runSeconds(1.2f);
    EXPECT_EQ(pet->hp, 71);
    pet->damage(1, {});
    runSeconds(1.2f);
    EXPECT_GT(pet->hp, 70);

    EXPECT_EQ(pointOn(pet)->type, OperationIconType::pet);
    // The test lets go of its own reference, so the loot must outlast the record's removal from
    // the player's pets without help from here.
    record.reset();
    pet->kill();
    EXPECT_TRUE(data.playerData.pets.empty());
    EXPECT_EQ(pointOn(pet)->type, OperationIconType::item);
    // The bandage has been used up, so the wood is now the first item.
    EXPECT_EQ(pointOn(pet)->opdata->at(0)->def, Wood);
    runSeconds(20.1f);
    EXPECT_TRUE(PetControl::pets.empty());
}

using People = CreatureTest;

TEST_F(People, StrollNearTheirPlaceAndFaceAVisitor) {
    loadTable("npc", "id,src,speed \n 7,1,1");
    const Vec3 place{0, 0, 12};
    const auto farmer = NPCControl::create(7, place, {});
    float furthest = 0;
    // Samples two minutes of strolling (600 times 0.2 s). The furthest distance must exceed 1, to
    // prove that he walks, and stay below 3.2, to prove that he keeps near his place.
    for (int step = 0; step < 600; ++step) {
        runSeconds(0.2f);
        furthest = std::max(furthest, glm::distance(at(farmer), place));
    }
    EXPECT_THAT(furthest, testing::AllOf(testing::Gt(1), testing::Lt(3.2f)));

    // He is sent off walking first, so he has to break off to face the visitor. The visitor stands
    // to his right, which is heading 90.
    farmer->randomMove();
    player->object().setPosition(at(farmer) + Right * 1.2f);
    runSeconds(2);
    EXPECT_NEAR(farmer->object().eulerAngles().y, 90, 5);
    ASSERT_TRUE(OperationIconControl::FirstIcon());
    EXPECT_EQ(OperationIconControl::FirstIcon()->paramAt(0), 7);

    NPCControl::destroyAll();
    EXPECT_TRUE(NPCControl::npcs.empty());
    // The table has no row for 8, so nobody is created.
    EXPECT_FALSE(NPCControl::create(8, place, {}));
}

TEST_F(People, AStillOneFacesAVisitorAndAGroundedOneOnlySettles) {
    loadTable("npc", "id,src,speed \n 7,1,0 \n 8,1,-1");
    const struct {
        int id;
        float start;
        bool faces;
    } cases[] = {{7, 0, true}, {8, 1, false}};
    for (const auto& [id, start, faces] : cases) {
        const Vec3 place{0, start, 12};
        const auto person = NPCControl::create(id, place, {});
        runSeconds(20);
        EXPECT_LT(glm::length(flat(at(person) - place)), 0.05f) << id << " never walks";
        EXPECT_LT(at(person).y, 0.1f) << id << " stands on the ground";

        player->object().setPosition(at(person) + Right * 1.2f);
        runSeconds(2);
        EXPECT_NEAR(person->object().eulerAngles().y, faces ? 90 : 0, 5) << id;
        // The player leaves before the next case, so that the next person spends the first 20
        // seconds without a visitor.
        player->object().setPosition({20, 0, 0});
        NPCControl::destroyAll();
        runFrames(2);
    }
}

}  // namespace
}  // namespace test
