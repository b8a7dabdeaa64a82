#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/bridge/orbi_client.h"
#include "platform/bridge/orbi_entity.h"

namespace game {

/// A pretend SDK inside the process. It answers before the request returns, and a request chooses its own
/// outcome with the parameters "code" and "msg".
class OrbiSDKClientEditorImpl {
public:
    using Operation = std::function<OrbiText(OrbiParam& request)>;

    OrbiSDKClientEditorImpl();
    OrbiSDKClientEditorImpl(OrbiSDKClientEditorImpl&&) = delete;

    void setInvoker(OrbiInvoker& invoker) { _invoker = &invoker; }
    /// By the api's exact name; null when there is none.
    const Operation* find(const std::string& apiName) const;

private:
    void offer(const std::string& apiName, std::function<void(OrbiParam&)> action);
    void offerLogin();
    void offerChosenOutcome(const std::string& apiName, int usualCode, std::string usualMsg);
    void offerCheckedLog(const std::string& apiName, std::vector<std::string> requiredKeys);
    void doCallback(const OrbiParam& request, int code, std::string msg, std::shared_ptr<OrbiParam> data = {});
    std::shared_ptr<OrbiParam> getLoginUserData(const OrbiParam& request, const std::string& defaultUid) const;

    std::map<std::string, Operation> _operations;
    OrbiParam _platformInfo, _deviceInfo, _paramLoginState;
    OrbiInvoker* _invoker = nullptr;
};

/// The client of that pretend SDK: `OrbiSDKApi<OrbiSDKClientEditor>` needs no host at all.
class OrbiSDKClientEditor : public OrbiClient {
public:
    OrbiText invoke(const std::string& apiName, const std::string& json) override;
    bool isSupport(const std::string& apiName) override { return _impl.find(apiName) != nullptr; }
    bool setCallbackDefault(const std::string&, const std::string&) override { return false; }
    void setInvoker(OrbiInvoker& invoker) override { _impl.setInvoker(invoker); }

private:
    OrbiSDKClientEditorImpl _impl;
};

}  // namespace game
