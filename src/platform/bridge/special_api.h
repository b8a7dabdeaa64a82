/*
 * Offers the functions of one channel, with the ids, api names, parameter keys and codes they use.
 * A caller first checks the channel with IsKavojm, then calls one of the Show functions or
 * GetBindInfo. The shortcuts for single assistant functions all lead to ShowAssiFunc, and answers
 * pass through GetRawSpecialCode before they reach the caller's callback.
 */
#pragma once

#include <string>

#include "platform/bridge/orbi_invoker.h"

/// Apis that only one channel has.
namespace game {

struct SpecialApiUtil {
    /// Whether the platform's raw channel id is `pid`. The id is asked for until the platform gives one.
    static bool IsOrbiPidRaw(const OrbiText& pid);
    /// Turns the bridge's cancel, failure and success back into the channel's own codes.
    static int GetRawSpecialCode(int code);

private:
    // Shared by the whole program. Once it holds a text that is not empty, the platform is not
    // asked again.
    static inline OrbiText _orbipidraw;
};

/// The game portal's assistant. A callback may be empty, and gets the channel's own code.
struct SpecialApiKavojm {
    // The ids of the assistant's functions, as ShowAssiFunc takes them. A new id also needs a case
    // in getNameById, or it gets the placeholder name.
    struct AssiFunc {
        static constexpr int SHARE_GAME = 1001, SHARE_IMG = 1002;
        static constexpr int NOTICE = 2001, SHOW_PIC = 2002, SHOW_OCS = 2003;
        static constexpr int WEB_USER = 3001, WEB_BBS = 3002, WEB_CHARGE = 3003, WEB_HOME = 3004;
        static constexpr int WEB_ACTIVITY = 3005, WEB_GIFT = 3006;
        static constexpr int MENU_HIDE = 4001, SHOW_SOCIETY = 5001;

        static std::string getNameById(int id);
    };

    // The id is compared as text. Until it is known, each call sends a request to the platform, so
    // avoid calling this in every frame.
    static bool IsKavojm() { return SpecialApiUtil::IsOrbiPidRaw("274"); }
    static void ShowAssiFunc(int assiFunc, OrbiBack callback);
    // This and the next five only fix the id. Functions without a shortcut, such as NOTICE or
    // WEB_CHARGE, go through ShowAssiFunc with their id.
    static void ShowOCS(OrbiBack callback) { ShowAssiFunc(AssiFunc::SHOW_OCS, std::move(callback)); }
    static void ShowWebUser(OrbiBack callback) { ShowAssiFunc(AssiFunc::WEB_USER, std::move(callback)); }
    static void ShowWebBBS(OrbiBack callback) { ShowAssiFunc(AssiFunc::WEB_BBS, std::move(callback)); }
    static void ShowWebHome(OrbiBack callback) { ShowAssiFunc(AssiFunc::WEB_HOME, std::move(callback)); }
    static void ShowWebGift(OrbiBack callback) { ShowAssiFunc(AssiFunc::WEB_GIFT, std::move(callback)); }
    static void ShowSociety(OrbiBack callback) { ShowAssiFunc(AssiFunc::SHOW_SOCIETY, std::move(callback)); }
    // This and GetBindInfo have api names of their own, so they take no function id.
    static void ShowAccountSetting(OrbiBack callback);
    static void GetBindInfo(OrbiBack callback);

    static constexpr char Velt_ASSI_API_VERSION[] = "3.7.6.0";
    static constexpr char Velt_SDK_API_VERSION[] = "3.7.14.0";

    static constexpr char API_KavoCheckAssiSupportFunc[] = "KavoCheckAssiFupportFunc";  // so the channel spells it
    static constexpr char API_KavoLoginByQRCodeFunc[] = "KavoLoginByQRCodeFunc";
    static constexpr char API_KavoConfirmQRCodeLoginFunc[] = "KavoConfirmQRCodeLoginFunc";
    static constexpr char API_KavoShare[] = "KavoShare";
    static constexpr char API_KavoUploadPictureFunc[] = "KavoUploadPictureFunc";
    static constexpr char API_KavoAssiSupportFunc[] = "KavoAssiSupportFunc";
    static constexpr char API_KavoSenselessAccountSetFunc[] = "KavoSenselessAccountSetFunc";
    static constexpr char API_KavoSenselessGetBindInfo[] = "KavoSenselessGetBindInfo";

    // ShowAssiFunc sends the id under this key, as decimal text: SHOW_OCS travels as "2003".
    static constexpr char KEY_ASSI_FUNCS[] = "Kavo_api_assi_funcs";
    static constexpr char KEY_UPLOAD_LOADING_TOTAL_FUNCS[] = "Kavo_api_upload_loading_total_funcs";
    static constexpr char KEY_UPLOAD_LOADING_CURRENT_FUNCS[] = "Kavo_api_upload_loading_current_funcs";
    static constexpr char PARAM_KEY_QRC_URL[] = "Kavo_param_qrc_url";
    static constexpr char PARAM_KEY_SHARE_ITEM_TITLE[] = "Kavo_param_share_item_title";
    static constexpr char PARAM_KEY_SHARE_ITEM_DESC[] = "Kavo_param_share_item_desc";
    static constexpr char PARAM_KEY_SHARE_ITEM_LINK[] = "Kavo_param_share_item_link";
    static constexpr char PARAM_KEY_SHARE_ITEM_IMAGE_PATH[] = "Kavo_param_share_item_image_path";
    static constexpr char PARAM_KEY_SHARE_ITEM_IS_ADD_PARMS[] = "Kavo_param_share_item_is_add_params";
    static constexpr char PARAM_KEY_SHARE_TYPE[] = "Kavo_param_share_type";
    static constexpr char PARAM_KEY_UPLOAD_PICTURE[] = "Kavo_param_upload_picture";
    static constexpr char PARAM_KEY_UPLOAD_IS_SHRINK[] = "Kavo_param_upload_is_shrink";
    static constexpr char PARAM_KEY_SENSELESS_GET_BINDINFO[] = "Kavo_param_get_bindinfo";

    static constexpr int CODE_Kavo_GET_ASSI_SUPPORT_LIST_SUCCEED = 1, CODE_Kavo_GET_ASSI_SUPPORT_LIST_FAILED = 0;
    static constexpr int CODE_SUCCESS_SENSELESS_UNBIND = 4, CODE_SUCCESS_SENSELESS_BINDED = 5;
    // These are not the numbers that GetRawSpecialCode gives: it turns the bridge's success, 1,
    // into 0 and its failure, -1, into 1. Only the cancel, 2, is the same in both.
    static constexpr int CODE_SUCCEED = 1, CODE_FAILED = 0, CODE_CANCLE = 2, CODE_LOADING = 3;
};

}  // namespace game
