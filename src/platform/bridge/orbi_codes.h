#pragma once

/// The codes that the platform's answers carry.
namespace game {

struct OrbiCode {
    static constexpr bool isSucc(int code) { return code == 1; }
};

struct LoginStateCode {
    static constexpr int LOGIN_SUCC = 1, LOGIN_FAIL = -1, LOGIN_CANCEL = -2;
    static constexpr int SWITCH_SUCC = 3, SWITCH_FAIL = 4;
    static constexpr int LOGOUT_SUCC = 5, LOGOUT_FAIL = 6;
};

struct UpdateStateCode {
    static constexpr int NO_UPDATE = 1, UPDATE_FAIL = -1;
    static constexpr int SHOW_NORMAL_UPDATE = 3, SHOW_FORCE_UPDATE = 4;
    static constexpr int START_NORMAL_UPDATE = 5, START_FORCE_UPDATE = 6;
    static constexpr int CANCEL_NORMAL_UPDATE = 7, CANCEL_FORCE_UPDATE = 8;
    static constexpr int DOWNLOAD_FAIL = -6, DOWNLOAD_RETRY = 9, DOWNLOAD_SUCC = 10, DOWNLOAD_SUCC_BUT_VERIFY_FAIL = -7;
};

struct ExitDialogCode {
    static constexpr int EXIT_APP = 1, CANCEL_EXIT = -2, SHOW_CUSTOM_EXIT_DIALOG = 2;
};

struct ShareStateCode {
    static constexpr int SHARE_SUCC = 1, SHARE_FAIL = -1, SHARE_CANCEL = -2;
    static constexpr int SHARE_DIALOG_ON_SHOW_SUCC = 2, SHARE_DIALOG_ON_SHOW_FAIL = 3;
    static constexpr int SHARE_DIALOG_ON_CANCEL_SHARE = 4, SHARE_DIALOG_ON_CLICK_SHARE_TO = 5;
};

struct ShareType {
    static constexpr char image[] = "image";
    static constexpr char image_with_text[] = "imageWithText";
    static constexpr char link[] = "link";
    static constexpr char text[] = "text";
};

struct ImageStateCode {
    static constexpr int CHECK_PASS = 1, NOT_CHECK = 0, CHECK_NOT_PASS = -1, PARAM_ERROR = -2, TIMEOUT = -3;
};

// Plug-ins of the SDK that bring no codes of their own.
struct Handshank {};
struct Login3rd {};

}  // namespace game
