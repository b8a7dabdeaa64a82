#pragma once

#include <functional>

#include "core/config/csv.h"
#include "engine/base/fields.h"
#include "foundation/prelude.h"

namespace game {

/// Walks the data rows of a table: a CSV text whose first row names the fields that its columns fill.
/// Consecutive columns of one name fill a list. A row whose first cell is empty or begins with ";" is a comment.
class TableReader {
public:
    /// What a number that does not parse is, outside a list: 0, or an error unless its cell is empty.
    enum class Numbers { Lenient, Strict };

    explicit TableReader(std::string_view text) : csv_(text) {}

    /// Moves to the next data row; false at the end.
    bool next();
    const CsvRow& header() const { return header_; }
    const CsvRow& cells() const { return cells_; }
    int line() const { return csv_.line(); }

    /// The current row as a record, finished by its `Serialized(cells)` if it has one. Throws `ReadError`.
    template <Record Row>
    Row read(Numbers numbers = Numbers::Lenient) const {
        Row row;
        fill([&](Fields& fields) { row.fields(fields); }, numbers);
        if constexpr (requires { row.Serialized(cells_); }) row.Serialized(cells_);
        return row;
    }
    void logBadRow(std::string_view path, const ReadError& error) const;

private:
    void fill(const std::function<void(Fields&)>& list, Numbers numbers) const;

    CsvReader csv_;
    CsvRow header_;
    CsvRow cells_;
};

/// The rows of a table in file order. One that cannot be read is logged under `path` and left out.
template <Record Row>
std::vector<Row> readTable(std::string_view path, std::string_view text) {
    std::vector<Row> rows;
    for (TableReader table(text); table.next();) {
        try {
            rows.push_back(table.read<Row>());
        } catch (const ReadError& error) {
            table.logBadRow(path, error);
        }
    }
    return rows;
}

/// Of rows with one id, the last stands in the place of the first.
template <Record Row>
OrderedMap<int, Row> byId(std::vector<Row> rows) {
    OrderedMap<int, Row> map;
    for (Row& row : rows) map[row.id] = std::move(row);
    return map;
}

}  // namespace game
