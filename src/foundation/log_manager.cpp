#include "foundation/log_manager.h"

#include <malloc.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace game {

namespace {

constexpr std::size_t maxCount = 5;  ///< more queued records than this hasten the flush
constexpr int FlushSeconds = 5;

std::string recordOf(const LogMessage& message) {
    std::string record = format("{0:yy-MM-dd HH:mm:ss }{1} {2}", DateTime::now(), nameOf(message.type), message.text);
    if (message.type != LogType::Log && message.type != LogType::Warning) {
        record += '\n';
        for (const std::string& call : split(message.stackTrace, '\n')) record += "      " + call + "\n";
    }
    return record;
}

}  // namespace

void LogManager::created() {
    const std::string folder = Application::folders().data + "/Log";
    saveLogPath = format("{0}/{1}-{2}-{3:yyMMddHH}_Log.txt", folder, Application::identifier(), Application::version(),
                         DateTime::now());
    std::error_code reportedByTheWriter;
    std::filesystem::create_directories(folder, reportedByTheWriter);

    m_thread = std::jthread([this](std::stop_token stop) { _threadProc(stop); });
    listener_ = Log::listen([this](const LogMessage& message) { onLogMessage(message); });
    Log::info("初始化日志文件成功，日志保存路径为 : " + saveLogPath);
    Log::info("运行平台 : Linux");
}

void LogManager::destroyed() {
    Log::info("log manager 退出");
    Log::unlisten(listener_);
    m_thread = {};
}

void LogManager::memoryLow() {
    const std::size_t before = mallinfo2().uordblks;
    malloc_trim(0);
    Log::warning(format("!!! Warning: Low memory{0} {1}", before, mallinfo2().uordblks));
}

void LogManager::logAndHasten(const std::string& event) {
    Log::info(event + format("{0}", Time::now()));
    m_sec = FlushSeconds;
}

void LogManager::onLogMessage(const LogMessage& message) {
    std::string record = recordOf(message);
    const std::lock_guard lock(m_objectLock);
    if (std::exchange(lastLog, message.text) == message.text) return;
    logstrList.push_back(std::move(record));
    if (logstrList.size() > maxCount) m_sec = FlushSeconds;
}

void LogManager::_threadProc(std::stop_token stop) {
    std::mutex sleeping;
    std::condition_variable_any stopped;
    std::unique_lock lock(sleeping);
    while (!stopped.wait_for(lock, stop, std::chrono::seconds(1), [&] { return stop.stop_requested(); })) {
        if (++m_sec < FlushSeconds) continue;
        m_sec = 0;
        _runLog();
    }
    _runLog();
}

void LogManager::_runLog() {
    std::vector<std::string> records;
    {
        const std::lock_guard lock(m_objectLock);
        records.swap(logstrList);
    }
    for (const std::string& record : records) unwritten_ += record + "\n";
    if (unwritten_.empty()) return;

    std::ofstream file(saveLogPath, std::ios::app | std::ios::binary);
    if (file << unwritten_ << std::flush) return unwritten_.clear();
    std::printf("日志报错错误 %s %s\n", std::generic_category().message(errno).c_str(), saveLogPath.c_str());
}

}  // namespace game
