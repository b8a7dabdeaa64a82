/*
 * Gives the random player what honest play would take hours to reach: goods, buildings, company,
 * fights, lost time and other maps. takeShortCut rolls once and hands over to one of the others,
 * which work by calling the game's data and messages directly and then using the screen like a
 * player. The visits collect places, have standBeside move the player there, and end in the action
 * button or an attack. Random choices here come from dice_, so an added, dropped or reordered roll
 * changes the whole rest of a seeded run.
 */
#include "core/host.h"
#include "foundation/game_message.h"
#include "soak/monkey.h"
#include "support/app/path_finder.h"
#include "world/creatures/monster_base.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"
#include "world/player/player_input.h"

namespace test {

using namespace game;

namespace {

constexpr int Dog = 301, Goat = 302;

// Groups the item rows by type, leaving out those without a positive weight. The pointers lead
// into the game's own item list, so they hold only while that list stays unchanged.
std::map<EnumItemType, std::vector<const ItemInfo*>> itemsByKind() {
    std::map<EnumItemType, std::vector<const ItemInfo*>> items;
    for (const auto& [id, row] : GameConfig::m_itemInfoList) {
        if (row.weight > 0) items[row.itemType].push_back(&row);
    }
    return items;
}

}  // namespace

// The limits add up, so the share of a deed is its limit less the one before: visitObject has 54 -
// 28 = 26 in a hundred. Widening one share means moving all limits after it.
void Monkey::takeShortCut() {
    GameData& game = GameData::inst();
    const int choice = dice_.between(1, 100);
    if (choice <= 16) return giveItems();
    // This stands after the goods, so a rider can still be given items; any other roll just lets
    // the ride go on for 30 frames.
    if (game.isRide()) return run(30);
    if (choice <= 28) return build();
    if (choice <= 54) return visitObject();
    if (choice <= 76) return visitLiveThing();
    if (choice <= 86) return visitCreature();
    if (choice <= 92) return skipTime();
    if (choice <= 95) return changeMap();
    if (choice <= 97) {
        note("finds a pet");
        if (game.playerData.pets.size() < 2) game.addPet(dice_.oneIn(2) ? Dog : Goat, 0);
    } else if (choice <= 98) {
        note("is badly hurt");
        // The damage may be up to twice his full health, so this can kill him outright.
        game.decHp(dice_.between(1, 2 * game.getMaxHP()), true);
    } else if (choice <= 99) {
        followTheStory();
    } else {
        note("rests and learns");
        game.addHp(game.getMaxHP());
        game.incExp(dice_.between(1, 2000));
    }
}

// Drops random stacks until the load no longer counts as heavy or nothing is left. The weight is
// worked out anew after each removal, before the loop's condition reads the level again.
void Monkey::shedLoad() {
    GameData& game = GameData::inst();
    for (; game.weightLevel() > 0 && !game.playerData.items.empty(); game.recaleWeight()) {
        game.removeItem(dice_.pick(game.playerData.items).first, false);
    }
}

// Answers null for an item the configuration does not know. Otherwise it answers what a lookup by
// the definition finds after the adding, which need not be a fresh stack.
ItemPtr Monkey::give(int item, int count) {
    if (!GameConfig::getItemInfo(item)) return nullptr;
    note(format("gets {0} of item {1}", count, item));
    GameData::inst().addItem(item, count, dice_.oneIn(4));
    return GameData::inst().getItemDataByDef(item);
}

// The kind must have at least one item with weight, or `at` throws.
ItemPtr Monkey::giveOfKind(EnumItemType kind) {
    const auto items = itemsByKind();
    return give(dice_.pick(items.at(kind))->id, 1);
}

void Monkey::giveItems() {
    shedLoad();
    const auto items = itemsByKind();
    // A used item can open a panel or end the game for him, so each round asks again whether he is
    // playing.
    for (int kinds = 0; kinds < 3 && isPlaying(); ++kinds) {
        const ItemInfo* row = dice_.pick(dice_.pick(items).second);
        // The count stays within one stack and within ten: a stack of 99 gives at most 10, a stack
        // of 0 still gives 1.
        const ItemPtr stack = give(row->id, dice_.between(1, std::clamp(row->stack, 1, 10)));
        if (stack && dice_.oneIn(3)) GameData::inst().useItem(stack->id);
    }
}

// Puts the tent or the materials and tools into the bag first, then sends the message that starts
// the placing. One time in four it leaves without confirming, so play goes on with the placing
// unfinished.
void Monkey::build() {
    if (!GameData::inst().mapCanBuild()) return;
    shedLoad();
    if (dice_.oneIn(5)) {
        GameMessage::inst().dispatchEvent(GameMessage::EventPutdownTent, giveOfKind(ITEMTYPE_BUILDING)->id);
    } else {
        const BuildInfo building = dice_.pick(GameConfig::m_buildInfoList).second;
        for (std::size_t i = 0; i < building.src.size(); ++i) give(building.src[i], building.srcCount[i]);
        for (int tool : building.tool) give(tool, 1);
        GameMessage::inst().dispatchEvent(GameMessage::EventBuild, building.id);
    }
    run(6);
    if (dice_.oneIn(4)) return;
    tap("PanelPut/btn_ok");
}

void Monkey::equipFor(OperationIconType kind) {
    if (kind == OperationIconType::fishing) {
        giveOfKind(ITEMTYPE_BAIT);
        GameData::inst().setEquipmentItem(giveOfKind(ITEMTYPE_FISHINGROD)->id);
    } else if (kind == OperationIconType::farm) {
        giveOfKind(dice_.oneIn(3) ? ITEMTYPE_FERTILIZER : ITEMTYPE_SEED);
    }
}

void Monkey::takeAGun() {
    GameData& game = GameData::inst();
    game.setEquipmentItem(giveOfKind(dice_.oneIn(2) ? ITEMTYPE_GUN : ITEMTYPE_HANDGUN)->id);
    // The kind of bullet is read after the gun is equipped, so this must not move above that line.
    give(game.bullet, dice_.between(1, 20));
    giveOfKind(ITEMTYPE_GRENADE);
}

// Goes without the fitting equipment one time in four, so that the button is also tried by an
// unprepared player.
void Monkey::visit(const Places& places) {
    if (places.empty()) return;
    const auto [kind, points] = dice_.pick(places);
    if (!standBeside(dice_.pick(points))) return;
    if (!dice_.oneIn(4)) equipFor(kind);
    operate();
}

void Monkey::followTheStory() {
    note("comes to a turn of the story");
    if (dice_.oneIn(3)) return Host::current().showGameEnd();
    Host::current().playVideo("convoy.mp4");
}

void Monkey::visitObject() {
    Places places;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc == GameData::inst().playerData.map) places[row.type].push_back({row.x, row.y, row.z});
    }
    // People have no icon type in this list, so they share one kind and together weigh as much as
    // any other kind.
    for (const NpcInfo* row : GameConfig::getNpcInfoListWithMap(GameData::inst().playerData.map)) {
        places[OperationIconType::none].push_back({row->x, row->y, row->z});
    }
    visit(places);
}

// Takes the points that exist in the scene now, at their present positions, where visitObject
// reads the configured rows. Gates are left out here, though visitObject does not filter them.
void Monkey::visitLiveThing() {
    Places places;
    for (const Ref<OperationIconControl>& point : OperationIconControl::mInstances) {
        if (point && point->type != OperationIconType::mapGate)
            places[point->type].push_back(point->object().position());
    }
    visit(places);
}

void Monkey::visitCreature() {
    if (MonsterBase::MonsterList.empty()) return;
    const Ref<MonsterBase> creature = dice_.pick(MonsterBase::MonsterList);
    // The order matters: the creature is checked before its position is read, and standBeside
    // already moves the player before the attack stick is looked for.
    if (!creature || !standBeside(creature->object().position()) || !PlayerInput::attackJoy) return;
    const Vec2 stick = Rect::of(PlayerInput::attackJoy->object()).screenArea().center();
    const int frames = dice_.between(30, 300);
    if (dice_.oneIn(3)) takeAGun();
    note("attacks");
    // Start and end are the same point, so the finger rests on the middle of the stick. Only half
    // its time runs here: of 100 frames 50 remain, and the next deed begins while he still
    // attacks.
    begin({stick, stick, 1, frames});
    run(frames / 2);
}

// Sets the player on free ground near the place and tells whether there was any. If not, he goes
// back to where he stood. Fingers are lifted first, so that no stroke begun elsewhere steers him
// here.
bool Monkey::standBeside(Vec3 place) {
    letGo();
    if (!isPlaying() || GameData::inst().isRide()) return false;
    note(format("goes to {0}, {1}", place.x, place.z));
    // Standing on the spot for a frame has the grid load what is around it.
    Vec3 stand = game_.position();
    game_.player().setPosAndRotate(place, {});
    run(1);
    bool found = false;
    // About 46 tries, each in a new random direction and 5 cm further out, from 0.7 m to just
    // under 3 m; the first footing ends the search.
    for (float distance = 0.7f; distance < 3 && !found; distance += 0.05f) {
        const Vec2 away = anyDirection() * distance;
        const auto ground =
            footing(*game_.player().object().get<CharacterController>(), place + Vec3{away.x, 0, away.y});
        if (ground) stand = *ground + Up * CharacterController::Skin;
        found = ground.has_value();
    }
    game_.player().setPosAndRotate(stand, {});
    run(12);
    return found;
}

void Monkey::operate() {
    // When the second button cannot be tapped, the first is tried instead.
    if (!tap(format("btn_opbtn{0}", dice_.between(0, 1))) && !tap("btn_opbtn0")) return;
    if (dice_.oneIn(4)) return;
    // Waits for the progress panel to go, but for 600 frames at most, so a panel that hangs cannot
    // hold up the run here.
    for (int frames = 0; frames < 600 && game_.isOpen(UIPanelType::PickProgress); ++frames) run(1);
}

void Monkey::skipTime() {
    GameData& game = GameData::inst();
    // Nine times in ten the most is half a day; otherwise it is sixteen days.
    const int minutes = dice_.between(10, dice_.oneIn(10) ? 16 * MinutesPerDay : MinutesPerDay / 2);
    const bool cared = !dice_.oneIn(8);
    note(format("lets {0} minutes pass", minutes));
    for (int minute = 0; minute < minutes && isPlaying(); ++minute) {
        const int hp = game.playerData.hp, hunger = game.playerData.hunger, thirst = game.playerData.thirsty;
        game.update(1);
        // A player who is cared for gets his values back after each minute, so a long wait does
        // not starve him. A death within the minute stands, for restoring his health would undo
        // it.
        if (!cared || game.isDead()) continue;
        game.playerData.hp = hp;
        game.playerData.hunger = hunger;
        game.playerData.thirsty = thirst;
    }
}

void Monkey::changeMap() {
    // The map is drawn before the training is looked at, so the dice advance equally on either
    // path.
    const int map = dice_.pick(GameConfig::m_mapInfoList).first;
    if (GameData::inst().playerData.gamemode == eGameMode::train) {
        note("leaves the training");
        return GameMessage::inst().dispatchEvent(GameMessage::EventRestart);
    }
    if (map == GameConfig::TrainMap) return;
    note(format("travels to map {0}", map));
    GameMessage::inst().dispatchEvent(GameMessage::EventChangeMap, map, 0);
}

}  // namespace test
