#pragma once

#include <string>

namespace engine {

/// A compiler's name for a type or function, as the source spells it.
std::string demangled(const char* name);

/// The calls that led here, innermost first, one per line.
std::string stackTrace();

}  // namespace engine
