#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/prelude.h"

namespace engine {
struct Hit;
}

namespace game {

struct Tools {
    /// The time of day, rounded down to the half hour: 845 gives "14:0".
    static std::string getGameTimeStrHalfHour(int gametime);

    /// 32 lower-case hexadecimal digits.
    static std::string md5(std::string_view str);
    /// Whole seconds since the start of 1970, UTC.
    static std::int64_t getTick();
    /// The Android API level; 0 on any other system.
    static int getSDKInt();
    static void OpenURL(const std::string& url);

    /// The address of the first wireless network interface as hexadecimal digits; empty without one.
    static std::string GetmacAddress();
    /// The machine's identifier followed by that address.
    static std::string getDeviceID();

    /// In degrees, from `a` to `b` about the axis `n`.
    static float AngleSigned(Vec3 a, Vec3 b, Vec3 n);
    /// Sorts the first `num` hits, or all for 0, highest first.
    static void RayHitsSortWithYDown(std::span<Hit> hits, int num);

    /// Lengthens with default values; never shortens.
    template <class T>
    static void fixArrayLen(std::vector<T>& arr, int len) {
        if (std::ssize(arr) < len) arr.resize(len);
    }
};

}  // namespace game
