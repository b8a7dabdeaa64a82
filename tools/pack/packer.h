#pragma once

#include <string>
#include <vector>

#include "engine/base/files.h"

namespace pack {

struct Options {
    engine::Path content;
    engine::Path output;
    engine::Path cache;           ///< keeps rendered pictures, sounds and clips between runs; may be shared
    std::string version = "1.0";  ///< of the resources: dotted whole numbers
    bool forServer = false;       ///< the resource server's layout, with compressed bundles, in place of a package
    bool keepGoing = false;       ///< write the set in spite of problems, to try out unfinished content
    bool fixtures = false;        ///< with the folder "fixtures", which is for tests and benchmarks
    bool wholeGame = true;        ///< the content must have every table and row that the game counts on
};

struct Report {
    std::vector<std::string> problems;  ///< "file:line: what is wrong"; with any, only `keepGoing` writes
    int assets = 0;
    int rendered = 0;  ///< pictures, sounds and clips that the cache lacked
    int written = 0;   ///< files of the output that changed
};

/// Turns the content folder into a set of bundles. The same sources give the same bytes. Throws only when the
/// folders themselves cannot be used.
Report packContent(const Options& options);

}  // namespace pack
