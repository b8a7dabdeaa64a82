#pragma once

#include "foundation/prelude.h"
#include "platform/bridge/orbi_invoker.h"

namespace game {

/// The bridge's entry points for one type of client; `OrbiInvoker` has their contracts. The first use
/// makes the client.
template <class Client>
struct OrbiSDKApi {
    static bool isSupport(const std::string& apiName) { return invoker().isSupport(apiName); }
    static OrbiText invoke(const std::string& apiName, OrbiBack callback = {}) {
        return invoker().invoke(apiName, nullptr, std::move(callback));
    }
    static OrbiText invoke(const std::string& apiName, OrbiParam& param) { return invoke(apiName, param, {}); }
    static OrbiText invoke(const std::string& apiName, OrbiParam& param, OrbiBack callback) {
        return invoker().invoke(apiName, &param, std::move(callback));
    }
    static bool setCallbackDefault(const std::string& callbackFuncName, const std::string& callbackObjectName) {
        return invoker().setCallbackDefault(callbackFuncName, callbackObjectName);
    }
    static void onCallbackDefault(std::string_view jsonStr) { invoker().onCallbackDefault(jsonStr); }

private:
    static OrbiInvoker& invoker() {
        static OrbiInvoker _invoker(std::make_unique<Client>());
        return _invoker;
    }
};

/// The facade that the game calls.
struct OrbiSDK : OrbiSDKApi<OrbiSDKClient> {
    static constexpr char VERSION_OrbiSDK[] = "3.2.0.0";
    static inline bool hasInit = false;

    using OrbiSDKApi::invoke;
    /// Only this form makes the object that receives answers; none can arrive before its first call.
    static OrbiText invoke(const std::string& apiName, OrbiParam& param, OrbiBack callback);

    /// Receives the host's answer messages, on an object that survives scene loads.
    class OrbiCallbackHolder : public Component {
    public:
        static inline Ref<OrbiCallbackHolder> Instance;

        /// Makes the holder, unless there is one, and names it to the native side.
        static void Init();
        void OnCallbackOrbi(const std::string& json) { onCallbackDefault(json); }
        void message(std::string_view method, const std::string& text) override;
    };
};

}  // namespace game
