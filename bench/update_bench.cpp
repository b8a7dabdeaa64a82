#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/net/loopback_server.h"
#include "foundation/resources/common.h"
#include "support/foundation/bundle_sets.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace game {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned BundleCount = 10;
constexpr std::size_t BundleBytes = 5'000'000;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// Runs an update to its end and answers its longest frame, in seconds: of those while bundles were being fetched,
/// or of every frame.
double runToEnd(const Updater& updater, bool everyFrame = false) {
    double longest = 0;
    while (!updater.IsDone()) {
        const Clock::time_point start = Clock::now();
        runFrame(test::FrameSeconds);
        if (everyFrame || updater.CurrentState() == Updater::emState::UpdateAssetBundle) {
            longest = std::max(longest, secondsSince(start));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return longest;
}

/// The 50 MB set of both benchmarks.
std::vector<test::TestBundle> bigSet() {
    std::vector<test::TestBundle> bundles;
    for (unsigned i = 1; i <= BundleCount; ++i) {
        bundles.push_back({format("bundle{0}", i), {{format("{0}.txt", i), test::noise(BundleBytes, i)}}});
    }
    return bundles;
}

/// A whole hot update of 50 MB over loopback, relaunch included. Aims: 50 MB/s, and no frame over 5 ms.
void hotUpdate(benchmark::State& state) {
    const Application::Folders usual = Application::folders();
    const Path top = test::Sandbox::folder() / "update";
    Application::setFolders({top / "data", top / "cache", top / "package"});

    const std::vector<test::TestBundle> bundles = bigSet();
    test::writeSet(top / "package", "1", {});
    test::writeSet(top / "served", "2", bundles);
    const LoopbackServer server(top / "served");

    double longestFrame = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(Common::PATH());
        test::launch();
        const Clock::time_point start = Clock::now();
        const Ref<Updater> updater = test::startUpdate(server.url());
        longestFrame = std::max(longestFrame, runToEnd(*updater));
        state.SetIterationTime(secondsSince(start));
        if (AssetBundleManager::Instance().strVersion() != "2") state.SkipWithError("the update failed");
        destroy(updater->object());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BundleCount * BundleBytes));
    state.counters["longest_frame_ms"] = longestFrame * 1000;

    AssetBundleManager::destroyInstance();
    test::runFrames();
    Application::setFolders(usual);
}
BENCHMARK(hotUpdate)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// An update that finds the 50 MB installed set up to date, which it learns by hashing every installed bundle. Its
/// longest frame is the one that compares the sets.
void upToDateUpdate(benchmark::State& state) {
    const Application::Folders usual = Application::folders();
    const Path top = test::Sandbox::folder() / "update";
    Application::setFolders({top / "data", top / "cache", top / "package"});

    const std::vector<test::TestBundle> bundles = bigSet();
    test::writeSet(top / "package", "2", bundles);
    test::writeSet(top / "served", "2", bundles);
    const LoopbackServer server(top / "served");
    std::filesystem::remove_all(Common::PATH());
    test::launch();

    double longestFrame = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const Ref<Updater> updater = test::startUpdate(server.url());
        longestFrame = std::max(longestFrame, runToEnd(*updater, true));
        state.SetIterationTime(secondsSince(start));
        if (updater->IsFailed()) state.SkipWithError("the update failed");
        destroy(updater->object());
    }
    state.counters["longest_frame_ms"] = longestFrame * 1000;

    AssetBundleManager::destroyInstance();
    test::runFrames();
    Application::setFolders(usual);
}
BENCHMARK(upToDateUpdate)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
