/*
 * Turns the current row of a CSV table into the values of a record's fields. `next` stores the
 * header once and then one data row at a time; `fill` pairs runs of equal header names with the
 * listed fields and lets each read its cells through a `Cell` or `CellList`. Errors leave as
 * `ReadError` with the column's name added.
 */
#include "core/config/table.h"

#include <algorithm>

namespace game {

namespace {

// Refers to the cell's text without copying it, so it must not outlive the row. `strict` decides
// whether a number that does not parse throws or becomes 0.
class Cell : public ValueReader {
public:
    Cell(const std::string& text, bool strict) : text_(text), strict_(strict) {}

    bool isText() const override { return true; }
    bool boolean() const override { return text_ == "1"; }
    std::int64_t integer() const override { return parsed(parseInt(text_)); }
    double real() const override { return parsed(parseFloat(text_)); }
    std::string text() const override { return text_; }

private:
    template <class Number>
    Number parsed(std::optional<Number> number) const {
        if (!number && strict_) throw ReadError("\"" + text_ + "\" is not a number of the right kind");
        return number.value_or(0);
    }

    const std::string& text_;
    bool strict_;
};

class CellList : public ValueReader {
public:
    explicit CellList(std::span<const std::string> cells) : cells_(cells) {}

    bool isList() const override { return true; }
    void elements(const std::function<void(const ValueReader&)>& visit) const override {
        // Elements are strict whatever `Numbers` says: a 0 in place of a bad element would pass
        // for real data.
        for (const std::string& cell : cells_) visit(Cell(cell, true));
    }

private:
    std::span<const std::string> cells_;
};

}  // namespace

bool TableReader::next() {
    while (std::optional<CsvRow> row = csv_.next()) {
        // This comes before the header test, so a first row of one cell leaves the header empty
        // and `fill` throws.
        if (row->size() < 2) continue;
        if (csv_.RowIndex() == 1) {
            for (std::string& name : *row) header_.push_back(name.starts_with(';') ? name.substr(1) : name);
        } else if (!row->front().empty() && !row->front().starts_with(';')) {
            cells_ = std::move(*row);
            return true;
        }
    }
    return false;
}

void TableReader::fill(const std::function<void(Fields&)>& list, Numbers numbers) const {
    if (header_.empty()) throw ReadError("the table's first line is not a header");
    const auto fields = fieldsOf(list);
    // Each pass takes one run of equal names: "id, src, src, name" gives the cells 0, 1 to 2, and
    // 3.
    for (std::size_t begin = 0, end = 0; begin < header_.size(); begin = end) {
        const std::string& name = header_[begin];
        while (end < header_.size() && header_[end] == name) ++end;
        auto found = std::ranges::find_if(fields, [&](const auto& field) { return field.first == name; });
        if (found == fields.end()) continue;
        try {
            // Tested after the lookup, so a short row fails only if a listed field needs the
            // absent cells.
            if (end > cells_.size()) throw ReadError("the row ends before this column");
            if (const Field& field = found->second; field.kind() == FieldKind::List) {
                field.read(CellList(std::span(cells_).subspan(begin, end - begin)));
            } else {
                // When several columns share the name of a single-valued field, the last one
                // counts.
                const std::string& cell = cells_[end - 1];
                field.read(Cell(cell, numbers == Numbers::Strict && !cell.empty()));
            }
        } catch (const ReadError& error) {
            throw error.inside(name);
        }
    }
}

void TableReader::logBadRow(std::string_view path, const ReadError& error) const {
    Log::info(format("配置错误{0} \n{1}\nline {2}: {3}", path, join(cells_, ","), line(), error.what()));
}

}  // namespace game
