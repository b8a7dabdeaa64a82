/*
 * Turns the member of a node that asks for copies into a list of stamps. takeStamps removes that
 * member, evaluates it in the scope and hands it to the maker that its name selects, which checks
 * the input and fails at the value in question. Points in the plane are (x, z) pairs, so their
 * second part becomes the offset's z. Stamp::pose then applies one stamp to a node on top of the
 * pose it has.
 */
#include "pack/stamps.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/base/math.h"
#include "pack/area.h"

namespace pack {

namespace {

using glm::dvec2;
using glm::dvec3;

constexpr int MostCopies = 100'000;
constexpr int TriesPerCopy = 200;
constexpr int MostRounds = 4;

dvec3 vectorOf(const Value* value, double fallback) {
    if (!value) return dvec3(fallback);
    if (value->isScalar()) return dvec3(value->number());
    const std::vector<double> parts = value->numbers();
    if (parts.size() != 3) value->fail("[x, y, z] is needed here");
    return {parts[0], parts[1], parts[2]};
}

// The range is tested before the cast, since a double that int can't hold has no defined result.
// NaN fails as well, being unequal to its own floor.
int countOf(double number, const Value& at) {
    if (number < 0 || number > MostCopies || number != std::floor(number)) at.fail("that is no count of copies");
    return static_cast<int>(number);
}

// A count of 3 with a step of [2, 0, 0] puts copies at x 0, 2 and 4. Without a step they all share
// one place.
std::vector<Stamp> repeated(const Value& rule) {
    if (rule.isMap()) rule.allowOnly({"count", "step"});
    const Value& count = rule.isMap() ? rule.require("count") : rule;
    const dvec3 step = vectorOf(rule.find("step"), 0);
    std::vector<Stamp> stamps;
    if (!count.isList()) {
        for (int i = 0; i < countOf(count.number(), count); ++i) stamps.push_back({.offset = step * double(i)});
        return stamps;
    }
    const dvec3 grid = vectorOf(&count, 0);
    const int columns = countOf(grid.x, count), layers = countOf(grid.y, count), rows = countOf(grid.z, count);
    // The product is taken in double, as three counts of 100,000 would overflow an int, and must
    // itself pass as a count. A zero in any direction gives no rounds, so the divisions below
    // never meet it.
    for (int i = 0; i < countOf(double(columns) * layers * rows, count); ++i) {
        // x runs fastest, then y, then z: in a grid of [3, 2, 2], copy 7 is cell (1, 0, 1).
        const dvec3 cell(i % columns, i / columns % layers, i / columns / layers);
        Stamp& stamp = stamps.emplace_back(Stamp{.offset = step * cell});
        stamp.names.set("ix", rule.madeNumber(cell.x));
        stamp.names.set("iy", rule.madeNumber(cell.y));
        stamp.names.set("iz", rule.madeNumber(cell.z));
    }
    return stamps;
}

std::vector<Stamp> placed(const Value& rule) {
    std::vector<Stamp> stamps;
    for (const Value& spot : rule.elements()) {
        const std::vector<double> n = spot.numbers();
        if (n.size() < 3 || n.size() > 5)
            spot.fail("[x, y, z], [x, y, z, turn] or [x, y, z, turn, size] is needed here");
        stamps.push_back(
            {.offset = {n[0], n[1], n[2]}, .turn = n.size() > 3 ? n[3] : 0, .size = n.size() > 4 ? n[4] : 1});
    }
    return stamps;
}

std::vector<Stamp> listed(const Value& rule) {
    std::vector<Stamp> stamps;
    for (const Value& element : rule.elements()) {
        Stamp& stamp = stamps.emplace_back();
        // The map goes in first, because assigning it later would wipe out `it`.
        if (element.isMap()) stamp.names = element;
        stamp.names.set("it", element);
    }
    return stamps;
}

bool isCovered(dvec2 point, const std::vector<Area>& areas) {
    return std::ranges::any_of(areas, [&](const Area& area) { return area.contains(point); });
}

std::vector<Area> avoidedBy(const Value& rule) {
    const Value* avoid = rule.find("avoid");
    return avoid ? Area::allOf(*avoid) : std::vector<Area>{};
}

std::vector<Stamp> lined(const Value& rule) {
    rule.allowOnly({"line", "every", "closed", "smooth", "avoid"});
    const Value* closed = rule.find("closed");
    const bool isClosed = closed && closed->scalar() == "true";
    const Value* smooth = rule.find("smooth");
    const int rounds = smooth ? countOf(smooth->number(), *smooth) : 0;
    if (rounds > MostRounds) smooth->fail("at most " + std::to_string(MostRounds) + " rounds are allowed here");
    // Cut as a shape drawn with `smooth` has its corners cut, so that what is laid along a line follows it as drawn.
    std::vector<dvec2> points = engine::cutCorners(pointsOf(rule.require("line")), rounds, isClosed);
    // Repeating the first point gives the loop below the stretch that leads back to it.
    if (isClosed) points.push_back(points[0]);
    const Value* every = rule.find("every");
    if (every && every->number() <= 0) every->fail("a length above 0 is needed here");
    const std::vector<Area> gaps = avoidedBy(rule);

    std::vector<Stamp> stamps;
    for (std::size_t corner = 1; corner < points.size(); ++corner) {
        const dvec2 from = points[corner - 1], stretch = points[corner] - from;
        // x comes first in atan2, so the angle counts from +z towards +x: a stretch along +z turns
        // by 0 degrees, one along +x by 90.
        const double length = glm::length(stretch), turn = glm::degrees(std::atan2(stretch.x, stretch.y));
        // Each stretch is cut into equal pieces, as near to `every` as they come: a length of 10
        // with 3 asked for gives 3 pieces of 3.33. A very short stretch still gets one piece.
        const int pieces = every ? countOf(std::max(1.0, std::round(length / every->number())), rule) : 1;
        for (int piece = 0; piece < pieces; ++piece) {
            const dvec2 middle = from + stretch * ((piece + 0.5) / pieces);
            // Only a piece's middle is tested, so its ends may reach into an avoided area.
            if (isCovered(middle, gaps)) continue;
            Stamp& stamp = stamps.emplace_back(Stamp{.offset = {middle.x, 0, middle.y}, .turn = turn});
            stamp.names.set("len", rule.madeNumber(length / pieces));
        }
    }
    return stamps;
}

std::vector<Stamp> scattered(const Value& rule) {
    rule.allowOnly({"count", "area", "avoid", "clear", "spacing", "seed", "turn", "size"});
    const std::size_t count = countOf(rule.require("count").number(), rule);
    const Area area = Area::of(rule.require("area"));
    std::vector<Area> taken = avoidedBy(rule);
    const double spacing = rule.find("spacing") ? rule.require("spacing").number() : 0;
    const double turn = rule.find("turn") ? rule.require("turn").number() : 360;
    const std::vector<double> size = rule.find("size") ? rule.require("size").numbers() : std::vector{1.0, 1.0};
    if (size.size() != 2) rule.require("size").fail("[smallest, largest] is needed here");

    Dice dice(rule.find("seed") ? rule.require("seed").json() : rule.json());
    std::vector<Stamp> stamps;
    for (std::size_t tries = 0; stamps.size() < count; ++tries) {
        if (tries == count * TriesPerCopy) rule.fail("there is room for only " + std::to_string(stamps.size()));
        // Points come from the box around the area and are dropped when they lie outside it. The
        // draws go x, z, then turn and size for a kept point only; another order would give other
        // copies from the same seed.
        const dvec2 point{dice.between(area.low().x, area.high().x), dice.between(area.low().y, area.high().y)};
        if (!area.contains(point) || isCovered(point, taken)) continue;
        // A kept point joins the avoided areas, so the one test above also keeps later points away
        // from it.
        if (spacing > 0) taken.push_back(Area({point}, spacing));
        stamps.push_back({{}, {point.x, 0, point.y}, dice.between(0, turn), dice.between(size[0], size[1])});
    }
    // Left out after the draw, so that no other copy moves or changes.
    if (const Value* clear = rule.find("clear")) {
        const std::vector<Area> cleared = Area::allOf(*clear);
        for (Stamp& stamp : stamps) stamp.left = isCovered({stamp.offset.x, stamp.offset.z}, cleared);
    }
    return stamps;
}

}  // namespace

void Stamp::pose(Value& node) const {
    const auto set = [&](const char* name, dvec3 v) { node.set(name, node.madeVector(v.x, v.y, v.z)); };
    // Neutral values leave the node's member untouched. A rotation of [0, 30, 0] with a turn of 90
    // becomes [0, 120, 0], and a scale of 2 with a size of 1.5 becomes 3 each way.
    if (offset != dvec3(0)) set("position", vectorOf(node.find("position"), 0) + offset);
    if (turn != 0) set("rotation", vectorOf(node.find("rotation"), 0) + dvec3(0, turn, 0));
    if (size != 1) set("scale", vectorOf(node.find("scale"), 1) * size);
}

std::optional<std::vector<Stamp>> takeStamps(Value& node, const Scope& scope) {
    static constexpr struct {
        std::string_view name;
        std::vector<Stamp> (*make)(const Value&);
    } Rules[] = {{"repeat", repeated}, {"at", placed}, {"each", listed}, {"along", lined}, {"scatter", scattered}};

    // Stays unset when the node has no rule, which differs from the empty list that a `repeat` of
    // 0 gives.
    std::optional<std::vector<Stamp>> stamps;
    for (const auto& [name, make] : Rules) {
        const std::optional<Value> rule = node.take(name);
        if (!rule) continue;
        if (stamps) rule->fail("a node takes only one of repeat, at, each, along and scatter");
        stamps = make(scope.evaluate(*rule));
    }
    return stamps;
}

}  // namespace pack
