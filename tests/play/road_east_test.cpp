#include <map>

#include "core/config/game_config.h"
#include "fight_test.h"
#include "foundation/game_message.h"
#include "world/creatures/creature.h"

namespace test::fight {
namespace {

constexpr Item Knife = Item{2012}, Crowbar = Item{2015};
constexpr int Outpost = 5;

struct Setting {
    const char* name;
    Item weapon;
    int hour;
    bool sleepy;  ///< 困倦, as after a night on the road: his blows keep nine tenths of their power
};

void PrintTo(const Setting& setting, std::ostream* out) { *out << setting.name; }

/// One bite, as he took it.
struct Bite {
    const RoleBase* biter;
    int kind;  ///< its row, or 0 when no creature dealt it
    int health;
    double at;
    bool dangerous;  ///< in the hours when creatures bite harder
};

class RoadEast : public testing::TestWithParam<Setting> {
protected:
    Playtest game = Playtest::newGame();
    GameData& data = GameData::inst();
};

// Out of the outpost's gate on the third day, a newcomer takes the road east to the town, past the wrecked trucks where
// two infected wait, and on to the junction, where a walker or a runner comes. He holds the attack button from the
// moment something that hunts him is a few steps off, until nothing is. Each bite takes what its row gives, raised by
// the dangerous hours before dawn, and each creature bites once in its pace of two seconds: a newcomer who lost 37
// health between two of his screenshots 9.6 s apart, at dawn and sleepy, against one nearly dead walker, took four
// such bites while he looked and decided, not one blow that took more.
TEST_P(RoadEast, EachBiteIsWhatItsRowGives) {
    constexpr float Near = 4.5f, Longest = 120, Frame = 0.05f, Pace = 2;
    const auto [name, weapon, hour, sleepy] = GetParam();
    game.travelTo(Outpost);
    game.skipToHour(hour);
    data.playerData.gameTime += 2 * MinutesPerDay;
    data.setEquipmentItem(game.give(weapon)->id);
    if (sleepy) {
        data.playerData.m_stateSleepy = GameConfig::StateSleepyEnable + 100;
        data.setStatus(StatusType::sleepy, true);
    }
    game.walkTo(Vec3{0, 0.5f, -6});  // out of the gate
    data.playerData.hp = data.getMaxHP();
    const int start = data.playerData.hp;

    std::vector<Bite> bites;
    GameMessage::inst().addEventListener(GameMessage::EventPlayerHurt, &bites, [&](int, const EventData& hurt) {
        const Ref<RoleBase> biter = game.player().m_lastKiller;
        const Ref<MonsterBase> creature = biter ? biter.as<MonsterBase>() : nullptr;
        bites.push_back({biter.get(), creature ? creature->defId() : 0, hurt[0], Time::preciseNow(),
                         GameData::inst().isDagerousTime()});
    });
    const auto hunters = [&](float within) {
        return living([&](const MonsterBase& creature) {
                   return creature.isHostile() && creature.target().get() == &game.player() &&
                          distanceOnGround(creature.object().position(), game.position()) < within;
               })
            .size();
    };
    const Vec3 way[] = {{8, 0.5f, -14}, {20, 0.5f, -22}, {30, 0.5f, -14}, {36, 0.5f, -8}};
    size_t leg = 0;
    int fights = 0;
    std::optional<Finger> thumb;
    float quiet = 0;
    for (float t = 0; t < Longest && !data.isDead() && (leg < std::size(way) || thumb); t += Frame) {
        if (!thumb && hunters(Near) > 0) thumb.emplace("attackjoy"), ++fights;
        quiet = hunters(Near + 1) == 0 ? quiet + Frame : 0;
        if (thumb && quiet >= 0.5f) thumb.reset();
        if (thumb || leg >= std::size(way)) {
            engine::runFrame(Frame);
            continue;
        }
        game.steer(flat(way[leg] - game.position()), Frame);
        if (distanceOnGround(game.position(), way[leg]) < 1) ++leg;
    }
    GameMessage::inst().removeAllEventWithListener(&bites);
    game.screenshot(format("road_east_{0}", name));

    std::map<const RoleBase*, double> last;
    std::string told;
    for (const auto& [biter, kind, health, at, dangerous] : bites) {
        const MonInfo* row = GameConfig::getMonsterInfo(kind);
        told += format(" {0} of {1}@{2:F1}s", health, row ? row->name : std::string("nothing"), at);
        ASSERT_TRUE(row) << "a wound that no creature dealt:" << told;
        const float raised = 1 + GameConfig::DangerousTime_MonAttackInc;
        const int most = dangerous ? roundToInt(raised * static_cast<float>(row->attack)) : row->attack;
        EXPECT_LE(health, most) << told;
        if (last.contains(biter)) {
            EXPECT_GE(at - last[biter], Pace - 0.05) << told;
        }
        last[biter] = at;
    }
    std::cerr << format("{0}: {1} fights, health {2} -> {3}, {4} bites:{5}\n", name, fights, start, data.playerData.hp,
                        bites.size(), told);
    EXPECT_FALSE(data.isDead());
    EXPECT_GT(fights, 0) << "nothing came at him";
}

INSTANTIATE_TEST_SUITE_P(Played, RoadEast,
                         testing::Values(Setting{"knife_dawn_sleepy", Knife, 4, true},
                                         Setting{"crowbar_dawn_sleepy", Crowbar, 4, true},
                                         Setting{"knife_day", Knife, 13, false},
                                         Setting{"crowbar_day", Crowbar, 13, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace test::fight
