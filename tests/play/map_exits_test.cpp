#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/config/game_config.h"
#include "engine/runtime/application.h"
#include "support/app/playtest.h"
#include "ui/framework/ui_manager.h"
#include "world/creatures/monster.h"
#include "world/creatures/monster_base.h"
#include "world/creatures/monster_object.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"

namespace test {
namespace {

using namespace game;

const MapInfo& currentMap() { return *GameConfig::GetMapInfo(GameData::inst().playerData.map); }

/// An exit's sign on a map's picture: the name that it shows, and the world point that it stands for.
struct ExitSign {
    Ref<Object> object;
    std::string id, name;
    Vec3 place;
};

/// The name drawn for an exit's sign on a map's picture.
Ref<Object> nameOf(const Object& sign) {
    const Ref<Object> names = sign.parent()->parent()->find("exit_names");
    const Ref<Object> holder = names ? names->find("exitname_" + sign.name().substr(5)) : nullptr;
    return holder ? holder->find("txt_name") : nullptr;
}

std::vector<ExitSign> exitSignsOn(const Target& picture) {
    const MapInfo& map = currentMap();
    Object& image = picture.get();
    const float metresPerUnit = map.height / Rect::of(image).height();
    std::vector<ExitSign> signs;
    for (Object* child : image.childrenView()) {
        if (!child->name().starts_with("exit_")) continue;
        const Vec2 at = Rect::of(*child).anchoredPosition() * metresPerUnit;
        const Ref<Object> name = nameOf(*child);
        signs.push_back(
            {child, child->name(), name ? textOf(name) : "", {map.centerx + at.x, 0.5f, map.centery + at.y}});
    }
    return signs;
}

std::vector<std::string> destinationsOf(int map) {
    std::vector<std::string> names;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.mapsrc == map && row.type == OperationIconType::mapGate)
            names.push_back(GameConfig::getMapName(row.paramAt(1)));
    }
    return names;
}

/// The map that the gate in reach leads to, or 0.
int gateInReach() {
    for (const Ref<OperationIconControl> point : OperationIconControl::enterList) {
        if (point->type == OperationIconType::mapGate) return point->paramAt(1);
    }
    return 0;
}

// A newcomer looks at the map for the way on: each map shows each of its exits where it is, named after the map
// that it leads to, and walking to that sign by the stick finds the gate to there, shown by the minimap under the
// player's arrow. The training farm has none, and shows none.
TEST(MapExits, AreShownAndNamedWhereTheyAreOnEveryMap) {
    Playtest game = Playtest::newGame({.map = 1});
    for (const int map : {1, 3, 4, 5, 240, 2}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.clearCreatures();
        game.tap("btn_minimap");
        game.waitForPanel(UIPanelType::Map);
        const std::vector<ExitSign> signs = exitSignsOn("PanelMap/img_map");
        std::vector<std::string> names;
        for (const ExitSign& sign : signs) {
            EXPECT_TRUE(isShown(Target(sign.object->find("sign")))) << map << " " << sign.name;
            EXPECT_TRUE(isShown(Target(nameOf(*sign.object)))) << map << " " << sign.name;
            names.push_back(sign.name);
        }
        EXPECT_THAT(names, testing::UnorderedElementsAreArray(destinationsOf(map))) << "map " << map;
        game.screenshot(format("map_exits_{0}", map));
        game.tap("PanelMap/btn_return");

        for (const ExitSign& sign : signs) {
            game.walkTo(sign.place, 1.2f);
            EXPECT_EQ(GameConfig::getMapName(gateInReach()), sign.name) << "at the sign of map " << map;

            const Area window = Target("btn_minimap/view").get().get<Rect>()->screenArea();
            const std::vector<ExitSign> minimapSigns = exitSignsOn("btn_minimap/img_map");
            const auto onMinimap =
                std::ranges::find_if(minimapSigns, [&](const ExitSign& it) { return it.id == sign.id; });
            ASSERT_NE(onMinimap, minimapSigns.end()) << map << " " << sign.name;
            const float off =
                glm::distance(Vec2(onMinimap->object->position()), Vec2(Target("btn_minimap/map_ok").get().position()));
            EXPECT_LT(off, window.size().x / 8) << "the minimap's sign of " << sign.name << " on map " << map;
            game.screenshot(format("map_{0}_{1}", map, sign.id));
        }
    }
}

/// Which of two objects of one canvas is drawn later: parents before their children, siblings in order.
bool drawnAfter(const Object& a, const Object& b) {
    const auto path = [](const Object& object) {
        std::vector<int> indices;
        for (const Object* at = &object; at->parent(); at = at->parent().operator->()) {
            indices.insert(indices.begin(), at->siblingIndex());
        }
        return indices;
    };
    return path(a) > path(b);
}

/// What an exit's name on a map must not run under: every sign, mark and badge drawn over that map.
std::vector<Ref<Object>> signsAndBadges(const Target& picture, std::initializer_list<const char*> badges) {
    std::vector<Ref<Object>> found;
    for (Object* child : picture.get().childrenView()) {
        if (!child->name().starts_with("exit_"))
            found.push_back(child);
        else if (const Ref<Object> arrow = child->find("sign"))
            found.push_back(arrow);
    }
    for (const char* badge : badges) found.push_back(Target(badge).get());
    return found;
}

/// Names that some sign or badge drawn after it overlaps, or that `inside` does not hold whole.
std::vector<std::string> coveredNames(const Target& picture, std::initializer_list<const char*> badges,
                                      const std::function<bool(const Area&)>& inside) {
    std::vector<std::string> faults;
    const std::vector<Ref<Object>> above = signsAndBadges(picture, badges);
    for (const Object* sign : picture.get().childrenView()) {
        if (!sign->name().starts_with("exit_")) continue;
        const Ref<Object> name = nameOf(*sign);
        if (!name || !name->isActive()) continue;
        const Area area = Rect::of(*name).screenArea();
        if (!inside(area)) faults.push_back(textOf(name) + " is cut");
        for (const Ref<Object>& other : above) {
            if (!other->isActive() || !drawnAfter(*other, *name)) continue;
            const Area overlap = area.within(Rect::of(*other).screenArea());
            if (!overlap.grown(-1).isEmpty()) faults.push_back(textOf(name) + " is under " + other->name());
        }
    }
    return faults;
}

// Wherever a newcomer stands to read the map, by an exit or a save point, every exit's name that the map panel or the
// minimap shows is whole on its map and over every sign, mark and badge, his own arrow's too, at both widths of screen.
TEST(ExitNames, StayWholeOnTheirMapsAndOverEverySignAndBadge) {
    Playtest game = Playtest::newGame({.map = 1});
    for (const int map : {1, 3, 4, 5, 240}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.clearCreatures();
        game.tap("btn_minimap");
        game.waitForPanel(UIPanelType::Map);
        std::vector<std::pair<std::string, Vec3>> stops;
        for (const ExitSign& sign : exitSignsOn("PanelMap/img_map")) stops.emplace_back(sign.name, sign.place);
        game.tap("PanelMap/btn_return");
        for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
            if (row.mapsrc == map && row.type == OperationIconType::save)
                stops.emplace_back("save point", Vec3(row.x, row.y, row.z));
        }

        for (const auto& [what, place] : stops) {
            game.walkTo(place, what.starts_with("exit_") ? 1.2f : 2.5f);  // a fire is walked round
            for (const auto& [width, height] : {std::pair(1280, 720), {2400, 1080}}) {
                Application::setScreenSize(width, height);
                runFrames(2);
                const std::string where = format("map {0} by {1} at {2}", map, what, width);
                const Area window = Rect::of(Target("btn_minimap/view").get()).screenArea();
                const auto inWindow = [&](const Area& area) {
                    for (const Vec2& corner :
                         {area.min, area.max, Vec2(area.min.x, area.max.y), Vec2(area.max.x, area.min.y)})
                        if (glm::distance(corner, window.center()) > window.size().y / 2 + 1) return false;
                    return true;
                };
                EXPECT_THAT(coveredNames("btn_minimap/img_map",
                                         {"btn_minimap/map_ok", "btn_minimap/name", "btn_minimap/north"}, inWindow),
                            testing::IsEmpty())
                    << "on the minimap, " << where;
                if (what.starts_with("exit_")) {
                    const Ref<Object> own = nameOf(Target("btn_minimap/img_map").get().find(what).operator*());
                    EXPECT_TRUE(own && own->isActive()) << "the minimap names the exit, " << where;
                }

                game.tap("btn_minimap");
                game.waitForPanel(UIPanelType::Map);
                const Area picture = Rect::of(Target("PanelMap/img_map").get()).screenArea().grown(1);
                const auto onPicture = [&](const Area& area) {
                    return glm::all(glm::greaterThanEqual(area.min, picture.min)) &&
                           glm::all(glm::lessThanEqual(area.max, picture.max));
                };
                EXPECT_THAT(coveredNames("PanelMap/img_map", {"PanelMap/playerimg", "PanelMap/north"}, onPicture),
                            testing::IsEmpty())
                    << "on the map panel, " << where;
                if (width == 2400) game.screenshot(format("exit_names_{0}_{1}", map, toInt(place.x)));
                game.tap("PanelMap/btn_return");
            }
            Application::setScreenSize(1280, 720);
            runFrames(2);
        }
    }
}

/// The part of a name's rectangle that its letters take, on the screen.
Area lettersOf(Object& name) {
    const Rect& rect = Rect::of(name);
    Area area = rect.screenArea();
    const Vec2 scale = area.size() / rect.size();
    const Vec2 spare = glm::max(Vec2(0), area.size() - name.get<Text>()->contentSize() * scale);
    const Vec2 before(rect.pivot().x, 0.5f);  // a name is aligned to the side of its pivot, and in the middle upright
    area.min += spare * before;
    area.max -= spare * (Vec2(1) - before);
    return area;
}

float gapBetween(const Area& a, const Area& b) {
    const Vec2 apart = glm::max(Vec2(0), glm::max(a.min - b.max, b.min - a.max));
    return glm::length(apart);
}

/// Names of exits that some other sign of the picture lies as near to as their own arrow, or nearer; or, with
/// `touchingOnly`, that some other sign touches.
std::vector<std::string> namesNearerOtherSigns(const Target& picture, bool touchingOnly = false) {
    std::vector<std::string> faults;
    for (Object* sign : picture.get().childrenView()) {
        if (!sign->name().starts_with("exit_")) continue;
        const Ref<Object> name = nameOf(*sign);
        if (!name || !name->isActive()) continue;
        const Area letters = lettersOf(*name);
        const float own = touchingOnly ? 0 : gapBetween(letters, Rect::of(*sign->find("sign")).screenArea());
        for (Object* other : picture.get().childrenView()) {
            if (other == sign) continue;
            const Ref<Object> mark = other->name().starts_with("exit_") ? other->find("sign") : Ref<Object>(other);
            if (!mark || !mark->isActive()) continue;
            const float gap = gapBetween(letters, Rect::of(*mark).screenArea());
            if (gap <= own)
                faults.push_back(format("{0} by {1} ({2} against {3})", textOf(name), other->name(), gap, own));
        }
    }
    return faults;
}

// An exit's name lies by its own arrow, and no other sign lies as near to it, so that a newcomer does not take it for
// the name of the fire beside it or of where he stands: on the map panel of every map. The minimap turns with the
// view, and shows no name that the turn lays over another sign.
TEST(ExitNames, LieNearerTheirOwnArrowThanAnyOtherSign) {
    Playtest game = Playtest::newGame({.map = 3});
    for (const int map : {3, 1, 4, 5, 240}) {
        if (map != GameData::inst().playerData.map) game.travelTo(map);
        game.clearCreatures();
        EXPECT_THAT(namesNearerOtherSigns("btn_minimap/img_map", true), testing::IsEmpty())
            << "the minimap of map " << map;
        game.screenshot(format("minimap_exit_names_{0}", map));
        game.tap("btn_minimap");
        game.waitForPanel(UIPanelType::Map);
        EXPECT_THAT(namesNearerOtherSigns("PanelMap/img_map"), testing::IsEmpty()) << "the map panel of map " << map;
        game.screenshot(format("exit_names_by_their_arrows_{0}", map));
        game.tap("PanelMap/btn_return");
    }
}

// Walking up to each exit of the outpost and of the town, a newcomer keeps his own arrow in sight on the minimap: no
// exit's name lies over it on the way, however near the name's own sign he comes (the last steps to a sign at the map's
// edge are barred).
TEST(ExitNames, NeverLieOverThePlayersArrowOnTheMinimap) {
    Playtest game = Playtest::newGame({.map = 1});
    int looked = 0;
    for (const int map : {5, 4, 1}) {
        game.travelTo(map);
        game.clearCreatures();
        for (const ExitSign& sign : exitSignsOn("btn_minimap/img_map")) {
            const Vec3 toward = glm::normalize(flat(Vec3(currentMap().centerx, 0, currentMap().centery) - sign.place));
            // Right onto the line to the exit, whichever way he came: the steering below goes straight.
            game.walkTo(sign.place + toward * 24.0f);
            // The names that lay over the arrow, each with the farthest and the nearest of the exit that it did so.
            std::map<std::string, std::pair<float, float>> over;
            const auto lookAtTheArrow = [&] {
                ++looked;
                const Area arrow = Rect::of(Target("btn_minimap/map_ok").get()).screenArea().grown(-4);
                const float away = distanceOnGround(game.position(), sign.place);
                for (const ExitSign& other : exitSignsOn("btn_minimap/img_map")) {
                    const Ref<Object> name = nameOf(*other.object);
                    if (!name || !name->isActive() || Rect::of(*name).screenArea().within(arrow).isEmpty()) continue;
                    auto [at, isNew] = over.try_emplace(other.name, away, away);
                    at->second.second = away;
                }
            };
            for (int step = 0; step < 80 && distanceOnGround(game.position(), sign.place) > 1.5f; ++step)
                game.steer(-toward, 0.1f, lookAtTheArrow);
            EXPECT_LT(distanceOnGround(game.position(), sign.place), 10) << "short of the exit to " << sign.name;
            std::vector<std::string> covered;
            for (const auto& [name, from] : over)
                covered.push_back(format("{0}, from {1:0.0} m to {2:0.0} m", name, from.first, from.second));
            EXPECT_THAT(covered, testing::IsEmpty()) << "walking up to the exit to " << sign.name << " on map " << map;
            game.screenshot(format("minimap_arrow_{0}_{1}", map, sign.id));
        }
    }
    EXPECT_GT(looked, 100);
}

/// The nearest that a hostile creature comes to the player, less the distance from which it sees him, over the
/// first seconds after he arrives: below 0 when one saw him.
float nearestHostileGap(Playtest& game, float seconds) {
    float gap = INFINITY;
    for (float waited = 0; waited <= seconds; waited += 0.1f) {
        for (const Ref<MonsterBase> creature : MonsterBase::MonsterList) {
            if (!creature || creature->isDead() || !creature->isAttacker()) continue;
            gap = std::min(gap, distanceOnGround(creature->object().position(), game.position()) - creature->view);
        }
        game.wait(0.1f);
    }
    return gap;
}

// A player who comes through an exit, however weak, has a moment on arrival before anything hostile is at him:
// no creature waits within sight of where each exit sets him down.
TEST(MapExits, LeaveThePlayerAMomentOnArrivalBeforeAnythingHostileSeesHim) {
    constexpr float Moment = 2;
    Playtest game = Playtest::newGame({.map = 1});
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.type != OperationIconType::mapGate) continue;
        const int from = row.mapsrc, to = row.paramAt(1);
        if (from != GameData::inst().playerData.map) game.travelTo(from);
        game.clearCreatures();
        game.passGate(to);
        const Vec3 arrival = game.position();
        EXPECT_GT(nearestHostileGap(game, Moment), 0)
            << "arriving on map " << to << " from map " << from << " at (" << arrival.x << ", " << arrival.z << ")";
    }
}

// A wounded player who flees to an exit with a wolf at his heels taps its button, or the plate over it that reads
// "go to" the next map, while he is bitten, and is on the next map at once: exits of the woods, the camp and the town.
TEST(MapExits, TakeABittenPlayerAwayAtOnce) {
    constexpr int Wolf = 104;
    const struct {
        int from, to;
        const char* tapped;
    } cases[] = {
        {3, 5, "PanelMapGate/btn_gate"}, {3, 1, "btn_opbtn0"}, {1, 3, "PanelMapGate/btn_gate"}, {4, 5, "btn_opbtn0"}};
    Playtest game = Playtest::newGame({.map = 3});
    for (const auto& [from, to, tapped] : cases) {
        if (from != GameData::inst().playerData.map) game.travelTo(from);
        game.clearCreatures();
        const MapObjInfo* gate = GameConfig::getGateMapObjInfo(from, to);
        ASSERT_NE(gate, nullptr);
        game.walkTo(gate->id);
        const Vec3 behind = game.position() - game.player().object().forward() * 1.2f;
        Monster::create(Wolf, behind, lookRotation(game.player().object().forward()));
        const int before = GameData::inst().playerData.hp;
        game.waitFor("a bite", [&] { return GameData::inst().playerData.hp < before; });
        ASSERT_EQ(gateInReach(), to) << "bitten at the exit of map " << from << " to map " << to;
        game.tap(tapped);
        game.wait(0.5f);
        EXPECT_EQ(GameData::inst().playerData.map, to)
            << "half a second after a tap on " << tapped << " at the exit of map " << from;
        game.waitForMap();
        game.screenshot(format("bitten_through_{0}_{1}", from, to));
    }
}

// No hunter waits by an exit: whatever a hostile spawn point puts down wanders within sight neither of the gate nor of
// the last steps of the way to it, so that a player who makes for an exit is not met there every time.
TEST(MapExits, HaveNoHostileSpawnWaitingOnTheirLastSteps) {
    constexpr float LastSteps = 5;
    Playtest game = Playtest::newGame({.map = 3});
    for (const auto& [id, gate] : GameConfig::m_mapObjInfoList) {
        if (gate.type != OperationIconType::mapGate) continue;
        const std::vector<MonGenInfo>* spawns = GameConfig::getMonGenList(gate.mapsrc);
        if (!spawns) continue;
        for (const MonGenInfo& spawn : *spawns) {
            for (const int kind : spawn.monsters) {
                const MonInfo* creature = GameConfig::getMonsterInfo(kind);
                if (!spawn.isActive() || !creature || creature->MonAI != MonsterAI::ATTACK) continue;
                const float roams = spawn.range + MonsterObject::HomeRange + creature->view;
                EXPECT_GE(distanceOnGround({spawn.x, 0, spawn.z}, {gate.x, 0, gate.z}), roams + LastSteps)
                    << creature->name << " of spawn " << spawn.id << " by the exit of map " << gate.mapsrc << " to map "
                    << gate.paramAt(1);
            }
        }
    }
}

// A newcomer keeps to the pavement on his way out of town, walks past the post at the barrier's end and is stopped
// there by the map's edge, under the arrow of the exit: wherever he comes to rest between the gate's line and the
// edge, across the whole way that the barrier closes and a step beyond its ends, the exit's button is up.
TEST(MapExits, AnswerAPlayerWhoWalksToTheEdgeBesideTheirPosts) {
    constexpr float Across = 4.5f, Every = 0.5f, From = 8, Walk = 8;
    Playtest game = Playtest::newGame({.map = 1});
    std::vector<std::string> missed;
    for (const auto& [id, row] : GameConfig::m_mapObjInfoList) {
        if (row.type != OperationIconType::mapGate) continue;
        if (row.mapsrc != GameData::inst().playerData.map) game.travelTo(row.mapsrc);
        const float ground = game.position().y;
        const Vec3 line(row.x, ground, row.z), out = turnAbout(Up, row.ry) * Vec3(0, 0, 1),
                                               side = turnAbout(Up, row.ry) * Vec3(1, 0, 0);
        for (float off = -Across - 1; off <= Across + 1.01f; off += Every) {
            game.clearCreatures();
            PlayerData& body = GameData::inst().playerData;
            body.hp = body.hunger = body.thirsty = 100;
            game.teleport(line + side * off - out * From);
            game.wait(0.2f);
            game.steer(out, Walk);
            const Vec3 at = game.position();
            const float beyond = glm::dot(at - line, out);
            if (GameData::inst().playerData.map != row.mapsrc) {
                game.travelTo(row.mapsrc);
                continue;
            }
            if (beyond > 0 && std::abs(glm::dot(at - line, side)) <= Across && gateInReach() != row.paramAt(1))
                missed.push_back(
                    format("the exit of map {0} to map {1}: held {2:0.00} m beyond its line and "
                           "{3:0.00} m to its side, at ({4:0.00}, {5:0.00}), with no button",
                           row.mapsrc, row.paramAt(1), beyond, glm::dot(at - line, side), at.x, at.z));
        }
    }
    std::string listed;
    for (const std::string& one : missed) listed += "\n" + one;
    EXPECT_TRUE(missed.empty()) << missed.size() << " stops with no button:" << listed;
}

}  // namespace
}  // namespace test
