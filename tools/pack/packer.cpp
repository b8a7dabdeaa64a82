/*
 * Runs the whole packing: reads the sources, turns them into assets of one shared Content, checks
 * the result and writes the bundles. Tables and documents come before media, because minimaps are
 * drawn from map rows and expanded scenes, and clips come last, since they may use pictures and
 * sounds. Slow steps run in parallel on separate slots or items, while new assets are entered one
 * at a time. Faults in the sources are gathered in one Problems, so that a single run can report
 * many of them.
 */
#include "pack/packer.h"

#include <algorithm>

#include "engine/assets/scramble.h"
#include "pack/bundle_set.h"
#include "pack/checks.h"
#include "pack/documents.h"
#include "pack/media.h"
#include "pack/scene_objects.h"
#include "pack/tool.h"

namespace pack {

namespace {

/// In the order of their paths, the main palette first, since the others may use its names.
std::vector<Source> readSources(const Options& options) {
    const Path& folder = options.content;
    std::vector<Source> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().lexically_relative(folder);
        if (!entry.is_regular_file() || fileNameOf(path).starts_with('.') || path.ends_with(".md")) continue;
        if (path.starts_with("fixtures/") && !options.fixtures) continue;
        std::optional<std::string> bytes = readFile(entry.path());
        // Unlike a fault inside a source, this ends the run.
        if (!bytes) throw std::runtime_error(entry.path().string() + " cannot be read");
        sources.push_back({path, std::move(*bytes)});
    }
    // False sorts before true, so "palette.yaml" leads and the rest follow by path, whatever order
    // the directory was listed in.
    std::ranges::sort(sources, {},
                      [](const Source& source) { return std::pair(source.path != "palette.yaml", source.path); });
    return sources;
}

class Packer {
public:
    explicit Packer(const Options& options) : options_(options), sources_(readSources(options)) {}

    Report run() {
        readDocuments();
        forEach({".png", ".mp3", ".mp4", ".txt"},
                [&](const Source& source) { content_.add(source.path, source.at(), source.bytes); });
        addTables();
        addDocuments();
        addMedia();
        for (const Source& source : sources_) {
            if (!used_.contains(&source)) problems_.add(source.at(), "the packer knows no such kind of file");
        }
        // The checks wait until the assets, tables and media are in place, since a name may refer
        // to any of them.
        checkAssets(content_, problems_);
        checkTables(content_, options_.wholeGame, problems_);

        report_.problems = problems_.lines();
        report_.assets = static_cast<int>(content_.items.size());
        if (report_.problems.empty() || options_.keepGoing) report_.written = writeBundleSet(content_, options_);
        return report_;
    }

private:
    void forEach(std::initializer_list<std::string_view> extensions, const std::function<void(const Source&)>& take) {
        for (const Source& source : sources_) {
            if (std::ranges::find(extensions, extensionOf(source.path)) == extensions.end()) continue;
            // Marked before the attempt, so a source that fails is not reported a second time as
            // an unknown kind.
            used_.insert(&source);
            problems_.attempt(source.at(), [&] { take(source); });
        }
    }

    void readDocuments() {
        std::vector<const Source*> files;
        forEach({".yaml"}, [&](const Source& source) { files.push_back(&source); });
        std::vector<std::optional<Value>> parsed(files.size());
        // Parsing can run in any order because each file has its own slot. The roots are then
        // added in the order of the sources, as palettes build on earlier names.
        inParallel(files.size(), [&](std::size_t index) {
            problems_.attempt(files[index]->at(), [&] { parsed[index] = Value::parse(*files[index]); });
        });
        for (std::optional<Value>& root : parsed) {
            if (root) problems_.attempt(root->place(), [&] { documents_.add(std::move(*root), problems_); });
        }
    }

    void addTables() {
        forEach({".csv"}, [&](const Source& source) {
            const std::string path = Table::pathFor(source.path);
            // Several sources can feed one table, and the first also enters the asset. If that
            // fails, the path stays empty and the loop below skips the table.
            Table& table = content_.tables[toLower(path)];
            if (table.path.empty()) table.path = content_.add(path, source.at()).path;
            table.add(source, problems_);
        });
        for (const auto& [key, table] : content_.tables) {
            // Done once the sources are all in, as the bytes must cover the complete table.
            if (!table.path.empty()) content_.items.at(key).bytes = scramble::table(table.csv());
        }
    }

    void addDocuments() {
        std::vector<std::pair<const Documents::Document*, Item*>> work;
        for (const auto& entry : documents_.all()) {
            const Documents::Document& document = entry.second;
            // Without an extension a document serves only as a base, and is expanded as part of
            // those that use it.
            if (extensionOf(document.path).empty()) continue;
            const Place origin = document.root.place();
            problems_.attempt(origin, [&] { work.emplace_back(&document, &content_.add(document.path, origin)); });
        }
        std::vector<std::optional<Value>> objectLists(work.size());
        inParallel(work.size(), [&](std::size_t index) {
            Item& item = *work[index].second;
            problems_.attempt(item.origin, [&] {
                Value root = documents_.expand(*work[index].first, problems_);
                // Taken out before the JSON is made, so the scene's own bytes do not hold this
                // list; it is dealt with below.
                if (isScene(item.path)) objectLists[index] = root.take("objects");
                item.bytes = root.json();
                item.document = std::move(root);
            });
            // No document means that the expansion failed. The search for a minimap's scene relies
            // on this mark.
            item.broken = !item.document;
        });
        // Back on one thread, because addSceneObjects is handed the whole shared content.
        for (std::size_t index = 0; index < work.size(); ++index) {
            const Item& item = *work[index].second;
            if (objectLists[index])
                problems_.attempt(item.origin, [&] { addSceneObjects(item, *objectLists[index], content_); });
        }
    }

    void addMedia() {
        std::vector<Job> jobs, clips;
        const auto add = [&](const std::vector<Job>& more) { jobs.insert(jobs.end(), more.begin(), more.end()); };
        forEach({".sox"}, [&](const Source& source) { add(soundJobs(source, problems_)); });
        forEach({".svg"}, [&](const Source& source) { add(pictureJobs(source, documents_.palette())); });
        // Needs the tables and the bytes of the expanded scenes, so it cannot move ahead of those
        // steps.
        add(minimapJobs(content_, problems_));
        report_.rendered += runJobs(jobs, options_.cache, content_, problems_);

        // Has to follow the first runJobs, because a clip reads the bytes of finished pictures and
        // sounds.
        forEach({".ffmpeg"},
                [&](const Source& source) { clips.push_back(videoJob(source, content_, options_.cache)); });
        report_.rendered += runJobs(clips, options_.cache, content_, problems_);
    }

    // Held by reference, so the options must outlive the Packer.
    const Options& options_;
    // Must keep its elements in place: the set of used sources and the parsed documents point to
    // them.
    const std::vector<Source> sources_;
    std::set<const Source*> used_;
    Documents documents_;
    Content content_;
    // Reached from several threads at once during the parallel steps.
    Problems problems_;
    Report report_;
};

}  // namespace

Report packContent(const Options& options) { return Packer(options).run(); }

}  // namespace pack
