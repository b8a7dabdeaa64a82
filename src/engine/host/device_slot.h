#pragma once

#include <memory>

namespace engine::detail {

/// Holds the installed device of an interface whose base class is also its default.
template <class Device>
struct DeviceSlot {
    static Device& current() {
        if (!installed) installed = std::make_unique<Device>();
        return *installed;
    }

    static inline std::unique_ptr<Device> installed;
};

}  // namespace engine::detail
