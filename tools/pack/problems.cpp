/*
 * Gathers problems from several threads under one lock, in a set that drops repeats and keeps them
 * sorted.
 */
#include "pack/problems.h"

#include <fmt/format.h>

namespace pack {

void Problems::add(const Place& place, const std::string& problem) {
    const std::lock_guard lock(mutex_);
    problems_.emplace(place, problem);
}

std::vector<std::string> Problems::lines() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const auto& [place, problem] : problems_) lines.push_back(place.text() + ": " + problem);
    return lines;
}

std::string inQuotes(std::string_view text) { return fmt::format("\"{}\"", text); }

}  // namespace pack
