#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A class of the host whose static methods take texts. A call that fails, or that names a method the
/// class lacks, throws. The host answers later through `sendHostMessage` (frame_loop.h).
class HostClass {
public:
    using Arguments = std::vector<std::string>;

    virtual ~HostClass() = default;

    virtual std::optional<std::string> callText(std::string_view method, const Arguments& arguments) = 0;
    virtual bool callFlag(std::string_view method, const Arguments& arguments) = 0;
};

/// Calls into the program that hosts the engine. The base is a host with no classes, which writes the
/// calls on its activity to the log. Main thread only.
class HostCalls {
public:
    static HostCalls& current();
    static void install(std::unique_ptr<HostCalls> host);

    virtual ~HostCalls() = default;

    /// By its fully qualified name. Throws when the host has no such class.
    virtual std::shared_ptr<HostClass> findClass(std::string_view name);
    /// Calls a method without arguments, such as "closeSplash", on the running activity.
    virtual void callActivity(std::string_view method);
    /// The Android API level; 0 on any other system.
    virtual int apiLevel() const { return 0; }
};

}  // namespace engine
