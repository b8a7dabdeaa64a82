#pragma once

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/files.h"
#include "engine/base/text.h"

namespace pack {

using namespace engine;

/// Where something was written.
struct Place {
    std::string file;  ///< below the content folder
    int line = 0;      ///< from 1; 0 for the file as a whole

    /// "file:line"
    std::string text() const { return line > 0 ? file + ":" + std::to_string(line) : file; }
    auto operator<=>(const Place&) const = default;
};

/// Broken content, where the work on one asset cannot go on.
class ContentError : public std::runtime_error {
public:
    ContentError(Place where, const std::string& problem) : std::runtime_error(problem), place(std::move(where)) {}

    Place place;
};

/// Everything that is wrong with the content. May be added to from any thread.
class Problems {
public:
    void add(const Place& place, const std::string& problem);
    /// Runs `work`. An exception that leaves it becomes a problem: at its own place, if it has one, or at `place`.
    template <class Work>
    void attempt(const Place& place, Work&& work) {
        try {
            work();
        } catch (const ContentError& error) {
            add(error.place, error.what());
        } catch (const std::exception& error) {
            add(place, error.what());
        }
    }

    /// "file:line: problem", by file and line, each once.
    std::vector<std::string> lines() const;

private:
    mutable std::mutex mutex_;
    std::set<std::pair<Place, std::string>> problems_;
};

/// The text between double quotes, for a message.
std::string inQuotes(std::string_view text);

}  // namespace pack
