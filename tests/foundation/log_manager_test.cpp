#include "foundation/log_manager.h"

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "support/frames.h"

namespace game {
namespace {

using testing::HasSubstr;

TEST(LogFile, HoldsEveryThreadsMessagesOnceItIsClosed) {
    const std::string path = LogManager::Instance().logPath();
    EXPECT_EQ(path, Application::folders().data + "/Log/holdout-" + Application::version() + "-26031409_Log.txt");
    for (const char* text : {"same", "same", "other", "same"}) Log::info(text);
    Log::error("broken");
    {
        std::vector<std::jthread> threads;
        for (int id = 0; id < 4; ++id) {
            threads.emplace_back([id] {
                for (int line = 0; line < 100; ++line) Log::info(format("thread {0} {1}", id, line));
            });
        }
    }
    shutDown();
    Log::info("too late");

    const std::string file = *readFile(path);
    EXPECT_THAT(file,
                HasSubstr("\n26-03-14 09:30:00 Log same\n26-03-14 09:30:00 Log other\n26-03-14 09:30:00 Log same\n"
                          "26-03-14 09:30:00 Error broken\n      "));
    EXPECT_THAT(split(file, '\n'), testing::Contains(HasSubstr("Log thread ")).Times(400));
    EXPECT_TRUE(file.ends_with("log manager 退出\n"));
}

TEST(LogFile, APauseFlushesAndAFailedWriteIsMadeUpFor) {
    const std::string path = LogManager::Instance().logPath();
    std::filesystem::create_directory(path);
    Log::info("kept");
    Application::notifyPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    std::filesystem::remove(path);
    Application::notifyFocused(true);
    EXPECT_TRUE(test::waitUntil([&] { return readFile(path).value_or("").find("log 切回") != std::string::npos; }, 4));
    EXPECT_THAT(*readFile(path), HasSubstr("Log kept\n"));
}

TEST(LogFile, MoreThanFiveQueuedRecordsAreWrittenWithinASecondAndFewerWait) {
    const std::string path = LogManager::Instance().logPath();
    const auto written = [&](const std::string& text) { return readFile(path).value_or("").find(text); };
    for (int line = 0; line < 6; ++line) Log::info(format("burst {0}", line));
    EXPECT_TRUE(test::waitUntil([&] { return written("burst 5") != std::string::npos; }, 1.5f));

    Log::info("alone");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(written("alone"), std::string::npos) << "one record waits for the five-second tick";
}

}  // namespace
}  // namespace game
