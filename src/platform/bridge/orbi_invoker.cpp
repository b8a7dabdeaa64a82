#include "platform/bridge/orbi_invoker.h"

#include "foundation/prelude.h"

namespace game {

OrbiInvoker::OrbiInvoker(std::unique_ptr<OrbiClient> client) : _client(std::move(client)) {
    if (_client) _client->setInvoker(*this);
}

OrbiText OrbiInvoker::invoke(const std::string& apiName, OrbiParam* param, OrbiBack callback) {
    if (ObserveOnInvoke) ObserveOnInvoke(apiName, param);
    if (apiName.empty()) return {};

    OrbiParam none;
    OrbiParam& request = param ? *param : none;
    if (callback) {
        if (toLower(apiName).starts_with("setcallback") || request.get(OrbiKey::Keep, false)) {
            std::erase_if(_backs, [&](const auto& back) { return equalIgnoringCase(back.second.ApiName, apiName); });
        }
        const std::string id = CreateCallbackId();
        _backs[id] = {apiName, std::move(callback)};
        request.put(OrbiKey::Id, id);
    }
    return _client ? _client->invoke(apiName, request.toJson()) : std::nullopt;
}

bool OrbiInvoker::isSupport(const std::string& apiName) {
    return !apiName.empty() && _client && _client->isSupport(apiName);
}

bool OrbiInvoker::setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName) {
    return !callbackFuncName.empty() && !callbackObjectName.empty() && _client &&
           _client->setCallbackDefault(callbackFuncName, callbackObjectName);
}

void OrbiInvoker::onCallbackDefault(std::string_view jsonStr) {
    const OrbiResult result(jsonStr);
    const auto waiting = _backs.find(result.get(OrbiKey::Id, ""));
    if (waiting == _backs.end()) return;

    // A copy, since the callback may replace its own registration.
    const OrbiBack callback = waiting->second.Callback;
    if (!equalIgnoringCase(result.get(OrbiKey::Keep, ""), "true")) _backs.erase(waiting);

    const OrbiText dataStr = result.data ? OrbiText(result.data->toJson()) : std::nullopt;
    if (ObserveOnCallback) ObserveOnCallback(result.get(OrbiKey::Api), result.code, result.msg, dataStr);
    callback(result.code, result.msg, dataStr);
}

std::string OrbiInvoker::CreateCallbackId() {
    // Counted, not drawn: two requests of one frame cannot collide, and a seeded run keeps its draws.
    constexpr unsigned Span = 1000000;
    return format("{0}_{1}", DateTime::now().ticks(), Span + _serial++ % Span);
}

}  // namespace game
