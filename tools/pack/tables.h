#pragma once

#include <unordered_map>
#include <vector>

#include "pack/source.h"

namespace pack {

/// A table, put together from all of its source files. Comment rows are left out.
class Table {
public:
    struct Row {
        std::vector<std::string> cells;  ///< unquoted, as many as the header has
        Place place;
    };

    /// The path of the table that a source file belongs to.
    static std::string pathFor(const std::string& source);

    std::string path;
    std::vector<std::string> header;  ///< without a leading ";"
    std::vector<Row> rows;

    /// Appends a file's rows, matching its columns by name.
    void add(const Source& source, Problems& problems);
    /// The first row whose first cell is `key`, in any case, or null.
    const Row* find(std::string_view key) const;
    /// As the game reads it once it is unscrambled.
    std::string csv() const;

private:
    std::vector<std::size_t> mergeHeader(std::vector<std::string> names, const Place& place);
    void addRow(Row row, Problems& problems);

    std::unordered_map<std::string, std::size_t> rowsByKey_;
};

}  // namespace pack
