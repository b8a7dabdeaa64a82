#pragma once

#include "pack/row_checker.h"

namespace pack {

/// Where actions are written, which decides the ones that can work there.
struct ScriptOwner {
    std::string talkTable;  ///< of a talk line; else empty
    bool isTask = false;
};

// Each takes one cell of the current row: every line must be a clause that does something, and what it names must
// exist.

void checkConditions(RowChecker& check, const std::string& cell);
void checkActions(RowChecker& check, const std::string& cell, const ScriptOwner& owner);
void checkEvents(RowChecker& check, const std::string& cell);

}  // namespace pack
