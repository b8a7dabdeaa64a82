/*
 * Answers a request for the class named by the setting "sdkFacadeClass" with one shared LocalSdk,
 * and leaves other names to HostCalls.
 */
#include "desktop/stand_ins.h"

#include "desktop/local_sdk.h"
#include "engine/base/settings.h"
#include "engine/host/host_calls.h"
#include "engine/runtime/application.h"

namespace engine {
namespace {

class DesktopHost : public HostCalls {
public:
    std::shared_ptr<HostClass> findClass(std::string_view name) override {
        return name == Settings::text("sdkFacadeClass") ? sdk_ : HostCalls::findClass(name);
    }

private:
    // Made along with the host, so the data folder must be known by then.
    std::shared_ptr<HostClass> sdk_ = std::make_shared<LocalSdk>(Path(Application::folders().data) / "cloud");
};

}  // namespace

void installStandIns() { HostCalls::install(std::make_unique<DesktopHost>()); }

}  // namespace engine
