#pragma once

#include "core/config/table.h"
#include "pack/content.h"

namespace pack {

/// Walks the rows of the tables as the game reads them, and reports what the current row names but the
/// content lacks. Tables go by their bare names: "item", "quest/t7".
class RowChecker {
public:
    RowChecker(const Content& content, Problems& problems) : content_(content), problems_(problems) {}

    /// Calls `check` for each row that loads, and reports the others and any column that `Row` lacks.
    template <class Row>
    void each(const std::string& name, const std::function<void(const Row&)>& check) {
        Row blank;
        walk(name, fieldsOf(blank),
             [&](const game::TableReader& reader) { check(reader.read<Row>(game::TableReader::Numbers::Strict)); });
    }
    /// Of the current row.
    const game::CsvRow& cells() const { return row_->cells; }
    /// Reports the tables in a folder, such as "cfg/quest/", that `each` was never asked for.
    void refuseOthers(const std::string& folder);
    /// Reports the tables that `each` was asked for in vain. A character needs no talk.
    void reportMissingTables();

    bool has(const std::string& table, int id);
    void require(bool holds, const std::string& problem);
    void row(const std::string& table, int id);
    /// An id of 0 or less names nothing.
    void optionalRow(const std::string& table, int id);
    void asset(const std::string& path);
    /// An empty name is silence.
    void sound(const std::string& name);
    void scene(const std::string& name);
    void textKey(const std::string& key);

private:
    using NamedFields = std::vector<std::pair<std::string_view, Field>>;

    void walk(const std::string& name, const NamedFields& fields,
              const std::function<void(const game::TableReader&)>& visit);
    const Table* find(const std::string& name) const;

    const Content& content_;
    Problems& problems_;
    const Table::Row* row_ = nullptr;
    std::set<const Table*> walked_;
    std::set<std::string> missing_;
    std::map<std::string, std::set<int>> ids_;
};

}  // namespace pack
