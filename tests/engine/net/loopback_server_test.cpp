/*
 * Runs the HTTP client against a local server and checks status codes, conditional and partial
 * requests, redirects, and that the server gives out nothing beyond its folder. Most requests go
 * through the client, whose last response head stays in the fixture for further checks. Paths that
 * try to leave the folder are sent as raw text instead, so that they arrive exactly as spelled.
 */
#include "engine/net/loopback_server.h"

#include <gmock/gmock.h>

#include "engine/net/http.h"
#include "support/faulty_server.h"
#include "support/sandbox.h"

namespace engine {
namespace {

using namespace testing;

struct Loopback : Test {
    // The members are initialised before this body runs, so the server is started first and the
    // files are written afterwards.
    Loopback() {
        writeFile(folder / "sub/甲 b#.txt", "0123456789");
        writeFile(folder / "a.txt", "0123456789");
        // This sibling folder's path begins with the served folder's path, so a plain prefix
        // comparison would let it through.
        writeFile(test::Sandbox::folder() / "served-not/secret", "secret");
        std::filesystem::create_symlink("../served-not/secret", folder / "link");
    }

    std::string get(HttpRequest request) {
        std::string body;
        // Returning true asks for the transfer to go on. The comma stores the head or block first.
        const HttpReceiver receiver{[&](const HttpResponse& head) { return response = head, true; },
                                    [&](std::string_view block) { return body += block, true; }};
        // Complete means that the exchange finished; a 404 or 416 counts as well.
        EXPECT_EQ(httpGet(request, receiver).outcome, HttpOutcome::Complete);
        return std::to_string(response.status) + " " + body;
    }

    const Path folder = test::Sandbox::folder() / "served";
    LoopbackServer server{folder, "/base"};
    HttpResponse response;
};

TEST_F(Loopback, ServesFilesFoldersRangesAndUnchangedAnswers) {
    const std::string url = server.url() + "/" + escapeUrlPath("sub/甲 b#.txt");
    EXPECT_EQ(get({url}), "200 0123456789");
    EXPECT_EQ(response.contentLength, 10);
    const std::int64_t modified = response.lastModified.value();

    // An unchanged file has a time equal to the one sent; one second earlier already gets the
    // whole file.
    EXPECT_EQ(get({.url = url, .ifModifiedSince = modified}), "304 ");
    EXPECT_EQ(get({.url = url, .ifModifiedSince = modified - 1}), "200 0123456789");
    // The file has ten bytes, 0 to 9. Starting at 7 leaves three, while 10 is just past the end
    // and gives 416.
    EXPECT_EQ(get({.url = url, .rangeFrom = 7}), "206 789");
    EXPECT_EQ(get({.url = url, .rangeFrom = 10}), "416 ");
    EXPECT_EQ(get({server.url() + "/sub/"}), "200 ");
    EXPECT_EQ(get({server.url() + "/missing"}), "404 ");
}

TEST_F(Loopback, ServesNothingOutsideItsFolder) {
    for (const std::string path : {"/base/../served-not/secret", "/base/%2e%2e/served-not/secret", "/base-not/secret",
                                   "/base/link", "/base/a.txt%00", "/a.txt", "/base/.."}) {
        EXPECT_THAT(test::talkTo(server.port(), "GET " + path + " HTTP/1.1\r\n\r\n"), StartsWith("HTTP/1.1 404"))
            << path;
    }
}

TEST_F(Loopback, TheClientFollowsRedirectsButNeverToLocalFiles) {
    test::FaultyServer front(folder);
    const auto redirect = [&](const std::string& to) {
        // The redirect's own body, "no", must not show up in what the receiver collects.
        front.spoil("/x", {.answer = "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 2\r\n\r\nno"});
    };
    redirect(server.url() + "/a.txt");
    EXPECT_EQ(get({front.url() + "/x"}), "200 0123456789");

    const std::string local = "file://" + (folder / "a.txt").string();
    redirect(local);
    // The first request fails after a valid start, at the redirect; the second is refused for its
    // own address.
    EXPECT_EQ(httpGet({front.url() + "/x"}, {}).outcome, HttpOutcome::Broken);
    EXPECT_EQ(httpGet({local}, {}).outcome, HttpOutcome::BadAddress);
}

}  // namespace
}  // namespace engine
