#pragma once

#include <memory>
#include <string>

#include "engine/host/host_calls.h"
#include "platform/bridge/orbi_value.h"

namespace game {

class OrbiInvoker;

/// The bridge's transport: it carries a request, as JSON text, to some SDK.
class OrbiClient {
public:
    virtual ~OrbiClient() = default;

    /// Answers the api's immediate result.
    virtual OrbiText invoke(const std::string& apiName, const std::string& json) = 0;
    virtual bool isSupport(const std::string& apiName) = 0;
    /// Names the method and the object to which the host sends answers.
    virtual bool setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName) = 0;
    /// For a client that hands its answers over by itself. The invoker owns the client.
    virtual void setInvoker(OrbiInvoker&) {}
};

/// Makes static calls on the host's class that the setting "sdkFacadeClass" names. A call that fails is
/// logged and reports null or false. When the class is missing, which is logged once, every call does.
class OrbiSDKClientAndroid : public OrbiClient {
public:
    OrbiSDKClientAndroid();

    OrbiText invoke(const std::string& apiName, const std::string& json) override;
    bool isSupport(const std::string& apiName) override;
    bool setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName) override;

private:
    std::shared_ptr<engine::HostClass> mAndroidJavaClass;
};

/// The client that the game uses.
class OrbiSDKClient : public OrbiSDKClientAndroid {};

}  // namespace game
