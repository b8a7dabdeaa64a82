#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.h"

namespace test {

/// The last lines of its wrapped paragraphs that hold fewer than three characters besides closing marks, such as "做"
/// or "上。" left alone below the line that they end.
std::vector<std::string> shortLastLines(const engine::Text& text);

/// The lines of its wrapped paragraphs, but their last, that end more than a character and a half short of the box:
/// words dropped to the line below before their time, as "吃一个。" below "打开背包，点选烤土豆，".
std::vector<std::string> earlyBreaks(const engine::Text& text);

}  // namespace test
