/*
 * Implements the platform interface for running without a platform. Apart from init, the
 * operations end in one private helper that throws, so a call that needs a platform fails where it
 * is made instead of leaving a screen to poll for an answer.
 */
#pragma once

#include <stdexcept>

#include "platform/manager/isdk.h"

namespace game {

/// No platform at all: it starts, and every other operation throws.
class SDKEditor : public ISDK {
public:
    // Does not report to the manager, so this call alone does not bring its state to initok.
    void init() override {}
    void login() override { refuse(); }
    void logout() override { refuse(); }
    void loadBillboardState() override { refuse(); }
    void openBillboard() override { refuse(); }
    void openSupport() override { refuse(); }
    void openLuntan() override { refuse(); }
    void openJiaqun() override { refuse(); }
    void openReview(int) override { refuse(); }
    void openFeedback() override { refuse(); }
    void log_login() override { refuse(); }
    void log_selServer(const std::string&, int, int) override { refuse(); }
    void log_createRole(const std::string&, const std::string&, int, const std::string&) override { refuse(); }
    void log_roleLevel(int, int) override { refuse(); }
    void log_enterGame(const std::string&, const std::string&, int, int, const std::string&) override { refuse(); }
    void openHelp() override { refuse(); }
    void CloudSaveLoad() override { refuse(); }
    void CloudSaveUp(const GameRecord&) override { refuse(); }
    void cloudsaveDel(const std::string&) override { refuse(); }

private:
    // Neither this class nor SDKManager's forwarding methods catch the exception, so it reaches
    // the screen that made the call.
    [[noreturn]] static void refuse() { throw std::logic_error("The operation is not implemented without a platform"); }
};

/// A channel's name, with no operations of its own.
class SDKLumarel {};

}  // namespace game
