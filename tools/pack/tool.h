#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pack {

/// Runs a program, without a shell, on `input` and answers its output. Both are files that it can seek in.
/// Throws, with what the program complained of, when it fails. May be called from any thread.
std::string runTool(const std::vector<std::string>& command, std::string_view input = {});

/// Splits at white space, except inside double quotes, which are dropped.
std::vector<std::string> splitWords(std::string_view text);

/// Calls `work`, which must not throw, with each index below `count`, on as many threads as there are cores.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace pack
