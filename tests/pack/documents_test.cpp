/*
 * Checks how YAML documents with templates, parameters and short forms expand into plain trees.
 * expand() parses a palette, a small kit and the text under test together and demands that no
 * problem is reported; canonical() makes two trees comparable whatever the order of their map
 * members. The later tests read positions and values directly, because smoothed lines need a
 * tolerance and scattered copies are held to rules rather than to one written result.
 */
#include "pack/documents.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>

namespace pack {
namespace {

using testing::IsEmpty;

// bark halves each channel of wood: 80, 40 and 20 become 40, 20 and 10 in hex. The road runs from
// (-50, 0) to (50, 0), and 4 is the distance to keep from its middle.
const Source Palette{"palette.yaml", "wood: '#804020'\nbark: $wood*0.5\nroads: [[-50, 0, 50, 0, 4]]"};
// half follows from w, so passing w: 10 gives the size [10, 5]. big hands on n * 1000 as w, so n:
// 2 ends as [2000, 1000].
const Source Kit{"ui/kit.set.yaml", R"(
button:
  params: {label: ok, w: 300, half: $(w / 2), icon: null, body: []}
  A: {size: [$w, $half], deep: {x: 1, y: 2}}
  B:
  children:
    frame: {children: {text: {T: {text: $label, size: 1}}, dot: }}
    icon: {if: $icon}
    body: {children: $body}
big: {base: button, params: {n: 1}, with: {w: $(n * 1000)}, remove: [frame, body]}
)"};

/// Expands a template beside the kit. Its sources live until the test ends.
Value expand(const std::string& yaml) {
    // A deque leaves its elements in place as it grows, so references to earlier sources stay
    // valid through later calls.
    static std::deque<Source> sources;
    Problems problems;
    Documents documents;
    for (const Source* source : {&Palette, &Kit}) documents.add(Value::parse(*source), problems);
    documents.add(Value::parse(sources.emplace_back(Source{"x.prefab.yaml", yaml})), problems);
    Value root = documents.expand(documents.all().at("x.prefab"), problems);
    EXPECT_THAT(problems.lines(), IsEmpty());
    return root;
}

/// JSON with the members of maps sorted, since their order means nothing here.
std::string canonical(Value value) {
    const std::function<void(Value&)> sort = [&](Value& inner) {
        if (inner.isMap()) std::ranges::sort(inner.items, {}, &Value::key);
        std::ranges::for_each(inner.items, sort);
    };
    value.take("name");
    sort(value);
    return value.json();
}

TEST(Documents, ShortFormsStandForPlainTrees) {
    // In the case with every: 3.2, the side of length 9 is split into round(9 / 3.2) = 3 pieces of
    // 3, centred at 1.5, 4.5 and 7.5, and avoid removes the middle one, 0.5 from its centre. The
    // side of length 4 stays one piece, turned by 90 degrees.
    const struct {
        const char *written, *meant;
    } cases[] = {
        {"A: [$wood, $bark, $wood*2@0.5, $$wood, 5$, '7', 7]",
         "A: ['#804020', '#402010', '#ff804080', $wood, 5$, '7', 7]"},
        {"A: [$(1 + 2 * 3), $((1 + 2) * -3), $(7 % 4 > 2), $(sin(30)), a$(floor(2.7))_b]", "A: [7, -9, 1, 0.5, a2_b]"},
        {"{define: {d: &d {x: 1, y: 2}}, A: {<<: *d, y: 3}}", "A: {x: 1, y: 3}"},
        {"{base: ui/button, with: {w: 10, label: 'no', icon: a, body: [{name: k}]}, A: {deep: {y: 5}}}",
         "{A: {size: [10, 5], deep: {x: 1, y: 5}}, B: {}, children: [{name: frame, children: [{name: text, T: {text: "
         "'no', "
         "size: 1}}, {name: dot}]}, {name: icon}, {name: body, children: [{name: k}]}]}"},
        {"{base: ui/button, remove: [A, dot, body], edit: {frame/text: {T: {size: 9}, children: {m: }}}, children: {n: "
         "}}",
         "{B: {}, children: [{name: frame, children: [{name: text, T: {text: ok, size: 9}, children: [{name: m}]}]}, "
         "{name: n}]}"},
        {"children: [{base: ui/big, with: {n: 2, icon: a}, remove: B}]",
         "children: [{name: big, A: {size: [2000, 1000], deep: {x: 1, y: 2}}, children: [{name: icon}]}]"},
        {"{params: {p: 4}, define: {leg: {params: {q: 1}, A: [$p, $q]}}, children: {7: {base: leg, with: {q: 2}}}}",
         "children: [{name: '7', A: [4, 2]}]"},
        {"children: {p$i: {position: [1, 1, 1], repeat: {count: 2, step: [2, 0, 0]}}}",
         "children: [{name: p0, position: [1, 1, 1]}, {name: p1, position: [3, 1, 1]}]"},
        {"children: [{repeat: {count: [2, 1, 2], step: [2, 0, 3]}, if: $iz}]",
         "children: [{position: [0, 0, 3]}, {position: [2, 0, 3]}]"},
        {"children: [{scale: 2, rotation: [5, 10, 0], at: [[1, 2, 3, 90, 1.5]]}]",
         "children: [{position: [1, 2, 3], rotation: [5, 100, 0], scale: [3, 3, 3]}]"},
        {"children: [{A: $len, along: {line: [[1, 0], [1, 9], [5, 9]], every: 3.2, avoid: [1, 4, 1]}}]",
         "children: [{A: 3, position: [1, 0, 1.5]}, {A: 3, position: [1, 0, 7.5]}, "
         "{A: 4, position: [3, 0, 9], rotation: [0, 90, 0]}]"},
        {"children: [{along: {line: [[0, 0], [0, 4], [4, 4], [4, 0]], closed: true, "
         "avoid: [{line: [[0, 1], [0, 3], [2, 5]], radius: 0.8}, {polygon: [[5, 5], [5, -1], [1, 1]]}]}}]",
         "children: [{position: [2, 0, 0], rotation: [0, -90, 0]}]"},
        {"children: {a$it: {each: [x, y]}, b: {each: [{v: 1}], A: $v}}",
         "children: [{name: ax}, {name: ay}, {name: b, A: 1}]"},
    };
    // In the closed case each side gets one copy at its middle. The avoided line, radius 0.8,
    // removes (0, 2) and also (2, 4), which is 0.71 away; the polygon holds (4, 2), so only (2, 0)
    // is left.
    for (const auto& [written, meant] : cases) {
        EXPECT_EQ(canonical(expand(written)), canonical(Value::parse({"", meant}))) << written;
    }
}

// Laid along a line whose corners are cut as its drawing's are, the copies follow the cut corners.
TEST(Documents, AlongASmoothedLineFollowsItsCutCorners) {
    const Value root = expand("children: [{A: $len, along: {line: [[0, 0], [0, 8], [6, 8]], smooth: 1}}]");
    // One round of cutting replaces the corner (0, 8) by points a quarter of each side away, (0,
    // 6) and (1.5, 8). The cut is sqrt(1.5² + 2²) = 2.5 long with its middle at (0.75, 7), and the
    // last side shrinks from 6 to 4.5.
    const struct { double x, z, len; } meant[] = {{0, 3, 6}, {0.75, 7, 2.5}, {3.75, 8, 4.5}};
    const auto& copies = root.require("children").items;
    ASSERT_EQ(copies.size(), std::size(meant));
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const std::vector<double> position = copies[i].require("position").numbers();
        EXPECT_NEAR(position[0], meant[i].x, 1e-9) << i;
        EXPECT_NEAR(position[2], meant[i].z, 1e-9) << i;
        EXPECT_NEAR(copies[i].require("A").number(), meant[i].len, 1e-9) << i;
    }
}

// A copy that stands in the way is cleared without reshuffling the rest: each keeps its place and its number.
TEST(Documents, ScatterClearsACopyAndLeavesTheOthersAsTheyWere) {
    const auto forest = [](const std::string& clear) {
        return expand("children: [{A: $i, scatter: {count: 12, area: [0, 0, 40], spacing: 3, seed: 1" + clear + "}}]")
            .require("children")
            .items;
    };
    const std::vector<Value> all = forest("");
    const std::vector<double> second = all[1].require("position").numbers();
    // to_string() keeps six decimals, so the radius of 0.1 absorbs the rounding, while the spacing
    // of 3 keeps the other copies well outside it.
    const std::vector<Value> cleared =
        forest(", clear: [[" + std::to_string(second[0]) + ", " + std::to_string(second[2]) + ", 0.1]]");
    ASSERT_EQ(cleared.size(), all.size() - 1);
    EXPECT_EQ(cleared[0].json(), all[0].json());
    for (std::size_t i = 1; i < cleared.size(); ++i) EXPECT_EQ(cleared[i].json(), all[i + 1].json()) << i;
}

TEST(Documents, ScatterKeepsToItsAreaAndOutOfTheWay) {
    const auto forest = [](const std::string& seed) {
        return expand("children: [{A: $(1~2), scatter: {count: 80, area: [0, 0, 40], spacing: 3, seed: " + seed +
                      ", avoid: [$roads, [5, 5, 40, 40]]}}]");
    };
    const Value root = forest("1");
    std::vector<glm::dvec2> spots;
    std::set<double> draws;
    for (const Value& tree : root.require("children").items) {
        const std::vector<double> position = tree.require("position").numbers();
        const glm::dvec2 spot(position[0], position[2]);
        EXPECT_LE(glm::length(spot), 40);
        EXPECT_GT(std::abs(spot.y), 4);
        // The second avoided area is a rectangle from (5, 5) to (40, 40). Its far edges need no
        // check, because no spot within 40 of the origin lies beyond them.
        EXPECT_FALSE(spot.x > 5 && spot.y > 5);
        for (glm::dvec2 other : spots) EXPECT_GT(glm::distance(spot, other), 2.999);
        spots.push_back(spot);
        draws.insert(tree.require("A").number());
    }
    EXPECT_EQ(spots.size(), 80u);
    // $(1~2) has to be drawn anew for each copy; one shared draw would leave a single value in the
    // set. A few equal draws are tolerated.
    EXPECT_GT(draws.size(), 70u);
    EXPECT_TRUE(*draws.begin() >= 1 && *draws.rbegin() <= 2);
    EXPECT_EQ(forest("1").json(), root.json());
    EXPECT_NE(forest("2").json(), root.json());
}

}  // namespace
}  // namespace pack
