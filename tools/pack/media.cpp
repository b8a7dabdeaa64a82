/*
 * Makes slow assets or fetches them from a cache on disk. A cached file is named by a hash of its
 * recipe, so a changed recipe leads to a new file and old ones need no clearing. Jobs are first
 * entered in the content one by one and then made in parallel.
 */
#include "pack/media.h"

#include <atomic>

#include "pack/tool.h"

namespace pack {

namespace {

/// Raise it when the same recipe is to give other bytes.
constexpr std::string_view Generation = "1";

// The path gives just the extension, so jobs with the same recipe and extension share one file.
Path cachedFile(const Path& cache, const std::string& path, std::string_view recipe) {
    return cache / (Hash128::of(std::string(Generation).append(recipe)).text() + extensionOf(path));
}

}  // namespace

int runJobs(const std::vector<Job>& jobs, const Path& cache, Content& content, Problems& problems) {
    std::vector<std::pair<const Job*, Item*>> work;
    for (const Job& job : jobs) {
        // Adding changes the map and so happens before the threads start; pointers to its items
        // stay valid.
        problems.attempt(job.origin, [&] { work.emplace_back(&job, &content.add(job.path, job.origin)); });
    }
    std::atomic<int> made = 0;
    inParallel(work.size(), [&](std::size_t index) {
        const Job& job = *work[index].first;
        Item& item = *work[index].second;
        // Stays set if making fails, so that later steps can pass the item over.
        item.broken = true;
        problems.attempt(job.origin, [&] {
            const Path file = cachedFile(cache, job.path, job.recipe);
            std::optional<std::string> kept = readFile(file);
            item.bytes = kept ? std::move(*kept) : job.make();
            item.broken = false;
            if (kept) return;
            writeFile(file, item.bytes);
            ++made;
        });
    });
    return made;
}

Job videoJob(const Source& source, const Content& content, const Path& cache) {
    std::string text;
    // Comment lines are left out, so editing them causes no new rendering.
    for (const std::string& line : split(source.bytes, '\n')) text += trim(line).starts_with('#') ? "" : line + " ";

    // These fixed words and those further down are not in the recipe; changing them calls for a
    // new Generation.
    std::vector<std::string> command = splitWords("ffmpeg -nostdin -loglevel error -y");
    for (std::string word : splitWords(text)) {
        if (word.starts_with('@')) {
            const auto input = content.items.find(toLower(word.substr(1)));
            if (input == content.items.end()) throw ContentError(source.at(), "there is no asset " + word);
            word = cachedFile(cache, input->first, input->second.bytes);
            if (!fileExists(word)) writeFile(word, input->second.bytes);
            // This name holds a hash of the input's bytes, so a changed picture changes the recipe
            // as well.
            text += fileNameOf(word);
        }
        command.push_back(word);
    }
    // One thread and no version tags, so that the bytes are always the same.
    for (std::string& word : splitWords("-c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -threads 1 -bitexact "
                                        "-map_metadata -1 -movflags +faststart -f mp4 /dev/stdout")) {
        command.push_back(std::move(word));
    }
    return {withoutExtension(source.path), source.at(), text, [command] { return runTool(command); }};
}

}  // namespace pack
