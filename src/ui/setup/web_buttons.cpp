/*
 * Looks a button's name up in a small table and opens the matching web address; several names may
 * share one address, and a name not listed opens nothing.
 */
#include "ui/setup/web_buttons.h"

#include "foundation/tools.h"
#include "platform/manager/sdk_manager.h"

namespace game {

void openPageOfButton(std::string_view button) {
    // Holds functions instead of addresses, so an address is asked for only once its button is
    // tapped.
    constexpr std::pair<std::string_view, std::string (*)()> pages[] = {
        {"btn_agree_1", SDKManager::xieyiurl1},
        {"btn_xieyi1", SDKManager::xieyiurl1},
        {"btn_agree_2", SDKManager::xieyiurl2},
        {"btn_xieyi2", SDKManager::xieyiurl2},
        {"btn_icp", SDKManager::filingRegistryUrl},
        {"btn_beianhao", SDKManager::filingRegistryUrl},
        {"btn_gongxiangqingdan", SDKManager::gongxiangqingdanurl}};
    for (const auto& [name, address] : pages) {
        if (name == button) Tools::OpenURL(address());
    }
}

}  // namespace game
