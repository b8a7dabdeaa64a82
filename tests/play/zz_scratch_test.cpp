/*
 * Rounds a hand-written shoreline, then steers the player from eighteen directions towards the
 * middle of the water. For each direction it prints how far from the drawn shore a well's button
 * first came in reach and where he stopped. It asserts nothing: the printed distances are the
 * result, positive on land and negative over water.
 */
#include <gtest/gtest.h>
#include "core/config/game_config.h"
#include "support/app/playtest.h"
#include "world/map/operation_icon_control.h"
#include "world/player/player_control.h"
namespace test { namespace { using namespace game;
using Outline = std::vector<Vec2>;
Outline smoothed(Outline points, int rounds) {
    for (; rounds > 0; --rounds) {
        Outline finer;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 a = points[i], b = points[(i + 1) % points.size()];
            // Cuts the corners: an edge from (0, 0) to (4, 0) leaves (1, 0) and (3, 0). Each round
            // doubles the points, so 11 become 44 after two.
            finer.insert(finer.end(), {glm::mix(a, b, 0.25f), glm::mix(a, b, 0.75f)});
        }
        points = finer;
    }
    return points;
}
bool inside(const Outline& p, Vec2 q) {
    bool in = false;
    // j trails i and starts at the last point, so the closing edge is counted too. An odd number
    // of crossings means inside.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    return in;
}
float edgeDist(const Outline& p, Vec2 q) {
    float best = 1e9;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        // The clamp keeps the nearest point on the edge itself. Neighbouring points must differ,
        // or this divides by zero.
        float t = glm::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.f, 1.f);
        best = std::min(best, glm::length(q - (a + t * (b - a))));
    }
    return inside(p, q) ? -best : best;  // positive on land
}
TEST(Scratch, Lake) {
    const Outline raw = {{3, -12}, {2, -4}, {5, 4}, {13, 10}, {24, 11}, {33, 6}, {38, -3}, {34, -13}, {25, -18}, {17, -17}, {9, -17}};
    const Outline drawn = smoothed(raw, 2);
    Playtest game = Playtest::newGame({.map = 3});
    game.clearCreatures();
    const Vec2 centre(20, -3);
    for (int angle = 0; angle < 360; angle += 20) {
        const Vec2 dir(std::sin(glm::radians(float(angle))), std::cos(glm::radians(float(angle))));
        float r = 8;
        while (edgeDist(drawn, centre + dir * r) < 3) r += 0.1f;
        const Vec2 start = centre + dir * r;
        game.player().setPosAndRotate({start.x, 0.5f, start.y}, {});
        game.wait(0.3f);
        // 99 stands for no button seen.
        float firstButton = 99;
        Vec3 last = game.position();
        int still = 0;
        // Twenty steps in a row with under 0.005 of movement count as stopped.
        for (int step = 0; step < 300 && still < 20; ++step) {
            game.steer({-dir.x, 0, -dir.y}, 0.05f);
            const Vec2 at(game.position().x, game.position().z);
            bool well = false;
            for (auto p : OperationIconControl::enterList) well |= p->type == OperationIconType::well;
            if (well && firstButton == 99) firstButton = edgeDist(drawn, at);
            still = glm::length(game.position() - last) < 0.005f ? still + 1 : 0;
            last = game.position();
        }
        const Vec2 at(game.position().x, game.position().z);
        std::cout << "angle " << angle << " button from " << firstButton << " stops at " << edgeDist(drawn, at)
                  << " (outline " << edgeDist(raw, at) << ")" << std::endl;
    }
}
}}
