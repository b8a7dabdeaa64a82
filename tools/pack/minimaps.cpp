/*
 * Turns rows of the map table into pairs of jobs: a text with the place of the picture, and the
 * picture drawn from the map's scene. Rows without a usable scene or without a size are passed
 * over silently, while a shape that cannot be drawn is reported.
 */
#include <fmt/format.h>

#include <algorithm>

#include "pack/media.h"
#include "pack/top_view.h"

namespace pack {

namespace {

/// The height of the map panel's frame. A mark is saved in the pixels of that frame and shown on the main screen in
/// those of the picture, so the two must agree.
constexpr int PictureHeight = 840;
constexpr float WidestShape = 4;  ///< width over height

// An absent column gives an empty text. A row needs as many cells as the header.
std::string cellOf(const Table& table, const Table::Row& row, std::string_view column) {
    const auto found = std::ranges::find(table.header, column);
    return found == table.header.end() ? "" : row.cells[found - table.header.begin()];
}

const Item* findScene(const Content& content, const std::string& name) {
    // Goes in the order of the paths, so of two scenes with one name the first wins.
    for (const auto& [key, item] : content.items) {
        if (isScene(key) && stemOf(key) == name && !item.broken) return &item;
    }
    return nullptr;
}

}  // namespace

std::vector<Job> minimapJobs(const Content& content, Problems& problems) {
    const auto maps = content.tables.find("cfg/mapinfo.csv");
    if (maps == content.tables.end()) return {};
    std::vector<Job> jobs;
    for (const Table::Row& row : maps->second.rows) {
        const auto cell = [&](std::string_view column) { return cellOf(maps->second, row, column); };
        const auto number = [&](std::string_view column) { return parseFloat(cell(column)).value_or(0); };
        const Vec2 center(number("centerx"), number("centery")), size(number("width"), number("height"));
        const Item* scene = findScene(content, "map" + cell("src"));
        if (!scene || size == Vec2(0)) continue;
        // Allows shapes from 1:4 to 4:1: 100 by 400 passes, 100 by 401 does not. A height above
        // zero forces the width above zero too.
        if (!(size.y > 0 && size.x * WidestShape >= size.y && size.x <= size.y * WidestShape)) {
            problems.add(row.place, "no picture can be drawn for this width and height");
            continue;
        }
        const std::string path = "minimap/minimap" + cell("id");
        const std::string place = fmt::format("{},{},{}", center.x, center.y, size.y);
        jobs.push_back({path + ".txt", row.place, place, [place] { return place; }});
        // The scene's bytes are part of the recipe, so a changed scene is drawn again. The job
        // keeps a pointer to the scene, so the content must outlive it.
        jobs.push_back(
            {path + ".png", row.place, fmt::format("{} {} {} {}", PictureHeight, place, size.x, scene->bytes), [=] {
                 TopView view(center, size, PictureHeight);
                 view.draw(JsonValue::parse(scene->bytes));
                 return view.picture().encodePng();
             }});
    }
    return jobs;
}

}  // namespace pack
