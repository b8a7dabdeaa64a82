#include "pack/stamps.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace pack {

namespace {

using glm::dvec2;
using glm::dvec3;

constexpr int MostCopies = 100'000;
constexpr int TriesPerCopy = 200;

dvec3 vectorOf(const Value* value, double fallback) {
    if (!value) return dvec3(fallback);
    if (value->isScalar()) return dvec3(value->number());
    const std::vector<double> parts = value->numbers();
    if (parts.size() != 3) value->fail("[x, y, z] is needed here");
    return {parts[0], parts[1], parts[2]};
}

int countOf(double number, const Value& at) {
    if (number < 0 || number > MostCopies || number != std::floor(number)) at.fail("that is no count of copies");
    return static_cast<int>(number);
}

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
    for (int i = 0; i < countOf(double(columns) * layers * rows, count); ++i) {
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
        if (element.isMap()) stamp.names = element;
        stamp.names.set("it", element);
    }
    return stamps;
}

/// A piece of ground: a rectangle, or everything within `radius` of a line, which may be a point.
struct Area {
    dvec2 from, to;
    std::optional<double> radius;

    static Area of(const Value& value) {
        const std::vector<double> n = value.numbers();
        if (n.size() == 3) return {{n[0], n[1]}, {n[0], n[1]}, n[2]};
        if (n.size() == 4) return {{n[0], n[1]}, {n[2], n[3]}, std::nullopt};
        if (n.size() == 5) return {{n[0], n[1]}, {n[2], n[3]}, n[4]};
        value.fail("an area is [x, z, radius], [x0, z0, x1, z1] or [x0, z0, x1, z1, half width]");
    }

    dvec2 low() const { return glm::min(from, to) - radius.value_or(0); }
    dvec2 high() const { return glm::max(from, to) + radius.value_or(0); }

    bool contains(dvec2 point) const {
        if (!radius) return glm::clamp(point, low(), high()) == point;
        const dvec2 line = to - from;
        const double along = from == to ? 0 : std::clamp(glm::dot(point - from, line) / glm::dot(line, line), 0.0, 1.0);
        return glm::distance(point, from + line * along) <= *radius;
    }
};

/// Lists of areas may be nested, so that a shared list and a few more can be given together.
void collectAreas(const Value& value, std::vector<Area>& areas) {
    if (!value.elements().empty() && value.items.front().isScalar()) return areas.push_back(Area::of(value));
    for (const Value& element : value.items) collectAreas(element, areas);
}

std::vector<Stamp> scattered(const Value& rule) {
    rule.allowOnly({"count", "area", "avoid", "spacing", "seed", "turn", "size"});
    const std::size_t count = countOf(rule.require("count").number(), rule);
    const Area area = Area::of(rule.require("area"));
    std::vector<Area> taken;
    if (const Value* avoid = rule.find("avoid")) collectAreas(*avoid, taken);
    const double spacing = rule.find("spacing") ? rule.require("spacing").number() : 0;
    const double turn = rule.find("turn") ? rule.require("turn").number() : 360;
    const std::vector<double> size = rule.find("size") ? rule.require("size").numbers() : std::vector{1.0, 1.0};
    if (size.size() != 2) rule.require("size").fail("[smallest, largest] is needed here");

    Dice dice(rule.find("seed") ? rule.require("seed").json() : rule.json());
    std::vector<Stamp> stamps;
    for (std::size_t tries = 0; stamps.size() < count; ++tries) {
        if (tries == count * TriesPerCopy) rule.fail("there is room for only " + std::to_string(stamps.size()));
        const dvec2 point{dice.between(area.low().x, area.high().x), dice.between(area.low().y, area.high().y)};
        const auto covers = [&](const Area& other) { return other.contains(point); };
        if (!covers(area) || std::ranges::any_of(taken, covers)) continue;
        if (spacing > 0) taken.push_back({point, point, spacing});
        stamps.push_back({{}, {point.x, 0, point.y}, dice.between(0, turn), dice.between(size[0], size[1])});
    }
    return stamps;
}

}  // namespace

void Stamp::pose(Value& node) const {
    const auto set = [&](const char* name, dvec3 v) { node.set(name, node.madeVector(v.x, v.y, v.z)); };
    if (offset != dvec3(0)) set("position", vectorOf(node.find("position"), 0) + offset);
    if (turn != 0) set("rotation", vectorOf(node.find("rotation"), 0) + dvec3(0, turn, 0));
    if (size != 1) set("scale", vectorOf(node.find("scale"), 1) * size);
}

std::optional<std::vector<Stamp>> takeStamps(Value& node, const Scope& scope) {
    static constexpr struct {
        std::string_view name;
        std::vector<Stamp> (*make)(const Value&);
    } Rules[] = {{"repeat", repeated}, {"at", placed}, {"each", listed}, {"scatter", scattered}};

    std::optional<std::vector<Stamp>> stamps;
    for (const auto& [name, make] : Rules) {
        const std::optional<Value> rule = node.take(name);
        if (!rule) continue;
        if (stamps) rule->fail("a node takes only one of repeat, at, each and scatter");
        stamps = make(scope.evaluate(*rule));
    }
    return stamps;
}

}  // namespace pack
