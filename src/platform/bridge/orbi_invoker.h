#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/bridge/orbi_client.h"
#include "platform/bridge/orbi_codes.h"
#include "platform/bridge/orbi_entity.h"

namespace game {

/// Takes an answer. `dataStr` is a JSON object, or null when the answer had no data.
using OrbiBack = std::function<void(int code, const OrbiText& msg, const OrbiText& dataStr)>;

/// The keys that the bridge reserves in requests and answers.
struct OrbiKey {
    static constexpr char Id[] = "_id_";      ///< of a request that waits for an answer, which echoes it
    static constexpr char Keep[] = "_keep_";  ///< "true" in an answer: more will follow
    static constexpr char Api[] = "_api_";
};

/// An answer of the platform.
struct OrbiResult : OrbiParam {
    int code = 0;
    OrbiText msg;
    std::shared_ptr<OrbiParam> data;
    ORBI_ENTITY(OrbiResult, code, msg, data)
};

/// Numbers requests, and hands each answer to the callback that waits for it. Main thread only.
class OrbiInvoker {
public:
    /// Told of every request before anything else; the parameter may be null.
    static inline std::function<void(const std::string& api, const OrbiParam* param)> ObserveOnInvoke;
    /// Told of every answer that finds its callback.
    static inline std::function<void(const OrbiText& api, int code, const OrbiText& msg, const OrbiText& dataStr)>
        ObserveOnCallback;

    explicit OrbiInvoker(std::unique_ptr<OrbiClient> client);
    OrbiInvoker(OrbiInvoker&&) = delete;

    /// Answers the client's immediate text. With a callback, `param` (which may be null) gets an "_id_".
    /// An api whose name begins with "setCallback", or a request with "_keep_", replaces the callbacks
    /// that wait on that api.
    OrbiText invoke(const std::string& apiName, OrbiParam* param, OrbiBack callback);
    bool isSupport(const std::string& apiName);
    bool setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName);

    /// One answer. It is dropped when nothing waits for it. Throws when it is malformed, and the callback
    /// then goes on waiting.
    void onCallbackDefault(std::string_view jsonStr);
    void RemoveBack(const std::string& id) { _backs.erase(id); }
    std::string CreateCallbackId();

private:
    struct InvokeItem {
        std::string ApiName;
        OrbiBack Callback;
    };

    std::unique_ptr<OrbiClient> _client;
    std::map<std::string, InvokeItem> _backs;
    unsigned _serial = 0;
};

}  // namespace game
