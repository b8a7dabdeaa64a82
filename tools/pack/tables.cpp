/*
 * Merges CSV source files into one table with a common header and writes it out as CSV again.
 * `path` must be set before add is called, since the check for repeated keys depends on it. add
 * first fits the file's columns into the header, then fills rows of the header's full width and
 * indexes them by their first cell. A file without a usable header throws, while a fault in a
 * single row is noted and the row still goes in.
 */
#include "pack/tables.h"

#include <algorithm>

#include "core/config/csv.h"

namespace pack {

namespace {

/// In these folders each file is a table; any other folder below "cfg" is one table.
bool holdsWholeTables(const std::string& folder) {
    return !folder.starts_with("cfg/") || folder == "cfg/" || folder == "cfg/quest/";
}

/// Here the first column names a group, which one file must hold whole.
bool groupsRows(const std::string& table) { return table == "cfg/dropitem.csv" || table == "cfg/job.csv"; }

// A row whose first cell is empty has no key and is passed over like a comment.
bool isComment(const game::CsvRow& cells) { return cells.empty() || cells[0].empty() || cells[0].starts_with(';'); }

std::string lineOf(const std::vector<std::string>& cells) {
    std::vector<std::string> escaped;
    for (const std::string& cell : cells) escaped.push_back(game::Csv::Escape(cell));
    return join(escaped, ",") + "\n";
}

}  // namespace

// `cfg/item/swords.csv` belongs to `cfg/item.csv`, while `cfg/quest/a.csv` stays a table of its
// own.
std::string Table::pathFor(const std::string& source) {
    const std::string folder = folderOf(source);
    return holdsWholeTables(folder) ? source : folder.substr(0, folder.size() - 1).append(".csv");
}

void Table::add(const Source& source, Problems& problems) {
    if (encodeUtf8(decodeUtf8(source.bytes)) != source.bytes) throw ContentError(source.at(), "this is not UTF-8");
    if (std::ranges::count(source.bytes, '"') % 2 != 0) problems.add(source.at(), "a quote is never closed");

    game::CsvReader reader(withoutByteOrderMark(source.bytes));
    const std::vector<std::size_t> columns = mergeHeader(reader.next().value_or(game::CsvRow{}), source.at(1));
    while (std::optional<game::CsvRow> cells = reader.next()) {
        if (isComment(*cells) || (cells->size() == 1 && trim(cells->front()).empty())) continue;
        // As wide as the whole header, so that columns which this file lacks stay empty.
        Row row{std::vector<std::string>(header.size()), source.at(reader.line())};
        while (cells->size() > columns.size() && cells->back().empty()) cells->pop_back();
        if (cells->size() > columns.size()) {
            problems.add(row.place, "more cells than the header has; a cell with a comma needs quotes");
        } else if (cells->size() == 1) {
            problems.add(row.place, "a row of one cell; a comment begins with \";\"");
        }
        for (std::size_t i = 0; i < std::min(cells->size(), columns.size()); ++i) row.cells[columns[i]] = (*cells)[i];
        addRow(std::move(row), problems);
    }
}

/// Answers where each of a file's columns lies in the table.
std::vector<std::size_t> Table::mergeHeader(std::vector<std::string> names, const Place& place) {
    for (std::string& name : names) name.erase(0, name.starts_with(';') ? 1 : 0);
    if (names.size() < 2) throw ContentError(place, "the first line must name at least two columns");
    if (!header.empty() && header[0] != names[0]) throw ContentError(place, "the first column must be " + header[0]);

    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Equal names are matched in turn: a column already given to an earlier name of this file
        // is passed over.
        std::size_t column = 0;
        while (column < header.size() && (header[column] != names[i] || std::ranges::count(columns, column))) ++column;
        if (column == header.size()) {
            // The columns of an array must stay together.
            if (i > 0 && names[i] == names[i - 1]) column = columns.back() + 1;
            header.insert(header.begin() + column, names[i]);
            for (Row& row : rows) row.cells.emplace(row.cells.begin() + column);
            // Columns at or behind the new one move along. With `id,pos,name` in the table and
            // `id,name,pos,pos` in the file, the second `pos` goes in at 2, so `name`, found at 2,
            // is now at 3.
            for (std::size_t& earlier : columns) earlier += earlier >= column;
        }
        columns.push_back(column);
    }
    return columns;
}

void Table::addRow(Row row, Problems& problems) {
    // The index keeps the first row of each key, by position, because a growing `rows` may move
    // its elements. Reordering or removing rows would break it.
    const auto [entry, isNew] = rowsByKey_.try_emplace(toLower(trim(row.cells[0])), rows.size());
    if (!isNew && !(groupsRows(path) && rows[entry->second].place.file == row.place.file)) {
        problems.add(row.place, inQuotes(row.cells[0]) + " is already used at " + rows[entry->second].place.text());
    }
    rows.push_back(std::move(row));
}

// The pointer leads into `rows`, so a later add may leave it dangling.
const Table::Row* Table::find(std::string_view key) const {
    const auto found = rowsByKey_.find(toLower(trim(key)));
    return found == rowsByKey_.end() ? nullptr : &rows[found->second];
}

std::string Table::csv() const {
    std::string text = lineOf(header);
    for (const Row& row : rows) text += lineOf(row.cells);
    return text;
}

}  // namespace pack
