#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/prelude.h"

namespace fuzz {

using namespace game;

// Every target defines these two.

/// Called once. Sets up what the target needs, and answers real inputs to start from.
std::vector<std::string> prepare();
/// Tries one input. An exception that leaves it is a finding, as are a sanitizer's report and a hang.
void run(std::string_view input);

/// What stands before the first `separator`, and what follows it.
std::pair<std::string, std::string> cut(std::string_view input, char separator = '\n');
/// The names and packed bytes of a shipped bundle's assets.
std::vector<std::pair<std::string, std::string>> shippedAssets(const std::string& bundle);
/// The names, as `GameConfig::loadTable` takes them, and the plain texts of the shipped tables.
std::vector<std::pair<std::string, std::string>> shippedTables();
/// Replaces a file quickly, without flushing it to the disk.
void putFile(const std::string& path, std::string_view bytes);

/// Runs a step that may refuse its input by throwing, as any step of a frame may. Answers whether it went through.
template <class Step>
bool attempt(Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace fuzz
