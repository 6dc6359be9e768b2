/*
 * Checks the seam between the engine and whichever HTTP client is registered. The director polls
 * the registered client once a frame; with none registered, httpClient() still returns a usable
 * object that accepts requests and fails them at its next poll.
 */
#include "engine/net/http_client.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/net_curl/curl_http_client.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

// Records what the engine asks of it and answers nothing.
class CountingClient final : public HttpClient {
public:
    // Counts up before returning, so the first id is 1 and never the 0 that a real id must not be.
    uint64_t get(HttpRequest, Callback) override { return ++gets; }
    void cancel(uint64_t) override {}
    void poll() override { ++polls; }
    std::size_t pending() const override { return 0; }
    bool waitForAnswers() override { return true; }
    void shutdown() override {}

    int gets = 0;
    int polls = 0;
};

// The desktop's client is given back to the other tests of this program.
class HttpSeamTest : public ::testing::Test {
protected:
    // The registration is global to the program and would otherwise still point at a client local
    // to a finished test.
    void TearDown() override { eng::setHttpClient(&eng::curlHttpClient()); }
};

TEST_F(HttpSeamTest, TheDirectorPollsTheRegisteredClientOncePerFrame) {
    eng::HeadlessPlatform platform;
    CountingClient client;
    eng::setHttpClient(&client);
    platform.runFrames(3);
    EXPECT_EQ(client.polls, 3);
    // Unregistered while it still exists, so the two further frames can show that its count stays
    // at 3.
    eng::setHttpClient(nullptr);
    platform.runFrames(2);
    EXPECT_EQ(client.polls, 3) << "an unregistered client is left alone";
}

TEST_F(HttpSeamTest, WithoutAClientEveryRequestFailsAtTheNextPoll) {
    eng::setHttpClient(nullptr);
    HttpClient& none = eng::httpClient();
    std::vector<HttpResponse> answers;
    HttpRequest request;
    request.url = "http://127.0.0.1:1/x";
    const uint64_t first = none.get(request, [&](const HttpResponse& r) { answers.push_back(r); });
    const uint64_t second = none.get(request, [&](const HttpResponse& r) { answers.push_back(r); });
    const uint64_t third = none.get(request, [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(answers.empty()) << "never called from inside get()";
    // Of three requests the second is withdrawn, so two stay pending and one poll answers both.
    none.cancel(second);
    EXPECT_EQ(none.pending(), 2u);
    none.poll();
    ASSERT_EQ(answers.size(), 2u) << "the cancelled request is not answered";
    for (const HttpResponse& r : answers) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.error, "no HTTP on this platform");
    }
    EXPECT_EQ(none.pending(), 0u);
    // Queued and then dropped by shutdown(), so the poll after it must leave the count at the
    // earlier two.
    none.get(request, [&](const HttpResponse& r) { answers.push_back(r); });
    none.shutdown();
    none.poll();
    EXPECT_EQ(answers.size(), 2u) << "shut down before its answer";
    (void)third;
}

}  // namespace
