#pragma once

/// How the game's operations answer. Panels build their message keys from the numbers, so these are fixed.
namespace game {

/// Refusals of putting on and taking off; a success answers a bag serial or 0.
enum EquipRefusal : int {
    NotWearable = -1,
    NoItemDefinition = -2,
    NothingWorn = -2,
    NoStackToWear = -3,
    PlayerIsDead = -999999,
};

/// Putting items into a container, onto a rack, into a barrel or into a pet's bag.
enum StoreResult : int { Stored = 1, NoSuchStack = -1, NoRoom = -2, BadCount = -3 };

enum BuyResult : int { Bought = 1, NotInStock = -1, CannotAfford = -2 };
/// `Worthless`: the item sells for nothing, so the trader takes none of it rather than take it for free.
enum SellResult : int {
    Sold = 1,
    ShopNotOpen = -1,
    NotEnoughToSell = -2,
    NotSellable = -3,
    ShopCannotAfford = -4,
    Worthless = -5,
};

/// With `NoProduct` the materials are used up all the same.
enum MakeResult : int { Made = 1, NoProduct = 0, NoRecipe = -1, IngredientShort = -2 };

enum BucketResult : int { DrankFromBucket = 1, BucketEmpty = -1 };

enum FarmResult : int {
    FarmDone = 1,
    PlotTaken = -1,
    NothingPlanted = -1,
    NotASeed = -2,
    NoWaterInBag = -2,
    NoFertilizerInBag = -2,
    NotRipe = -2,
};

enum PetTaskResult : int { PetTaskStarted = 1, NoSuchPet = -1, PetBusy = -2 };
/// The third value of `EventPetTaskEnd`.
enum PetTaskOutcome : int { PetReturned = 1, PetTaskCancelled = 0, PetLost = -1 };

enum FishingResult : int { ReadyToFish = 0, NoBait = -1, NoRodInHand = -2 };

enum BuildResult : int { CanBuild = 1, NoBuildRow = -1, MaterialShort = -3, ToolMissing = -4 };
enum RemoveBuildingResult : int { BuildingRemoved = 1, StillHoldsItems = -1, NotATent = -2, NoSuchBuilding = -100 };

/// Refusals of operations that otherwise answer an id or an amount.
inline constexpr int TooManyMapMarks = -1;
inline constexpr int CannotRefuel = -1;

/// The first value of `EventStatusDecHP` when no `StatusType` is to blame.
enum DrainCause : int { DrainedByHunger = -1, DrainedByThirst = -2 };

}  // namespace game
