/*
 * Keeps the player's pets, their food and load, and the searches they are sent on. petTaskStart
 * stamps the task with the game time, and updatePets later finds the searches whose time is up and
 * ends them. The end draws damage, lets the pet eat against it, and then either loses the pet or
 * adds loot to its load. Pets are held by shared pointers in playerData.pets, keyed by id.
 */
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

struct Mission {
    int minutes, dropGroup, damage;
};

/// Nothing for a task that is no search.
std::optional<Mission> missionOf(PetTaskEnum task) {
    using C = GameConfig;
    switch (task) {
        case PetTaskEnum::search_0: return Mission{C::petsTask0_Time, C::petsTask0_DropItemID, C::petsTask0_Damage};
        case PetTaskEnum::search_1: return Mission{C::petsTask1_Time, C::petsTask1_DropItemID, C::petsTask1_Damage};
        case PetTaskEnum::search_2: return Mission{C::petsTask2_Time, C::petsTask2_DropItemID, C::petsTask2_Damage};
        case PetTaskEnum::search_3: return Mission{C::petsTask3_Time, C::petsTask3_DropItemID, C::petsTask3_Damage};
        default: return std::nullopt;
    }
}

int healingOf(const ItemInfo& food) {
    // Either effect may heal, and both count: 10 health in the first and 5 in the second make 15.
    return safeAdd(food.p0() == EIA_HP ? food.p1() : 0, food.p2() == EIA_HP ? food.p3() : 0);
}

void useUpOne(PetData& pet, const ItemPtr& stack) {
    if (--stack->count > 0) return;
    // The caller should hold its own pointer and not a reference into mItems, since the stack's id
    // is read after the erase.
    std::erase(pet.mItems, stack);
    announce(GameMessage::EventPetItemData, pet.id, stack->id, 0);
}

/// Two draws in a row, so that small damage is the more likely.
int drawDamage(const GameData& data, const Mission& mission) {
    int most = roundToInt(data.getGameOptionValue(GameOptionType::mon_life) * static_cast<float>(mission.damage));
    // The upper ends are left out: with a most of 10 the inner draw gives 1 to 9 and the outer
    // stays below that, so the damage is 0 to 8.
    return Random::range(0, Random::range(1, most));
}

/// Answers the damage that the pet's food could not make up for.
int eatAgainst(PetData& pet, int damage) {
    for (const ItemPtr& stack : lastFirst(pet.mItems)) {
        // Against 12 damage, food that heals 5 goes 12, 7, 2, -3: three pieces are eaten and the
        // surplus is lost. The loop relies on heals turning down a stack that has been used up.
        while (damage > 0 && PetData::heals(stack)) {
            damage = safeSub(damage, healingOf(*stack->info()));
            useUpOne(pet, stack);
        }
    }
    return std::max(0, damage);
}

void endMission(GameData& data, PetData& pet, const Mission& mission) {
    int damage = drawDamage(data, mission);
    if (mission.dropGroup <= 0) return;
    pet.hp = safeSub(pet.hp, eatAgainst(pet, damage));
    // The task is cleared before any event goes out, so listeners find the pet idle, while the
    // local copy still tells them which search ended.
    PetTaskEnum task = std::exchange(pet.task, PetTaskEnum::none);
    if (pet.hp <= 0) {
        // This erases the pet's record along with its load, so the caller must hold the pet for
        // the event below to read its id.
        data.petSendaway(pet.id);
        return announce(GameMessage::EventPetTaskEnd, pet.id, task, PetLost);
    }
    for (const ItemPtr& stack : data.getDropItemList(mission.dropGroup, GameData::PlainLoot)) {
        // getDropItemList numbers its stacks from 1 in every list, which would clash with what the
        // pet already carries.
        stack->id = data.getNewItemSn();
        pet.mItems.push_back(stack);
    }
    announce(GameMessage::EventPetTaskEnd, pet.id, task, PetReturned);
}

std::shared_ptr<PetData> firstPetOf(const PlayerData& player, int def) {
    return firstRecord(player.pets, [def](const PetData& pet) { return pet.def == def; });
}

}  // namespace

std::shared_ptr<PetData> GameData::getPetData(int id) const { return findRecord(playerData.pets, id); }

bool GameData::havePet(int def) const { return firstPetOf(playerData, def) != nullptr; }

void GameData::addPet(int def, int ot) {
    auto pet = std::make_shared<PetData>(def);
    pet->optype = ot;
    playerData.pets[pet->id] = pet;
    announce(GameMessage::EventPetAdd, pet->id, def);
}

void GameData::delPet(int def) {
    // Sends away one pet of that kind, even if the player has several.
    if (auto pet = firstPetOf(playerData, def)) petSendaway(pet->id);
}

void GameData::petSendaway(int id) {
    if (!getPetData(id)) return;
    // Announced before the erase, so listeners can still look the pet up; petOnDeath announces
    // only afterwards.
    announce(GameMessage::EventPetDel, id);
    playerData.pets.erase(id);
}

void GameData::petOnHurt(int petid, int hp) {
    // The given value is the health that remains, not the damage.
    if (auto pet = getPetData(petid)) pet->hp = hp;
}

void GameData::petOnDeath(int id) {
    if (playerData.pets.erase(id) > 0) announce(GameMessage::EventPetDeath, id);
}

int GameData::petAutoEat(int petid) {
    auto pet = getPetData(petid);
    if (!pet || pet->hp <= 0) return 0;
    const ItemPtr food = pet->nextMeal();
    if (!food) return 0;
    pet->hp = std::min(pet->maxhp(), safeAdd(pet->hp, healingOf(*food->info())));
    useUpOne(*pet, food);
    // Answers the new health, while 0 means that nothing was eaten.
    return pet->hp;
}

PetTaskResult GameData::petTaskStart(int petid, PetTaskEnum task, Vec3 pos) {
    auto pet = getPetData(petid);
    if (!pet || pet->hp <= 0) return NoSuchPet;
    if (pet->task != PetTaskEnum::none) return PetBusy;
    pet->task = task;
    pet->taskTime = getGameTime();
    pet->map = playerData.map;
    pet->setPos(pos);
    announce(GameMessage::EventPetTaskStart, petid);
    return PetTaskStarted;
}

void GameData::petTaskCancel(int petid) {
    auto pet = getPetData(petid);
    if (!pet) return;
    announce(GameMessage::EventPetTaskEnd, petid, std::exchange(pet->task, PetTaskEnum::none), PetTaskCancelled);
}

void GameData::updatePets() {
    auto isDue = [this](const PetData& pet) {
        std::optional<Mission> mission = missionOf(pet.task);
        // The time must be exceeded, not just reached: a search of 30 minutes begun at 100 ends at
        // 131.
        return mission && safeSub(getGameTime(), pet.taskTime) > mission->minutes;
    };
    for (const auto& pet : recordsWhere(playerData.pets, isDue)) {
        // The task is looked up again, since a listener to an earlier pet's event may have
        // cancelled this one.
        if (std::optional<Mission> mission = missionOf(pet->task)) endMission(*this, *pet, *mission);
    }
}

ItemPtr GameData::petGetItem(int petid, int itemid) const {
    auto pet = getPetData(petid);
    return pet ? pet->getItemData(itemid) : nullptr;
}

StoreResult GameData::petPushItem(int petid, int bagitemid, int count) {
    auto pet = getPetData(petid);
    if (!pet) return NoSuchStack;
    ItemPtr stack = getItemData(bagitemid);
    StoreResult result = checkStore(stack, count, safeSub(pet->maxWeight, pet->getItemWeight()));
    if (result != Stored) return result;

    // Part of a stack becomes a new stack with its own serial, while a whole stack moves as it is.
    // This must be decided before takeFromBag, which may change the count compared here.
    ItemPtr moved = count < stack->count ? stack->clone(getNewItemSn(), count) : stack;
    takeFromBag(*this, *stack, count);
    pet->mItems.push_back(moved);
    announce(GameMessage::EventPetItemData, petid, moved->id, count);
    return Stored;
}

bool GameData::petTakeItem(int petid, int itemid, int count) {
    auto pet = getPetData(petid);
    return pet && takeIntoBag(*this, pet->mItems, GameMessage::EventPetItemData, petid, itemid, count);
}

}  // namespace game
