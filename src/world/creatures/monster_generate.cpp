#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

#include "core/config/game_config.h"
#include "core/state/game_data.h"
#include "engine/render/camera.h"
#include "engine/runtime/application.h"
#include "foundation/object_helper.h"
#include "world/building/building_controller.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_manage.h"
#include "world/map/map_grid_manage.h"
#include "world/player/player_control.h"

namespace game {

namespace {

constexpr float WakeDistance = 15;
/// How far a creature may have been pushed from where it was made and still count as standing there.
constexpr float Drift = 0.5f;
constexpr int AnyYaw = -1;
/// A damaged table or save must not stall the game.
constexpr int MostPerPoint = 500;
/// Where what woke a sleeper comes from: far enough that he is up before it reaches him, near enough that it is what
/// he heard.
constexpr float WakerNearest = 5, WakerFarthest = 8;
constexpr int WakerTries = 12;
/// How far apart two plants or trees of one point grow: their icons with their numbers, and a tree's name and bar while
/// it is struck, then stand clear of each other on the screen.
constexpr float PlantsApart = 1.6f;
constexpr int PlacingTries = 12;
constexpr float PlantsNoNearer = 1.0f;
constexpr int MostPlacingTries = 4 * PlacingTries;
/// How far from what he built a creature or plant of a point must be made: the stones of a pile lie up to half a metre
/// from its middle.
constexpr float ClearOfBuildings = 0.5f;

/// How far round its spot, and how high above it, a plant is drawn.
constexpr float DrawnAround = 1;
constexpr float PlantHeight = 1.2f;

/// Whether the camera draws anything of what would grow at `at`, up to that height, on the screen: behind the
/// clinic five herb bushes came up at once on the ground that a newcomer stood looking at.
bool inSight(Vec3 at, float height) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return false;
    const Bounds drawn{at - Vec3(DrawnAround, 0, DrawnAround), at + Vec3(DrawnAround, height, DrawnAround)};
    const std::optional<Area> area = camera->screenAreaOf(drawn);
    return area && !area->within({Vec2(0), Application::screenSize()}).isEmpty();
}

/// The kind that a point makes first, which tells what it makes.
const MonInfo* firstKind(const MonGenInfo& info) {
    return info.monsters.empty() ? nullptr : GameConfig::getMonsterInfo(info.monsters.front());
}

/// A plant to pick: herbs, berries, mushrooms, flax, branches, loose stones. Trees, rocks and heaps, which are felled
/// and broken, keep to the rule of every other creature.
bool isPlants(const MonGenInfo& info) {
    const MonInfo* kind = firstKind(info);
    return kind && kind->MonAI == MonsterAI::PLANT;
}

/// How far from the player, on the ground at his height, the screen's corners show: with the far view more than the
/// wake distance, so that a point woken there filled on the screen's edge. A camera not yet come to him, as a map is
/// built, wakes no more than the farthest view would.
float sightReach() {
    constexpr float MostSight = 25;
    const Ref<Camera> camera = Camera::main();
    const Ref<PlayerControl> player = PlayerControl::mainPlayer;
    if (!camera || !player) return 0;
    const Vec3 feet = player->object().position();
    const Vec2 screen = Application::screenSize();
    float farthest = 0;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(screen.x, 0), screen, Vec2(0, screen.y)}) {
        const Ray ray = camera->screenPointToRay(corner);
        if (ray.direction.y >= 0) continue;
        const Vec3 ground = ray.origin + ray.direction * ((feet.y - ray.origin.y) / ray.direction.y);
        farthest = std::max(farthest, glm::length(flat(ground - feet)));
    }
    return std::min(farthest, MostSight);
}

/// Whether `at` lies, on the ground plane, within the solid parts of something that the player built or put down: a
/// pile of stones that had lain where he laid his plot grew again the next day inside it.
bool withinWhatHeBuilt(Vec3 at) {
    return std::ranges::any_of(BuildingController::buildingList, [&](const Ref<BuildingController>& building) {
        if (!building || building->isDead()) return false;
        const Bounds solid = ObjectHelper::GetCollidersWorldBounds(building->object(), false);
        if (solid.isEmpty()) return false;
        return at.x >= solid.min.x - ClearOfBuildings && at.x <= solid.max.x + ClearOfBuildings &&
               at.z >= solid.min.z - ClearOfBuildings && at.z <= solid.max.z + ClearOfBuildings;
    });
}

}  // namespace

float MonsterGenerate::wakeDistance() const {
    // Plants are made before the screen shows any of its scatter, where he does not see it come up.
    if (!isPlants(info)) return WakeDistance;
    return std::max(WakeDistance, sightReach() + std::max(info.range, 0.0f) + DrawnAround);
}

bool MonsterGenerate::isDue() const {
    if (!isActive) return false;
    const bool mayRefill = nexttime == 0 || (info.type != Once && GameData::inst().getGameTime() >= nexttime);
    return (mayRefill || loadMonCount > 0) && MapGridManage::inst().checkPlayerDistance(info.x, info.z, wakeDistance());
}

int MonsterGenerate::fill(Sight sight) {
    const GameData& data = GameData::inst();
    const bool mayBeSeen = isPlants(info) && sight == Sight::InPlay;
    int wanted = std::exchange(loadMonCount, 0);
    if (wanted <= 0) {
        const float wait = data.getGameOptionValue(GameOptionType::mon_gen) * static_cast<float>(info.interval);
        nexttime = roundToInt(wait + static_cast<float>(data.getGameTime()));
        wanted = safeSub(info.countAt(data.getGameOption(GameOptionType::mon_num)), static_cast<int>(mons.size()));
    }
    wanted = std::clamp(wanted, 0, MostPerPoint);
    int unseen = 0;
    for (int index = 0; index < wanted; ++index) {
        if (wakesSleeper) {
            comeForTheSleeper();
            continue;
        }
        // Nothing is made inside what he built: a point without scatter waits until its spot is free again. Nor does
        // a plant come up before his eyes: it is owed until there is a spot that he does not see.
        std::optional<Vec3> at;
        bool seen = false;
        for (int tries = 0; tries < PlacingTries && !at; ++tries) {
            const Vec3 drawn = placeWithin();
            if (mayBeSeen && inSight(drawn, PlantHeight))
                seen = true;
            else if (!withinWhatHeBuilt(drawn))
                at = drawn;
            if (info.range <= 0) break;
        }
        if (!at && seen) {
            ++unseen;
            continue;
        }
        if (at) spawn(*at, static_cast<float>(info.rotationY == AnyYaw ? Random::range(1, 360) : info.rotationY));
    }
    loadMonCount = safeAdd(loadMonCount, unseen);
    return wanted - unseen;
}

Vec3 MonsterGenerate::placeWithin() const {
    const auto draw = [&] {
        const float x = info.x + Random::range(-info.range, info.range);
        const float z = info.z + Random::range(-info.range, info.range);
        return Vec3(x, info.y, z);
    };
    const MonInfo* kind = firstKind(info);
    if (!kind || (kind->MonAI != MonsterAI::PLANT && kind->MonAI != MonsterAI::Tree)) return draw();
    const auto room = [&](Vec3 at) {
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<MonsterBase>& other : mons) {
            if (other && !other->isDead())
                nearest = std::min(nearest, glm::length(flat(other->object().position() - at)));
        }
        return nearest;
    };
    // Where the scatter is too small for that, the roomiest of a few spots.
    Vec3 best = draw();
    float roomiest = room(best);
    const auto consider = [&](Vec3 at) {
        if (const float here = room(at); here > roomiest) std::tie(best, roomiest) = std::tuple(at, here);
    };
    if (kind->MonAI == MonsterAI::Tree) {
        // A tree tries the mirror images of its one drawn spot about the point's middle, as drawn and pushed out to
        // the edge of the square, and draws no more of the game's chance than a creature does.
        const Vec2 drawn(best.x - info.x, best.z - info.z);
        const float widest = std::max(std::abs(drawn.x), std::abs(drawn.y));
        for (const Vec2& offset : {drawn, widest > 0 ? drawn * (info.range / widest) : drawn}) {
            for (const Vec2& turned : {offset, Vec2(offset.y, offset.x)}) {
                for (const Vec2& sign : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
                    if (roomiest >= PlantsApart) return best;
                    consider(Vec3(info.x + turned.x * sign.x, info.y, info.z + turned.y * sign.y));
                }
            }
        }
        return best;
    }
    int tries = 1;
    for (; tries < PlacingTries && roomiest < PlantsApart; ++tries) consider(draw());
    // Nearer than that, their signs hang over each other: a few more spots are tried before one is taken so near.
    for (; tries < MostPlacingTries && roomiest < PlantsNoNearer; ++tries) consider(draw());
    return best;
}

void MonsterGenerate::comeForTheSleeper() {
    const Ref<PlayerControl> sleeper = PlayerControl::mainPlayer;
    const Vec3 bed(info.x, info.y, info.z);
    for (int tries = 0; tries < WakerTries; ++tries) {
        const std::optional<Vec3> spot = openGroundAround(bed, WakerNearest, WakerFarthest);
        if (!spot) continue;
        const Ref<MonsterBase> monster = spawn(*spot, static_cast<float>(Random::range(1, 360)));
        if (monster && sleeper) monster->disturb(sleeper);
        return;
    }
}

Ref<MonsterBase> MonsterGenerate::spawn(Vec3 position, float yaw) {
    if (info.monsters.empty()) return {};
    const int def = info.monsters[Random::range(0, static_cast<int>(info.monsters.size()))];
    const Ref<MonsterBase> monster = Monster::create(def, position, turnAbout(Up, yaw));
    if (!monster) return {};
    monster->MonID = info.id;
    mons.push_back(monster);
    return monster;
}

void MonsterGenerate::sweep(Ref<Component> spared) {
    std::erase_if(mons, [&](Ref<MonsterBase> monster) {
        if (!monster) return true;
        if (monster->isDead()) {
            monster->waitDestroy(false);
            return true;
        }
        if (!monster->m_destroy || monster.get() == spared.get()) return false;
        // Spared while the player fought it, it may have come back to him: he would see it drop dead, unlooted.
        if (MapGridManage::inst().checkPlayerDistance(monster->object().position(), MonsterBase::DespawnDistance) ||
            keeps(*monster)) {
            monster->m_destroy = false;
            return false;
        }
        monster->kill();
        monster->waitDestroy(true);
        loadMonCount = safeAdd(loadMonCount, 1);
        return true;
    });
}

bool MonsterGenerate::keeps(const MonsterBase& monster) const {
    const Vec3 at = monster.object().position();
    const float spread = info.range + Drift;
    // Plants are held for as far as it was woken from, and a little more, so that it goes out of sight.
    const float held =
        std::max(MonsterBase::DespawnDistance, wakeDistance() + (MonsterBase::DespawnDistance - WakeDistance));
    return std::abs(at.x - info.x) <= spread && std::abs(at.z - info.z) <= spread &&
           MapGridManage::inst().checkPlayerDistance(info.x, info.z, held);
}

void MonsterGenerate::save() const {
    GameData& data = GameData::inst();
    const bool waiting = nexttime != 0 && data.getGameTime() < nexttime;
    if (!waiting && isActive == info.isActive()) {
        data.monGenData().erase(info.id);
        return;
    }
    const auto alive = std::ranges::count_if(mons, [](Ref<MonsterBase> one) { return one && !one->isDead(); });
    data.monGenData()[info.id] = std::make_shared<MonGenData>(
        MonGenData{info.id, nexttime, safeAdd(loadMonCount, static_cast<int>(alive)), isActive});
}

}  // namespace game
