/*
 * Checks tables row by row in step with the reader that the game uses, and files problems instead
 * of stopping at the first. walk() marks a table as seen and points `row_` at the row being read;
 * the checks called from its visitor report at that row. refuseOthers() and reportMissingTables()
 * draw on what the walks have gathered, so they belong after the last walk.
 */
#include "pack/row_checker.h"

#include <algorithm>

namespace pack {

namespace {

/// For the author's remarks; the game does not read it.
constexpr std::string_view NoteColumn = "note";

bool isTalk(const std::string& table) { return table.starts_with("quest/"); }

/// Beyond its first two cells a talk line is read by position, so those columns may have any name.
bool readsByPosition(const std::string& table, std::size_t column) { return isTalk(table) && column >= 2; }

}  // namespace

const Table* RowChecker::find(const std::string& name) const {
    const auto found = content_.tables.find("cfg/" + name + ".csv");
    return found == content_.tables.end() ? nullptr : &found->second;
}

void RowChecker::walk(const std::string& name, const NamedFields& fields,
                      const std::function<void(const game::TableReader&)>& visit) {
    const Table* table = find(name);
    if (!table) {
        if (!isTalk(name)) missing_.insert(name);
        return;
    }
    // Kept by address, which refuseOthers() compares, so the tables must stay where they are in
    // between.
    walked_.insert(table);

    for (std::size_t i = 0; i < table->header.size(); ++i) {
        const std::string& column = table->header[i];
        const bool isField = std::ranges::any_of(fields, [&](const auto& field) { return field.first == column; });
        if (isField || column == NoteColumn || readsByPosition(name, i)) continue;
        // In a table of several files, blame one that fills the column.
        const auto user =
            std::ranges::find_if(table->rows, [&](const Table::Row& row) { return !row.cells[i].empty(); });
        problems_.add({user == table->rows.end() ? table->path : user->place.file, 1},
                      "unknown column " + inQuotes(column));
    }

    // The rows are written out as CSV and read back, one next() for each row, which keeps `reader`
    // and `row` together. `row_` is set before the visit because require() takes its place from
    // there.
    const std::string text = table->csv();
    game::TableReader reader(text);
    for (const Table::Row& row : table->rows) {
        if (!reader.next()) break;
        row_ = &row;
        // A row that fails to load is reported, and the next one still gets its turn.
        problems_.attempt(row.place, [&] { visit(reader); });
    }
}

void RowChecker::refuseOthers(const std::string& folder) {
    for (const auto& [path, table] : content_.tables) {
        if (!path.starts_with(folder) || walked_.contains(&table)) continue;
        const bool talk = path.starts_with("cfg/quest/");
        problems_.add({table.path}, talk ? "no row of npc has this talk" : "the game reads no such table");
    }
}

void RowChecker::reportMissingTables() {
    for (const std::string& name : missing_) problems_.add({"cfg/" + name + ".csv"}, "the game needs this table");
}

// The ids of a table are gathered at the first question and kept, so later changes to the content
// would go unseen. An absent table leaves an empty set, in which no id is found; a cell that does
// not parse counts as 0.
bool RowChecker::has(const std::string& name, int id) {
    const auto [ids, isNew] = ids_.try_emplace(name);
    if (const Table* table = isNew ? find(name) : nullptr) {
        const std::size_t column = std::ranges::find(table->header, "id") - table->header.begin();
        for (const Table::Row& row : table->rows) {
            if (column < row.cells.size()) ids->second.insert(parseInt(row.cells[column]).value_or(0));
        }
    }
    return ids->second.contains(id);
}

// Reports and returns, so the later checks of a row still run. Call it during a walk: `row_` is
// null before the first one.
void RowChecker::require(bool holds, const std::string& problem) {
    if (!holds) problems_.add(row_->place, problem);
}

void RowChecker::row(const std::string& table, int id) {
    require(has(table, id), format("{0} has no row {1}", table, id));
}

void RowChecker::optionalRow(const std::string& table, int id) {
    if (id > 0) row(table, id);
}

void RowChecker::asset(const std::string& path) { require(content_.hasAsset(path), "there is no " + path); }

void RowChecker::sound(const std::string& name) {
    if (!name.empty()) asset("audio/" + name + ".mp3");
}

void RowChecker::scene(const std::string& name) {
    const std::string file = name + std::string(Bundle::SceneExtension);
    // Compared by file name alone, so the folder of the scene does not matter.
    const auto isIt = [&](const auto& entry) { return fileNameOf(entry.first) == file; };
    require(std::ranges::any_of(content_.items, isIt), "there is no scene " + name);
}

void RowChecker::textKey(const std::string& key) { require(content_.hasText(key), "no text has the key " + key); }

}  // namespace pack
