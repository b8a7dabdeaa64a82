#include "pack/checks.h"

namespace pack {

void checkTables(const Content& content, Problems& problems) {
    for (const auto& [path, table] : content.tables) {
        for (const Table::Row& row : table.rows) {
            for (const std::string& cell : row.cells) {
                if (isTextKey(cell) && !content.hasText(cell)) problems.add(row.place, "no text has the key " + cell);
            }
        }
    }
}

}  // namespace pack
