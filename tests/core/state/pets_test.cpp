/*
 * Follows one dog through carrying, eating, tasks and loss. The fixture adds it as pet 1 and holds
 * its record by shared pointer, so the tests can change it directly. The log hears of removal,
 * death, bag changes and ended tasks, and take() compares them in the order sent.
 */
#include "core/state/rules_test.h"

namespace test::small {
namespace {

class Pets : public RulesTest {
protected:
    Pets() {
        data.addPet(Dog, 0);
        dog = data.getPetData(1);
    }
    void finishSearch() {
        ASSERT_EQ(data.petTaskStart(dog->id, PetTaskEnum::search_0, {}), 1);
        // A search lasts until more than 2880 minutes have passed: at exactly 2880 it still runs,
        // one minute later it ends.
        player.gameTime += 2880;
        data.updatePets();
        ASSERT_EQ(dog->task, PetTaskEnum::search_0);
        ++player.gameTime;
        data.updatePets();
    }

    std::shared_ptr<PetData> dog;
    EventLog log{M::EventPetDel, M::EventPetDeath, M::EventPetItemData, M::EventPetTaskEnd};
};

TEST_F(Pets, CarryWithinTheirCapacity) {
    int wood = give(Wood, 10)->id;
    dog->maxWeight = 9000;
    EXPECT_EQ(data.petPushItem(404, wood, 1), -1);
    EXPECT_EQ(data.petPushItem(dog->id, wood, 10), -2);
    dog->maxWeight = 20000;
    // Eleven wood weigh 11000 and would now fit, so -3 is about the stack holding only 10.
    EXPECT_EQ(data.petPushItem(dog->id, wood, 11), -3);
    EXPECT_EQ(data.petPushItem(dog->id, wood, 4), 1);
    EXPECT_EQ(data.petPushItem(dog->id, wood, 6), 1);
    EXPECT_TRUE(data.petTakeItem(dog->id, 3, 4));
    // The split-off 4 get a serial of their own, 3, while the last 6 move under the old one.
    EXPECT_EQ(log.take(), (Events{{10045, 1, 3, 4}, {10045, 1, wood, 6}, {10045, 1, 3}}));
    EXPECT_EQ(dog->getItemWeight(), 6000);
    EXPECT_EQ(data.getItemCount(Wood), 4);
}

TEST_F(Pets, EatWhatHealsFromTheirBag) {
    data.petPushItem(dog->id, give(Stone)->id, 1);
    data.petPushItem(dog->id, give(Meat, 2)->id, 2);
    data.petOnHurt(dog->id, 70);
    // Hurt to 30, the dog gains 60 from the first meat and is capped at 100 by the second. The 0
    // means nothing was eaten; the stone stays.
    for (int hp : {90, 100, 0}) EXPECT_EQ(data.petAutoEat(dog->id), hp);
    EXPECT_EQ(dog->mItems.size(), 1u);
}

TEST_F(Pets, DoOneTaskAtATime) {
    EXPECT_EQ(data.petTaskStart(dog->id, PetTaskEnum::stay, {1, 2, 3}), 1);
    EXPECT_EQ(data.petTaskStart(dog->id, PetTaskEnum::search_1, {}), -2);
    player.gameTime += 9000;
    data.updatePets();
    data.petTaskCancel(dog->id);
    data.petOnDeath(dog->id);
    EXPECT_EQ(data.petTaskStart(dog->id, PetTaskEnum::stay, {}), -1);
    EXPECT_EQ(log.take(), (Events{{10111, 1, 1}, {10044, 1}}));
}

TEST_F(Pets, ReturnWithLootWhenTheirFoodCoversTheDamageAndAreLostWithout) {
    GameConfig::petsTask0_Damage = 1000000;
    // Placed in the bag directly, since 50000 meat would not pass the weight check of
    // petPushItem().
    ItemPtr food = dog->mItems.emplace_back(std::make_shared<ItemData>(data.getNewItemSn(), Meat, 50000));
    finishSearch();
    EXPECT_EQ(log.take(), (Events{{10111, 1, 2, 1}}));
    EXPECT_EQ(dog->hp, 100);
    EXPECT_LT(food->count, 50000);
    EXPECT_EQ(*dog->mItems.back(), ItemData(3, Wood, 30));

    // One meat cannot cover the damage: it is used up, the pet is removed and the task ends with
    // -1.
    food->count = 1;
    finishSearch();
    EXPECT_EQ(log.take(), (Events{{10045, 1, food->id}, {10025, 1}, {10111, 1, 2, -1}}));
    EXPECT_FALSE(data.havePet(Dog));
}

}  // namespace
}  // namespace test::small
