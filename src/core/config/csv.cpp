/*
 * Turns CSV text into rows of unquoted cells. A reader takes one line at a time off the front of
 * the remaining text, joins lines until the quotes balance, and only then splits the row at its
 * commas and unquotes each cell.
 */
#include "core/config/csv.h"

#include <algorithm>

#include "engine/assets/bundle.h"
#include "foundation/prelude.h"

namespace game {

namespace {

bool hasOddQuotes(std::string_view text) { return std::ranges::count(text, '"') % 2 == 1; }

/// A comma separates cells when an even number of quotes follows it.
CsvRow splitCells(std::string_view row) {
    CsvRow cells;
    // The parity starts with the whole row's quotes and flips at each one passed. In a,"b,c" two
    // quotes follow the first comma, which splits, and one follows the second, which does not.
    bool oddAhead = hasOddQuotes(row);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] == '"') oddAhead = !oddAhead;
        if (row[i] != ',' || oddAhead) continue;
        cells.push_back(Csv::Unescape(row.substr(begin, i - begin)));
        begin = i + 1;
    }
    // No comma follows the last cell, so an empty row still gives one empty cell.
    cells.push_back(Csv::Unescape(row.substr(begin)));
    return cells;
}

std::shared_ptr<const std::string> restOf(InputStream* stream) {
    if (!stream) throw std::invalid_argument("I can't start reading without CSV input.");
    std::string text(static_cast<std::size_t>(std::max<std::int64_t>(0, stream->length() - stream->position())), '\0');
    text.resize(stream->read(text.data(), text.size()));
    return std::make_shared<const std::string>(std::move(text));
}

}  // namespace

std::string Csv::Escape(std::string_view text) {
    if (text.find_first_of(CHARACTERS_THAT_MUST_BE_QUOTED) == text.npos) return std::string(text);
    return '"' + replaceAll(text, "\"", "\"\"") + '"';
}

std::string Csv::Unescape(std::string_view cell) {
    // A lone quote is both first and last, so without the size test the length below would wrap
    // round.
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return std::string(cell);
    return replaceAll(cell.substr(1, cell.size() - 2), "\"\"", "\"");
}

CsvReader::CsvReader(std::string_view text) : rest_(withoutByteOrderMark(text)) {}

// The text is a member declared before the view into it, so it is ready when the view is made.
CsvReader::CsvReader(const std::shared_ptr<InputStream>& stream)
    : streamed_(restOf(stream.get())), rest_(withoutByteOrderMark(*streamed_)) {}

std::optional<CsvRow> CsvReader::next() {
    if (rest_.empty()) return std::nullopt;
    std::string row(takeLine());
    rowLine_ = linesRead_;
    for (bool open = hasOddQuotes(row); open && !rest_.empty();) {
        std::string_view line = takeLine();
        row.append("\n").append(line);
        // A line with an odd number of quotes closes the open one; an even number leaves it open.
        open = !hasOddQuotes(line);
    }
    ++rowno;
    return splitCells(row);
}

std::string_view CsvReader::takeLine() {
    std::string_view line = rest_.substr(0, rest_.find_first_of("\r\n"));
    rest_.remove_prefix(line.size());
    if (rest_.starts_with('\r')) rest_.remove_prefix(1);
    if (rest_.starts_with('\n')) rest_.remove_prefix(1);
    ++linesRead_;
    return line;
}

}  // namespace game
