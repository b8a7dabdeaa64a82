#include "foundation/tools.h"

#include <set>

#include "engine/base/files.h"
#include "engine/base/hash.h"
#include "engine/host/host_calls.h"
#include "engine/physics/physics.h"
#include "engine/runtime/application.h"

namespace game {

namespace {

constexpr int MinutesPerDay = 1440;

std::string lineOf(const Path& file) { return std::string(trim(readFile(file).value_or(""))); }

}  // namespace

std::string Tools::getGameTimeStrHalfHour(int gametime) {
    return format("{0}:{1}", gametime % MinutesPerDay / 60, gametime % 60 / 30 * 30);
}

std::string Tools::md5(std::string_view str) { return md5Hex(str); }
std::int64_t Tools::getTick() { return DateTime::now().unixSeconds(); }
int Tools::getSDKInt() { return HostCalls::current().apiLevel(); }
void Tools::OpenURL(const std::string& url) { Application::openUrl(url); }

std::string Tools::GetmacAddress() {
    std::error_code error;
    const std::filesystem::directory_iterator listing("/sys/class/net", error);
    for (const Path& device : std::set<Path>(begin(listing), end(listing))) {
        const std::string address = toUpper(replaceAll(lineOf(device / "address"), ":", ""));
        const bool wireless = std::filesystem::exists(device / "wireless", error);
        Log::info((wireless ? "Current MAC address: " : "没网的 MAC address: ") + address);
        if (wireless) return address;
    }
    return "";
}

std::string Tools::getDeviceID() { return md5(lineOf("/etc/machine-id")) + GetmacAddress(); }

float Tools::AngleSigned(Vec3 a, Vec3 b, Vec3 n) {
    return std::atan2(glm::dot(n, glm::cross(a, b)), glm::dot(a, b)) * 57.29578f;
}

void Tools::RayHitsSortWithYDown(std::span<Hit> hits, int num) {
    if (num > 0 && num < std::ssize(hits)) hits = hits.first(num);
    std::ranges::stable_sort(hits, std::greater(), [](const Hit& hit) { return hit.point.y; });
}

}  // namespace game
