#pragma once

#include "core/state/game_data.h"

/// A game with a few rows of each kind, for trying the rules with no scene. small_game.cpp lists the rows.
namespace test::small {

// clang-format off
enum Item : int {
    Wood = 1, Stone, Apple, RottenApple, Meat, Jerky, Cider, Toadstool, Bottle, EmptyBottle,
    Axe, BrokenAxe, Knife, Torch, Pistol, Cartridge, Grenade, Coat, Rags, Helmet,
    Lamp, Rod, Worm, Seed, Manure, OilCan, EmptyCan, Tent, Key, Recipe,
    WeightBook, Ticket, Watch, Parcel, Anvil,
    Battery = 10006, Coin = 10058,
};
// clang-format on
enum MapObject : int { Chest = 1, Fridge, Rack, Shop, Door, Motorbike, Box, Bucket, Plot };
enum Map : int { Wilds = 1, Home, Glacier };
enum Structure : int { Crate = 1, Beacon };
/// `Stock` is always five apples and sometimes wood or stone; `Catch` is always two meat; each pick of `Bottles` is
/// a bottle, which does not stack.
enum DropGroup : int { Stock = 1, Catch, Bottles };
inline constexpr int Dog = 1;
inline constexpr int JerkyRecipe = 1;

/// The numbers of the choices of `loadPlainOptions`.
enum Choice : int { Normal, Double, Half, Off };
inline constexpr int TideEveryThirdDay = 1;

/// Loads the rows and starts a new game in the wilds: 10:00 of day 0, mild and dry, with no tides.
game::GameData& startGame();

/// Adds items to the bag and answers the last stack that holds some.
game::ItemPtr give(int item, int count = 1);
/// Gives an item and puts it on.
game::ItemPtr wear(int item);
/// Runs the frame step for that many game minutes.
void passMinutes(int minutes);

}  // namespace test::small
