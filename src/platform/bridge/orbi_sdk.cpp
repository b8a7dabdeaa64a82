/*
 * Creates, on the first request with a callback argument, the object that answers are addressed
 * to, then sends the request. An answer comes back as a named message, and one with another method
 * name is dropped.
 */
#include "platform/bridge/orbi_sdk.h"

#include "engine/runtime/scenes.h"

namespace game {
namespace {

constexpr char HolderName[] = "OrbiBackObj:OrbiSDK.OrbiSDKClient";
constexpr char AnswerMethod[] = "OnCallbackOrbi";

}  // namespace

OrbiText OrbiSDK::invoke(const std::string& apiName, OrbiParam& param, OrbiBack callback) {
    if (!hasInit) {
        // Comes before the request so that its answer finds a receiver.
        OrbiCallbackHolder::Init();
        hasInit = true;
    }
    return OrbiSDKApi::invoke(apiName, param, std::move(callback));
}

void OrbiSDK::OrbiCallbackHolder::Init() {
    if (Instance) return;
    Ref<Object> object = Object::create(HolderName);
    Instance = object->add<OrbiCallbackHolder>();
    Scenes::keep(object);
    setCallbackDefault(AnswerMethod, HolderName);
}

void OrbiSDK::OrbiCallbackHolder::message(std::string_view method, const std::string& text) {
    if (method == AnswerMethod) OnCallbackOrbi(text);
}

}  // namespace game
