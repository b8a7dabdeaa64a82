#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class InputStream;
}

namespace game {

using CsvRow = std::vector<std::string>;

/// The quoting of one cell.
struct Csv {
    static constexpr std::string_view CHARACTERS_THAT_MUST_BE_QUOTED = ",\"\n";

    static std::string Escape(std::string_view text);
    /// Only a cell that both begins and ends with a quote changes.
    static std::string Unescape(std::string_view cell);
};

/// Reads the rows of a CSV text. A row goes on over line ends while a quote is open.
class CsvReader {
public:
    /// The text must outlive the reader.
    explicit CsvReader(std::string_view text);
    /// Takes the rest of a stream, such as `InputStream::openFile` gives. Throws when there is none.
    explicit CsvReader(const std::shared_ptr<engine::InputStream>& stream);

    /// The next row's cells, unquoted; nothing at the end of the text.
    std::optional<CsvRow> next();
    /// The number of rows read so far.
    int RowIndex() const { return rowno; }
    /// The line on which the last row began, from 1.
    int line() const { return rowLine_; }

private:
    std::string_view takeLine();

    std::shared_ptr<const std::string> streamed_;
    std::string_view rest_;
    int rowno = 0;
    int linesRead_ = 0;
    int rowLine_ = 0;
};

using CsvBin = Csv;
using CsvBinReader = CsvReader;

}  // namespace game
