#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A moment, with the offset of the clock that it is shown on. The default is 0001-01-01 00:00:00.
class DateTime {
public:
    struct Parts {
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    };

    DateTime() = default;
    /// A calendar date with no offset. Parts beyond their range carry over.
    explicit DateTime(Parts parts);
    /// The local date and time; may be called from any thread.
    static DateTime now();
    /// For tests: from here on `now` starts at `moment` and moves only with the frames.
    static void setNow(DateTime moment);
    /// Moves a clock fixed by `setNow`; the frame loop calls it.
    static void advanceFixedClock(float seconds);

    /// Reads ISO 8601, with or without fraction and offset.
    static std::optional<DateTime> parse(std::string_view text);
    /// ISO 8601 with the offset, such as 2026-03-01T18:30:00.25+08:00.
    std::string iso() const;
    /// Fills in yyyy, yy, MM, M, dd, d, HH, H, mm, ss and fff; everything else stays.
    std::string text(std::string_view pattern) const;

    Parts parts() const;
    std::int64_t unixSeconds() const;
    /// Tenths of a microsecond since the start of year 1, on this moment's own clock.
    std::int64_t ticks() const { return ticks_; }
    DateTime plusSeconds(double seconds) const;
    DateTime plusDays(int days) const { return plusSeconds(days * 86400.0); }

    bool operator==(const DateTime& other) const { return universalTicks() == other.universalTicks(); }
    auto operator<=>(const DateTime& other) const { return universalTicks() <=> other.universalTicks(); }

private:
    static DateTime local(std::int64_t universalTicks);
    std::int64_t universalTicks() const;

    std::int64_t ticks_ = 0;
    int offsetMinutes_ = 0;
};

}  // namespace engine
