/*
 * Runs the spawn points of one map. load builds them from the table and the saved records, start
 * lets update work, and each pass walks the list from where the last one stopped, filling points
 * that are due and sweeping the others. Tides run beside this: a periodic count of living hunters
 * sets how many are missing, and update sends them one a frame. The tide point is held by index,
 * so it survives the list growing when an ambush is appended.
 */
#include "world/creatures/monster_manage.h"

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "world/creatures/monster_base.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr int FramesPerPass = 3;
/// A pass that has made this many leaves the other points to the next frame.
constexpr int SpawnsPerPass = 5;

constexpr float TideCountSeconds = 15;
constexpr float TideNearest = 8, TideFarthest = 10;
/// The ray that looks for a spot starts this far above the player's height.
constexpr float checkDownDistance = 8;
constexpr float TideHeightTolerance = 0.5f;
/// Farther than he goes between two passes, even on the motorbike.
constexpr float Jump = 3;

bool isBuiltOver(const Object& surface) {
    const int layer = surface.layer();
    return layer == GameConfig::Layer_Building || layer == GameConfig::Layer_roof || layer == GameConfig::Layer_wall ||
           layer == GameConfig::layer_hide;
}

std::shared_ptr<MonGenData> recordOf(int id) { return findRecord(GameData::inst().monGenData(), id); }

// Gives a pointer into the list itself, good only until the list grows or is cleared; the first
// point with the id wins.
auto findPoint(auto& points, int id) {
    const auto found = std::ranges::find(points, id, [](const MonsterGenerate& point) { return point.info.id; });
    return found == points.end() ? nullptr : &*found;
}

}  // namespace

std::optional<Vec3> openGroundAround(Vec3 centre, float nearest, float farthest) {
    const Vec3 direction = turnAbout(Up, Random::range(0.0f, 360.0f)) * Forward;
    const Vec3 spot = centre + direction * Random::range(nearest, farthest);
    // Level ground is hit at distance 8, and 7.5 to 8.5 passes. A ledge 3 above the centre's
    // height is hit at 5 and refused.
    const auto hit = Physics::raycast(spot + Up * checkDownDistance, -Up, checkDownDistance + 1, AllLayers);
    if (!hit || isBuiltOver(hit->object()) || std::abs(hit->distance - checkDownDistance) > TideHeightTolerance)
        return {};
    return hit->point;
}

void MonsterManage::load(int mapid) {
    clear();
    const std::vector<MonGenInfo>* rows = GameConfig::getMonGenList(mapid);
    if (!rows) return;
    for (const MonGenInfo& row : *rows) {
        // Taken before the point is appended, so the size is the index it is about to get.
        if (row.type == MonsterGenerate::Tide) tideIndex_ = static_cast<int>(mMongenList.size());
        MonsterGenerate& point = mMongenList.emplace_back(row);
        // Without a record the point keeps nexttime 0, which lets it fill as soon as a player is
        // near.
        if (const auto record = recordOf(row.id)) {
            point.nexttime = record->nextTime;
            point.loadMonCount = record->monCount;
            point.isActive = record->isActive;
        }
    }
}

void MonsterManage::clear() {
    mRuning = false;
    passedAt_.reset();
    coveredLeft_ = 0;
    mMongenList.clear();
    tideIndex_ = -1;
}

void MonsterManage::save(bool clearmon) {
    for (const MonsterGenerate& point : mMongenList) {
        // Must come before the creatures are handed back, since the record counts those still
        // alive.
        point.save();
        if (!clearmon) continue;
        for (Ref<MonsterBase> monster : point.mons) {
            if (monster) monster->doDestroy();
        }
    }
    if (!clearmon) return;
    // The map keeps its tide until the next one is loaded.
    mRuning = false;
    mMongenList.clear();
}

void MonsterManage::update() {
    if (!mRuning) return;
    if (tideMonCount > 0) spawnTideCreature();
    tideTm += Time::delta();
    if (tideTm >= TideCountSeconds) countTide();
    if (++updateTick >= FramesPerPass) pass();
}

void MonsterManage::pass() {
    updateTick = 0;
    const Ref<PlayerControl> player = PlayerControl::mainPlayer;
    const Ref<RoleBase> spared = player ? player->m_targetMon : nullptr;
    if (player) {
        const Vec3 at = player->object().position();
        // The count covers the whole list, not the rest of this pass: with 40 points and a resume
        // at 30, the last 10 and then the first 30 of the next pass are treated as covered.
        if (passedAt_ && glm::distance(*passedAt_, at) > Jump) coveredLeft_ = mMongenList.size();
        passedAt_ = at;
    }
    // Also catches an index left over from a longer list, as clear() does not reset it.
    if (mLastIndex >= mMongenList.size()) mLastIndex = 0;
    for (int spawned = 0; mLastIndex < mMongenList.size();) {
        // Checked only between points, so one point is never cut short: after 4 made, a point that
        // makes 6 brings the pass to 10.
        if (spawned >= SpawnsPerPass) {
            // The next update counts past the threshold at once and resumes at mLastIndex, instead
            // of waiting the usual three frames.
            updateTick = FramesPerPass;
            return;
        }
        MonsterGenerate& point = mMongenList[mLastIndex++];
        const auto sight = coveredLeft_ > 0 ? MonsterGenerate::Sight::Covered : MonsterGenerate::Sight::InPlay;
        if (coveredLeft_ > 0) --coveredLeft_;
        const int made = point.isDue() ? point.fill(sight) : 0;
        // A point that has just made something is left alone until a later pass; one that is not
        // due, or made nothing, is swept.
        if (made == 0) point.sweep(spared);
        spawned += made;
    }
}

void MonsterManage::fillAroundPlayer() {
    // Neither the limit per pass nor mLastIndex applies here, so the passes later go on from their
    // own place.
    for (MonsterGenerate& point : mMongenList) {
        if (point.isDue()) point.fill(MonsterGenerate::Sight::Covered);
    }
}

MonsterGenerate* MonsterManage::tideMonGen() {
    // The size check matters after save(true), which empties the list but leaves the index set.
    return hasTide() && std::cmp_less(tideIndex_, mMongenList.size()) ? &mMongenList[tideIndex_] : nullptr;
}

void MonsterManage::spawnTideCreature() {
    const Ref<PlayerControl> player = PlayerControl::mainPlayer;
    if (!player || !tideMonGen()) return;
    const std::optional<Vec3> spot = openGroundAround(player->object().position(), TideNearest, TideFarthest);
    if (!spot) return;
    // Counted off before the spawn, so a failed spawn still uses up its turn, while a missing spot
    // costs nothing and is tried again next frame.
    --tideMonCount;
    if (const auto monster = tideMonGen()->spawn(*spot, static_cast<float>(Random::range(0, 360))))
        monster->disturb(player);
}

void MonsterManage::countTide() {
    tideTm = 0;
    const int tide = GameData::inst().tideNum;
    if (tide == 0) {
        tideMonCount = 0;
        return;
    }
    // With a base of 4 and 2 more per tide, the third tide wants 10; 7 living hunters then leave 3
    // to send.
    const int wanted = safeAdd(GameConfig::tideMonCount, safeMul(GameConfig::tideMonInc, tide));
    const auto hunters = static_cast<int>(std::ranges::count_if(MonsterBase::MonsterList, [](Ref<MonsterBase> monster) {
        return monster->isAttacker() && !monster->isDead();
    }));
    // Set rather than added to, so those still to come from the last count are not owed twice.
    if (hunters < wanted) tideMonCount = wanted - hunters;
}

void MonsterManage::setMonGenActive(int id, bool s) {
    MonsterGenerate* point = findPoint(mMongenList, id);
    if (!point) return;
    point->isActive = s;
    if (s) return;
    for (Ref<MonsterBase> monster : point->mons) {
        // The bodies stay in the point's list until a pass sweeps them.
        if (monster) monster->kill();
    }
}

void MonsterManage::dataChange() {
    const MapInfo* map = GameConfig::GetMapInfo(GameData::inst().playerData.map);
    if (!map || map->build <= 0) return;
    for (MonsterGenerate& point : mMongenList) {
        if (point.info.type != MonsterGenerate::Daily) continue;
        // Only the time is taken over; the creatures owed and the active switch stay as they are
        // in play.
        if (const auto record = recordOf(point.info.id)) point.nexttime = record->nextTime;
    }
}

void MonsterManage::cancelSleepMonGen(Vec3 pos) {
    const MonGenInfo* row = GameConfig::getMonGenInfo(SleepAmbushId);
    if (!row) return;
    // This may move the whole list in memory, so pointers to points taken earlier must not be used
    // afterwards.
    MonsterGenerate& ambush = mMongenList.emplace_back(*row);
    ambush.info.x = pos.x;
    ambush.info.y = pos.y;
    ambush.info.z = pos.z;
    ambush.wakesSleeper = true;
    ambush.isActive = true;
}

bool MonsterManage::checkmon(int mongenid) const {
    // The live point outranks its record, and corpses not yet swept still count as creatures here.
    if (const MonsterGenerate* point = findPoint(mMongenList, mongenid))
        return point->nexttime > 0 && point->mons.empty() && point->loadMonCount == 0;
    const auto record = recordOf(mongenid);
    return record && record->nextTime > 0 && record->monCount == 0;
}

}  // namespace game
