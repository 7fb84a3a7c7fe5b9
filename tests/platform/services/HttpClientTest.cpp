/*
 * Runs a GET and the URL filter against a loopback server inside the test process, so no case
 * depends on the network. One server serves the whole first test, and its default reply is swapped
 * before each request; the other tests start no server.
 */
#include "platform/services/HttpClient.h"

#include <gtest/gtest.h>

#include "platform/services/LoopbackHttpServer.h"

namespace {

TEST(HttpClient, AnswersAndFailures) {
    LoopbackHttpServer server;
    server.SetReply({200, R"({"a":"1"})"});
    auto ok = services::Http::Get(server.Url(), 5);
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"a":"1"})");

    server.SetReply({404, "missing"});
    auto notFound = services::Http::Get(server.Url(), 5);
    EXPECT_FALSE(notFound.ok);
    EXPECT_EQ(notFound.status, 404);
    EXPECT_TRUE(notFound.body.empty());

    server.SetReply({200, std::string(2000, 'x')});
    // A 2000-byte body against a limit of 1000: the status alone would pass, so the error text is
    // what shows that the size ended the call.
    auto tooLarge = services::Http::Get(server.Url(), 5, {}, 1000);
    EXPECT_FALSE(tooLarge.ok);
    EXPECT_NE(tooLarge.error.find("larger than 1000"), std::string::npos) << tooLarge.error;

    server.SetReply({200, "", true});
    // The reply above has its hang flag set, so only the 0.2 s time-out can end this call.
    auto hung = services::Http::Get(server.Url(), 0.2);
    EXPECT_FALSE(hung.ok);
    EXPECT_FALSE(hung.error.empty());

    const std::string refusedUrl =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/";
    auto refused = services::Http::Get(refusedUrl, 5);
    EXPECT_FALSE(refused.ok);
    // Status 0 means that no HTTP answer arrived at all, unlike the 404 above.
    EXPECT_EQ(refused.status, 0);
}

TEST(HttpClient, OnlyHttpAndHttpsAreAddresses) {
    struct Case {
        const char* text;
        bool isUrl;
    };
    for (const Case& c : {Case{"http://127.0.0.1/x", true}, Case{"HTTPS://example.org", true},
                          Case{"file:///tmp/x.json", false}, Case{"/tmp/http://x", false},
                          Case{"ftp://127.0.0.1/x", false}})
        EXPECT_EQ(services::Http::IsHttpUrl(c.text), c.isUrl) << c.text;
}

TEST(HttpClient, RefusesOtherSchemes) {
    // A redirect or typo must not make the client read local files.
    auto file = services::Http::Get("file:///etc/hostname", 1);
    EXPECT_FALSE(file.ok);
}

}  // namespace
