/*
 * Holds a moment as ticks since the start of year 1, read on the moment's own clock, beside that
 * clock's offset in minutes. Calendar parts and written text come straight from those ticks, while
 * comparison and Unix time first take the offset away. The C library does the calendar arithmetic.
 * Two atomics shared by all threads can stand in for the system clock, and `now` then returns what
 * they hold.
 */
#include "engine/base/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/base/text.h"

namespace engine {

namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr std::int64_t UnixEpochSeconds = 62'135'596'800;
constexpr std::int64_t LastSecond = 315'537'897'599;  // of the year 9999
constexpr int FractionDigits = 7;

/// Negative while the real clock is used.
std::atomic<std::int64_t> fixedTicks = -1;
std::atomic<int> fixedOffsetMinutes = 0;

// Clamping to years 1 to 9999 comes first, so the product, at most about 3.2e18, fits 64 bits.
std::int64_t ticksOfUnixSeconds(std::int64_t seconds) {
    return (std::clamp(seconds, -UnixEpochSeconds, LastSecond - UnixEpochSeconds) + UnixEpochSeconds) * TicksPerSecond;
}

/// Takes exactly `count` digits off the front.
bool takeDigits(std::string_view& text, std::size_t count, int& number) {
    // With digits alone the search gives npos, which is not below `count`. A failed call leaves
    // `text` as it was.
    if (text.size() < count || text.find_first_not_of("0123456789") < count) return false;
    number = *parseInt(text.substr(0, count));
    text.remove_prefix(count);
    return true;
}

bool take(std::string_view& text, char wanted) {
    if (!text.starts_with(wanted)) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

DateTime::DateTime(Parts parts) {
    // timegm carries parts over without a time zone: month 13 of 2025 becomes January 2026. The
    // limits on month and year keep the subtractions from overflowing.
    std::tm calendar{.tm_sec = parts.second,
                     .tm_min = parts.minute,
                     .tm_hour = parts.hour,
                     .tm_mday = parts.day,
                     .tm_mon = std::max(parts.month, -9999) - 1,
                     .tm_year = std::clamp(parts.year, 1, 9999) - 1900};
    ticks_ = ticksOfUnixSeconds(timegm(&calendar));
}

DateTime DateTime::local(std::int64_t universalTicks) {
    const std::time_t seconds = universalTicks / TicksPerSecond - UnixEpochSeconds;
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    DateTime moment;
    moment.offsetMinutes_ = static_cast<int>(calendar.tm_gmtoff / 60);
    // The shift applies to the full tick count, so the fraction of a second survives. A negative
    // offset could take the first hours of year 1 below 0.
    moment.ticks_ = std::max<std::int64_t>(0, universalTicks + moment.offsetMinutes_ * TicksPerMinute);
    return moment;
}

DateTime DateTime::now() {
    if (fixedTicks >= 0) {
        DateTime moment;
        moment.ticks_ = fixedTicks;
        moment.offsetMinutes_ = fixedOffsetMinutes;
        return moment;
    }
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return local(UnixEpochSeconds * TicksPerSecond + sinceEpoch.count());
}

void DateTime::setNow(DateTime moment) {
    // The offset goes in first, so a thread that finds the clock newly fixed also finds its
    // offset.
    fixedOffsetMinutes = moment.offsetMinutes_;
    fixedTicks = moment.ticks_;
}

void DateTime::advanceFixedClock(float seconds) {
    // Rounds to the nearest tick: a frame of 1/60 second adds 166,667.
    if (fixedTicks >= 0) fixedTicks += std::llround(double{seconds} * TicksPerSecond);
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    Parts p;
    const bool complete = takeDigits(text, 4, p.year) && take(text, '-') && takeDigits(text, 2, p.month) &&
                          take(text, '-') && takeDigits(text, 2, p.day) && (take(text, 'T') || take(text, ' ')) &&
                          takeDigits(text, 2, p.hour) && take(text, ':') && takeDigits(text, 2, p.minute) &&
                          take(text, ':') && takeDigits(text, 2, p.second);
    if (!complete) return {};
    DateTime moment(p);
    // The constructor carries impossible dates over, and a changed month or day reveals them:
    // 2026-02-30 comes back as 2 March.
    if (moment.parts().month != p.month || moment.parts().day != p.day) return {};

    if (take(text, '.')) {
        int digit = 0;
        // ".25" adds 2 * 1,000,000 and 5 * 100,000 ticks. From the eighth digit on `unit` is 0, so
        // further digits are consumed but add nothing.
        for (std::int64_t unit = TicksPerSecond / 10; takeDigits(text, 1, digit); unit /= 10)
            moment.ticks_ += digit * unit;
    }
    if (text.empty() || text == "Z") return moment;

    const int sign = take(text, '+') ? 1 : take(text, '-') ? -1 : 0;
    int hours = 0, minutes = 0;
    if (!sign || !takeDigits(text, 2, hours) || !take(text, ':') || !takeDigits(text, 2, minutes) || !text.empty())
        return {};
    // The ticks stay unchanged because the text already gives the time on its own clock. The sign
    // covers the minutes too: "-05:30" gives -330.
    moment.offsetMinutes_ = sign * (hours * 60 + minutes);
    return moment;
}

std::string DateTime::iso() const {
    std::string written = text("yyyy-MM-ddTHH:mm:ss");
    // 2,500,000 ticks become ".2500000", then ".25". Skipping a zero fraction keeps a bare point
    // from being left.
    if (const std::int64_t fraction = ticks_ % TicksPerSecond) {
        written += fmt::format(".{:0{}}", fraction, FractionDigits);
        written.erase(written.find_last_not_of('0') + 1);
    }
    const int offset = std::abs(offsetMinutes_);
    // The sign comes from the whole offset, since -30 minutes has 0 hours and must read "-00:30".
    return written + fmt::format("{}{:02}:{:02}", offsetMinutes_ < 0 ? '-' : '+', offset / 60, offset % 60);
}

std::string DateTime::text(std::string_view pattern) const {
    const Parts p = parts();
    std::string written;
    while (!pattern.empty()) {
        // Each turn handles one run of equal characters, whose length is the minimum width: March
        // is "03" for "MM" and "3" for "M".
        const std::size_t run = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        auto number = [&](std::int64_t value) { written += fmt::format("{:0{}}", value, run); };
        switch (pattern.front()) {
            case 'y': number(run > 2 ? p.year : p.year % 100); break;
            case 'M': number(p.month); break;
            case 'd': number(p.day); break;
            case 'H': number(p.hour); break;
            case 'm': number(p.minute); break;
            case 's': number(p.second); break;
            // Cuts instead of rounding, and gives at most seven digits.
            case 'f': written += fmt::format("{:0{}}", ticks_ % TicksPerSecond, FractionDigits).substr(0, run); break;
            default: written += pattern.substr(0, run);
        }
        pattern.remove_prefix(run);
    }
    return written;
}

DateTime::Parts DateTime::parts() const {
    // The ticks already include the offset, so gmtime_r must add no zone of its own.
    const std::time_t seconds = ticks_ / TicksPerSecond - UnixEpochSeconds;
    std::tm c{};
    gmtime_r(&seconds, &c);
    return {c.tm_year + 1900, c.tm_mon + 1, c.tm_mday, c.tm_hour, c.tm_min, c.tm_sec};
}

std::int64_t DateTime::universalTicks() const { return ticks_ - offsetMinutes_ * TicksPerMinute; }
// Dividing before subtracting the epoch rounds down before 1970 too: half a second earlier gives
// -1.
std::int64_t DateTime::unixSeconds() const { return universalTicks() / TicksPerSecond - UnixEpochSeconds; }

DateTime DateTime::plusSeconds(double seconds) const {
    const double bounded = std::isnan(seconds) ? 0 : std::clamp<double>(seconds, -LastSecond, LastSecond);
    const std::int64_t whole = static_cast<std::int64_t>(bounded);
    // Whole seconds are multiplied as integers, because a large double times ten million would
    // lose single ticks. The bound above keeps both the product and the sum below within 64 bits.
    const std::int64_t change = whole * TicksPerSecond + std::llround((bounded - whole) * TicksPerSecond);
    DateTime later = *this;
    later.ticks_ = std::clamp<std::int64_t>(ticks_ + change, 0, LastSecond * TicksPerSecond);
    return later;
}

}  // namespace engine
