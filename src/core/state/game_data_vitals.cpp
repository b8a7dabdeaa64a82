/*
 * Changes health, hunger and thirst within their limits and announces the changes. onHurt and die
 * lower health through decHp, so that a death is counted, recorded and announced in one place.
 */
#include "core/save/death_record.h"
#include "core/state/rule_helpers.h"

namespace game {

using namespace rules;

namespace {

void lowerVital(int& vital, int amount, int event, bool showMessage) {
    int old = vital;
    vital = std::max(0, safeSub(old, amount));
    // The event carries the full amount, not the part that took effect: 5 less 8 sends 0, -8 and
    // 5.
    announce(event, vital, safeSub(0, amount), old, showMessage);
}

void raiseVital(int& vital, int amount, int max, int event) {
    int old = vital;
    vital = std::min(max, safeAdd(old, amount));
    announce(event, vital, amount, old);
}

}  // namespace

void GameData::decHp(int v, bool showMessage) {
    playerData.m_stateInfected += getGameOptionValue(GameOptionType::Infected) * static_cast<float>(v);
    // Decided before the health is lowered, and not for a player already dead, so a further hit
    // does not count a second death.
    bool isFatal = !isDead() && v >= playerData.hp;
    if (isFatal) {
        // Before the events, whose listeners show this record.
        playerData.deathCount = safeAdd(playerData.deathCount, 1);
        DeathRecordData::inst().record(playerData);
    }
    lowerVital(playerData.hp, v, GameMessage::EventPlayerHPChanged, showMessage);
    // Comes last, when the health has already been lowered to 0 and the death recorded.
    if (isFatal) announce(GameMessage::EventPlayerDeath);
}

void GameData::addHp(int v) {
    playerData.hungerExTime = 0;
    raiseVital(playerData.hp, v, attrib.maxhp, GameMessage::EventPlayerHPChanged);
}

void GameData::decHunger(int v, bool showMessage) {
    lowerVital(playerData.hunger, v, GameMessage::EventPlayerHungerChanged, showMessage);
}

void GameData::addHunger(int v) {
    raiseVital(playerData.hunger, v, attrib.HungerMax, GameMessage::EventPlayerHungerChanged);
}

void GameData::decThirsty(int v, bool showMessage) {
    lowerVital(playerData.thirsty, v, GameMessage::EventPlayerThirstyChanged, showMessage);
}

void GameData::addThirsty(int v) {
    playerData.thirstyExTime = 0;
    raiseVital(playerData.thirsty, v, attrib.ThirstyMax, GameMessage::EventPlayerThirstyChanged);
}

void GameData::onHurt(int v) {
    decHp(v, false);
    decClothesDurable(v);
}

void GameData::die() {
    if (!isDead()) decHp(playerData.hp, false);
}

}  // namespace game
