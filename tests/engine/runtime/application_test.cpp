/*
 * Feeds good and bad addresses to the URL opener, which is replaced by a recorder so that no
 * browser starts. A refused address must return false, leave the recorder empty and log one
 * warning.
 */
#include "engine/runtime/application.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"

namespace engine {
namespace {

TEST(Application, HandsOnlyWebAddressesToTheBrowser) {
    std::vector<std::string> opened;
    Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    // The scheme may be in any letter case, but a web address with a space, a line break or text
    // in front is refused.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/help?page=2", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
    };
    for (auto [url, opens] : cases) {
        opened.clear();
        // A new capture for each case keeps earlier warnings out of the count.
        const test::LogCapture log;
        EXPECT_EQ(Application::openUrl(url), opens) << url;
        EXPECT_EQ(opened, opens ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
        EXPECT_EQ(log.texts(LogType::Warning).size(), opens ? 0u : 1u) << url;
    }
    // The recorder refers to a local list, so it must be removed before the test returns.
    Application::setUrlOpener({});
}

}  // namespace
}  // namespace engine
