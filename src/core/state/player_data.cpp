/*
 * Resets the player's state, repairs it after a load and names what is saved. A reset fills a
 * default object and copies over the fields that are to survive, so a new member starts afresh
 * unless it is added to that list.
 */
#include "core/state/player_data.h"

namespace game {

void PlayerData::clear() {
    // Built aside because the surviving values are still read from this object until the final
    // move replaces it.
    PlayerData fresh;
    fresh.map = 1;
    fresh.gameTime = FirstMinute;
    fresh.m_gameOptions.resize(OptionCount + 1);  // saves have always held one place more than there are options

    // What follows outlives the reset, the sound and display settings among it; bag, tasks, pets
    // and `vals` do not.
    fresh.ver = ver;
    fresh.strength = strength;
    fresh.hungerExTime = hungerExTime;
    fresh.m_gameDayStart = m_gameDayStart;
    fresh.saveTime = saveTime;
    fresh.saveGameTime = saveGameTime;
    fresh.dagerousTimeTip = dagerousTimeTip;
    fresh.lightIsOn = lightIsOn;
    fresh.m_gamesetup_volume = m_gamesetup_volume;
    fresh.m_gamesetup_mute = m_gamesetup_mute;
    fresh.m_gamesetup_style = m_gamesetup_style;
    fresh.m_fps = m_fps;
    fresh.m_stopattackwhilemoving = m_stopattackwhilemoving;
    fresh.gamemode = gamemode;
    fresh.isnew = isnew;
    *this = std::move(fresh);
}

void PlayerData::loaded() {
    // Mending comes first, since the loop over the pets dereferences each record.
    mendRecords(items, &ItemData::id);
    mendRecords(tasks, &TaskData::id);
    mendRecords(pets, &PetData::id);
    mendRecords(m_mapMarkData, &MapMarkData::id);
    // A plain list without keys, so there is nothing to mend but its nulls.
    std::erase(lockedItems, nullptr);
    for (const auto& [id, pet] : pets) std::erase(pet->mItems, nullptr);
    // Only ever lengthens the list: one that already holds the extra place keeps it, and a shorter
    // one gains default values up to `OptionCount`.
    if (std::ssize(m_gameOptions) < OptionCount) m_gameOptions.resize(OptionCount);
}

void PlayerData::fields(engine::Fields& f) {
    // A member left out of these lists is not saved and comes back from a load with its default.
    ENGINE_FIELDS(f, ver, name, map, toGate, x, y, z, hp, hunger, thirsty, exp, skillpoints, strength);
    ENGINE_FIELDS(f, m_status, m_statusTime, m_stateSleepy, m_stateWeight, m_stateCold, m_stateHot, m_stateWater,
                  m_stateInjured, m_stateInfected, m_stateGanmao, m_stateHeatstroke, m_stateDiarrhea, m_stateFever,
                  m_stateDisease, m_stateDrunk, m_stateDepressed, hungerExTime, thirstyExTime);
    ENGINE_FIELDS(f, m_gameDayStart, gameTime, saveTime, saveGameTime, deathCount, dagerousTimeTip);
    ENGINE_FIELDS(f, m_month, m_season, m_temperture, m_weather, m_weatherEndTime, m_lastRainTime, lightIsOn);
    ENGINE_FIELDS(f, m_gamesetup_volume, m_gamesetup_mute, m_gamesetup_style, m_fps, m_stopattackwhilemoving);
    ENGINE_FIELDS(f, items, lockedItems, eqitems, quickItems, tasks, shownTask, pets, vals, formulas);
    ENGINE_FIELDS(f, m_gameOptions, gamemode, isnew, m_mapMarkData);
    f.computed("FPS", FPS());
}

}  // namespace game
