/*
 * Keeps a partly received file on disk so that a later transfer can go on from it. The constructor
 * reads the trailer of an earlier attempt, begin cuts that off and opens the file, and write
 * appends blocks and counts them in length_. Then finish leaves the bare content, while breakOff
 * trims it to length_ and adds a new trailer.
 */
#include "foundation/resources/download_content.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/files.h"
#include "foundation/prelude.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t SecondsBefore1970 = 62'135'596'800;
// As begin clamps to this second, the ticks reach 3155378975990000000 at most, which fits into 64
// bits.
constexpr std::int64_t LatestSecond = 253'402'300'799;

}  // namespace

DownloadContent::DownloadContent(const std::string& FileFullName) : path_(FileFullName + TEMP_EXTENSION_NAME) {
    readTrailer(FileFullName);
}

void DownloadContent::readTrailer(const std::string& target) {
    std::error_code missing;
    const auto size = static_cast<std::int64_t>(fs::file_size(path_, missing));
    if (missing || size <= FILE_LAST_MODIFIED_SIZE) return;

    std::string digits(FILE_LAST_MODIFIED_SIZE, '\0');
    std::ifstream(path_, std::ios::binary)
        .seekg(size - FILE_LAST_MODIFIED_SIZE)
        .read(digits.data(), std::ssize(digits));
    const std::optional<std::int64_t> ticks = parseInt64(digits);
    // Each of the 32 characters has to be a digit, so a sign or a blank is refused too. Then
    // modified_ stays empty and kept_ 0, and nothing is resumed.
    if (!ticks || digits.find_first_not_of("0123456789") != std::string::npos) {
        return Log::warning(format("ReadLastModified() -  FALIED! {0}\nEx:{1}\nStackTrace:", target, "no time stamp"));
    }
    modified_ = *ticks / TicksPerSecond - SecondsBefore1970;
    kept_ = size - FILE_LAST_MODIFIED_SIZE;
}

bool DownloadContent::begin(bool resume, std::int64_t modified) {
    begun_ = true;
    modified_ = std::clamp<std::int64_t>(modified, 0, LatestSecond);
    length_ = resume ? kept_ : 0;

    std::error_code failure;
    fs::create_directories(Path(path_).parent_path(), failure);
    // Cuts off the old trailer, so that new bytes directly follow the kept ones: a file of 1032
    // bytes shrinks to 1000.
    if (length_ > 0) fs::resize_file(path_, length_, failure);
    if (!failure) file_.open(path_, std::ios::binary | (length_ > 0 ? std::ios::app : std::ios::trunc));
    if (!file_.is_open()) {
        Log::error(format("OpenFile is FAILED! \nEx:{0}\n StackTrace:", failure ? failure.message() : path_));
    }
    return file_.is_open();
}

bool DownloadContent::write(std::string_view block) {
    if (!file_.write(block.data(), std::ssize(block)).flush()) return false;
    // Counted after the flush, so length_ never includes a block that failed.
    length_ += std::ssize(block);
    return true;
}

bool DownloadContent::finish() {
    file_.close();
    return !file_.fail();
}

void DownloadContent::breakOff() {
    file_.close();
    std::error_code failure;
    // A write that failed may have left part of its block.
    if (begun_) fs::resize_file(path_, length_, failure);
    if (!begun_ || failure) {
        fs::remove(path_, failure);
        return;
    }
    // Unix second 0 gives 621355968000000000, 18 digits behind 14 zeros.
    const std::string ticks = std::to_string((*modified_ + SecondsBefore1970) * TicksPerSecond);
    std::ofstream(path_, std::ios::binary | std::ios::app)
        << std::string(FILE_LAST_MODIFIED_SIZE - ticks.size(), '0') << ticks;
}

void DownloadContent::discard() {
    file_.close();
    // A breakOff that follows then just deletes, and writes no trailer.
    begun_ = false;
    std::error_code ignored;
    fs::remove(path_, ignored);
}

}  // namespace game
