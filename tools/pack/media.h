#pragma once

#include <functional>

#include "pack/content.h"
#include "pack/scope.h"

namespace pack {

/// An asset that is slow to make, and so is kept from one run to the next.
struct Job {
    std::string path;
    Place origin;
    std::string recipe;                 ///< everything that the result depends on
    std::function<std::string()> make;  ///< may run on any thread
};

/// ".svg": one picture, or with ".sheet.svg" one for each top-level `<g>` or `<symbol>` that has an id.
std::vector<Job> pictureJobs(const Source& source, const Scope& palette);
/// ".sox": one sound for each recipe.
std::vector<Job> soundJobs(const Source& source, Problems& problems);
/// ".ffmpeg": one clip, which may be made of the pictures and sounds in `content`.
Job videoJob(const Source& source, const Content& content, const Path& cache);
/// For each row of the map table: its scene seen from above, "minimap/minimap{id}.png", and the ".txt" that says where
/// that picture lies in the world. The documents must have been expanded.
std::vector<Job> minimapJobs(const Content& content, Problems& problems);

/// Adds the jobs' assets to `content`, making those that `cache` lacks. Answers how many it made.
int runJobs(const std::vector<Job>& jobs, const Path& cache, Content& content, Problems& problems);

}  // namespace pack
