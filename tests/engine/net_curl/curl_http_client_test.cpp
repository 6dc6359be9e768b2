/*
 * Runs the curl client against a small server on this machine and checks outcomes, limits,
 * threading, cancelling and shutdown. Transfers go on in the background, while finished answers
 * wait until poll() hands them to their callbacks on the calling thread. Many tests therefore
 * first wait for something the server can see, such as an answer sent or a silent connection
 * opened, and only then poll, cancel or shut down. That order keeps them from depending on lucky
 * timing. Callbacks may call back into the client, even while they are being destroyed.
 */
#include "engine/net_curl/curl_http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "support/local_http_server.h"
#include "support/log_capture.h"

namespace eng {
namespace {

using namespace std::chrono_literals;
using eng::test::CannedResponse;
using eng::test::LocalHttpServer;
using eng::test::answer;
using eng::test::silence;
using ::testing::HasSubstr;

constexpr std::size_t kCap = 1024;
const std::string kPicture = "\x89PNG\r\n picture bytes";
// 1025 bytes: one too many for a cap of 1024, and an exact fit for the cap of kCap + 1 used
// further down.
const std::string kJustOverCap(kCap + 1, 'x');
// Long enough that a test waiting for it would fail on its deadline rather than see it end.
constexpr long kForeverMs = 60000;

// Without an announced length the client cannot refuse the body up front; it has to notice the
// excess while the bytes arrive.
CannedResponse unannounced(std::string body) {
    CannedResponse r = answer(200, std::move(body));
    r.sendLength = false;
    return r;
}

CannedResponse redirect(std::string location) {
    CannedResponse r = answer(302);
    r.location = std::move(location);
    return r;
}


// The loop redirects to itself, so only a limit on redirects ends it. The redirect to a file
// checks that the scheme is tested again after the first hop, and not just on the address asked
// for.
std::map<std::string, CannedResponse> routes() {
    return {
        {"/ok", answer(200, kPicture)},
        {"/empty", answer(204)},
        {"/missing", answer(404, "gone")},
        {"/big-announced", answer(200, kJustOverCap)},
        {"/big-unannounced", unannounced(kJustOverCap)},
        {"/redirect", redirect("/ok")},
        {"/redirect-loop", redirect("/redirect-loop")},
        {"/redirect-to-file", redirect("file:///etc/hostname")},
        {"/hang", silence()},
    };
}

// Linux lists each thread of the process as one entry in this directory.
std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Waits up to 5 s for `done`, checking every few milliseconds.
bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // The condition is tested before the clock, so one that already holds returns without
    // sleeping, and it is tried at least once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class HttpClientTest : public ::testing::Test {
protected:
    // The requests go to 127.0.0.1 only; a proxy from the environment must not get in between.
    static void SetUpTestSuite() { ::setenv("no_proxy", "*", 1); }

    // A target that starts with a slash is a path on the local server; anything else is taken as a
    // whole URL, which lets a case name a foreign scheme.
    HttpRequest request(const std::string& target, std::size_t cap = kCap) const {
        HttpRequest r;
        r.url = target.starts_with("/") ? server.url(target) : target;
        r.maxBodyBytes = cap;
        return r;
    }

    // Polls before each check, since callbacks run nowhere else and the condition usually depends
    // on one.
    bool pollUntil(const std::function<bool()>& done) {
        return waitUntil([&] {
            client.poll();
            return done();
        });
    }

    // Comes back empty when no answer arrives within the 5 s of waitUntil(), so callers check that
    // there is a value before they look inside.
    std::optional<HttpResponse> fetch(HttpRequest r) {
        std::optional<HttpResponse> got;
        client.get(std::move(r), [&](const HttpResponse& response) { got = response; });
        pollUntil([&] { return got.has_value(); });
        return got;
    }

    // A request to the path that never answers, its callback counting into `calls`.
    uint64_t hang(int& calls) {
        HttpRequest r = request("/hang");
        // The long limit makes sure that a connection which closes during the test was aborted and
        // did not simply time out.
        r.totalTimeoutMs = kForeverMs;
        return client.get(r, [&calls](const HttpResponse&) { ++calls; });
    }

    // Declared before the client and so destroyed after it: transfers still running are ended
    // while their server exists.
    LocalHttpServer server{routes()};
    CurlHttpClient client;
};

struct OutcomeCase {
    const char* name;
    std::string target;  // a path of the local server, or a whole URL
    std::size_t cap;
    bool ok;
    long status;
    std::string body;
    std::string error;  // a part of the expected error; empty: no error at all
};

TEST_F(HttpClientTest, ReportsEachOutcome) {
    // A 404 is not ok but keeps its body, while a body over the cap is thrown away whole although
    // its status stays 200. A redirect that is refused or goes on too long reports the 302 it
    // stopped at, and an address refused before any exchange reports status 0.
    const std::vector<OutcomeCase> cases = {
        {"picture", "/ok", kCap, true, 200, kPicture, ""},
        {"no content", "/empty", kCap, true, 204, "", ""},
        {"not found keeps the body", "/missing", kCap, false, 404, "gone", "HTTP 404"},
        {"announced body over the cap", "/big-announced", kCap, false, 200, "", "body exceeds 1024 bytes"},
        {"unannounced body over the cap", "/big-unannounced", kCap, false, 200, "", "body exceeds 1024 bytes"},
        {"announced body at the cap", "/big-announced", kCap + 1, true, 200, kJustOverCap, ""},
        {"unannounced body at the cap", "/big-unannounced", kCap + 1, true, 200, kJustOverCap, ""},
        {"redirect followed", "/redirect", kCap, true, 200, kPicture, ""},
        {"redirect loop stops", "/redirect-loop", kCap, false, 302, "", "redirects"},
        {"redirect to a file refused", "/redirect-to-file", kCap, false, 302, "", "file"},
        {"file URL refused", "file:///etc/hostname", kCap, false, 0, "", "file"},
        {"ftp URL refused", "ftp://127.0.0.1/picture.png", kCap, false, 0, "", "ftp"},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<HttpResponse> got = fetch(request(c.target, c.cap));
        ASSERT_TRUE(got.has_value()) << "no completion within 5 s for " << c.target;
        EXPECT_EQ(got->ok, c.ok);
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->body, c.body);
        if (c.error.empty()) {
            EXPECT_EQ(got->error, "");
        } else {
            EXPECT_THAT(got->error, HasSubstr(c.error));
        }
    }
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    HttpRequest r;
    // Nothing listens on this port, so connecting fails at once and no status is ever received.
    r.url = "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/ok";
    const std::optional<HttpResponse> got = fetch(r);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 0);
    EXPECT_THAT(got->error, HasSubstr("connect"));
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    HttpRequest r = request("/hang");
    // Well below the 5 s that fetch() waits, so the request's own limit must be what ends it.
    r.totalTimeoutMs = 300;
    const std::optional<HttpResponse> got = fetch(r);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 0);
    EXPECT_THAT(got->error, HasSubstr("timed out"));
    EXPECT_TRUE(waitUntil([&] { return server.silentConnections() == 0; })) << "the connection stayed open";
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePollOnThePollingThread) {
    struct Call {
        bool insidePoll;
        std::thread::id thread;
    };
    std::vector<Call> calls;
    bool insidePoll = false;
    // Notes whether the flag was up and which thread it ran on. The flag is raised only around the
    // poll() call further down, so a callback from elsewhere would record false.
    auto record = [&](const HttpResponse&) { calls.push_back({insidePoll, std::this_thread::get_id()}); };

    client.get(request("/ok"), record);
    client.get(request("file:///etc/hostname"), record);  // fails without any network
    EXPECT_TRUE(calls.empty()) << "a callback ran inside get()";
    // Waits on the server's count without polling, so an answer is known to have been sent while
    // no callback is allowed yet. The count is 1 because the file URL never reaches the server.
    ASSERT_TRUE(waitUntil([&] { return server.answered() == 1; }));
    EXPECT_TRUE(calls.empty()) << "a callback ran without poll()";

    ASSERT_TRUE(waitUntil([&] {
        insidePoll = true;
        client.poll();
        insidePoll = false;
        return calls.size() == 2;
    }));
    for (const Call& call : calls) {
        EXPECT_TRUE(call.insidePoll);
        EXPECT_EQ(call.thread, std::this_thread::get_id());
    }
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    int calls = 0;
    const uint64_t id = hang(calls);
    // Wait until the server holds the connection; otherwise the request might be cancelled before
    // its transfer began, and the abort would go untested.
    ASSERT_TRUE(waitUntil([&] { return server.silentConnections() == 1; }));
    client.cancel(id);
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_TRUE(waitUntil([&] { return server.silentConnections() == 0; })) << "the transfer was not aborted";
    client.poll();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbackMayCancelAnotherFinishedRequest) {
    int calls = 0;
    uint64_t first = 0;
    // Both ids exist before the callbacks that capture them by reference, because each callback
    // needs the id of the other request.
    uint64_t second = 0;
    first = client.get(request("/ok"), [&](const HttpResponse&) {
        ++calls;
        client.cancel(second);
    });
    second = client.get(request("/ok"), [&](const HttpResponse&) {
        ++calls;
        client.cancel(first);
    });
    // Both are answered before the first poll, so they are usually delivered by the same poll().
    ASSERT_TRUE(waitUntil([&] { return server.answered() == 2; }));
    ASSERT_TRUE(pollUntil([&] { return calls > 0; }));
    // Further polls give the cancelled request a chance to show up by mistake. Whichever callback
    // ran first cancelled the other, so the count stays at 1 in either order.
    for (int i = 0; i < 10; ++i) client.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, CallbackMayStartAnotherRequest) {
    std::optional<HttpResponse> followUp;
    client.get(request("/missing"), [&](const HttpResponse&) {
        // get() is called while poll() is still delivering, so the client must accept a new
        // request in the middle of its own delivery.
        client.get(request("/ok"), [&](const HttpResponse& response) { followUp = response; });
    });
    ASSERT_TRUE(pollUntil([&] { return followUp.has_value(); }));
    EXPECT_EQ(followUp->body, kPicture);
}

TEST_F(HttpClientTest, ShutdownAbortsRunningRequestsWithoutCallingBack) {
    // Counted before the first request. The number can match again later only if the worker thread
    // starts with a request and has ended when shutdown() returns.
    const std::size_t threadsBefore = threadCount();
    int calls = 0;
    hang(calls);
    ASSERT_TRUE(waitUntil([&] { return server.silentConnections() == 1; }));

    const auto start = std::chrono::steady_clock::now();
    client.shutdown();
    // Far below the request's own timeout: shutdown aborted the transfer instead of waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    client.poll();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_EQ(threadCount(), threadsBefore) << "the worker thread is still there";
    EXPECT_TRUE(waitUntil([&] { return server.silentConnections() == 0; }));
}

TEST_F(HttpClientTest, FinishedButUndeliveredRequestsAreDroppedByShutdown) {
    int calls = 0;
    client.get(request("/ok"), [&](const HttpResponse&) { ++calls; });
    // The server has answered but nothing has polled, so the callback has not run when shutdown()
    // comes.
    ASSERT_TRUE(waitUntil([&] { return server.answered() == 1; }));
    client.shutdown();
    client.poll();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ClientWorksAgainAfterShutdown) {
    ASSERT_TRUE(fetch(request("/ok")).has_value());
    // The first fetch brought the client into use, so the second one has to start it afresh.
    client.shutdown();
    const std::optional<HttpResponse> got = fetch(request("/ok"));
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok);
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsRunningRequests) {
    const std::size_t threadsBefore = threadCount();
    int calls = 0;
    {
        CurlHttpClient local;
        HttpRequest r = request("/hang");
        r.totalTimeoutMs = kForeverMs;
        local.get(r, [&](const HttpResponse&) { ++calls; });
        // The block ends while the transfer is known to be running, so the destructor has to abort
        // it and end its thread without a callback.
        ASSERT_TRUE(waitUntil([&] { return server.silentConnections() == 1; }));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(threadCount(), threadsBefore);
    EXPECT_TRUE(waitUntil([&] { return server.silentConnections() == 0; }));
}

// Runs `onRelease` when the callback holding it is destroyed, as a scene captured by it would.
struct ReleaseHook {
    // Kept in a shared_ptr by the tests, so that copies of a callback share one hook and it runs
    // once, when the last of them is gone.
    explicit ReleaseHook(std::function<void()> hook) : onRelease(std::move(hook)) {}
    ~ReleaseHook() { onRelease(); }
    std::function<void()> onRelease;
};

TEST_F(HttpClientTest, ReleasingACancelledCallbackMayCallTheClient) {
    int calls = 0;
    const uint64_t other = hang(calls);
    auto hook = std::make_shared<ReleaseHook>([&] { client.cancel(other); });
    const uint64_t id = client.get(request("/hang"), [hook](const HttpResponse&) {});
    // From here the callback inside the client holds the last reference. Cancelling that request
    // destroys the callback, which runs the hook and enters cancel() a second time from within the
    // first. Both requests must be gone afterwards, so the client's state has to be in order
    // before it lets a callback go.
    hook.reset();
    client.cancel(id);
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ReleasingACallbackAtShutdownMayStartARequest) {
    std::optional<HttpResponse> followUp;
    // The hook starts a request from inside shutdown(), at the moment the dropped callback is
    // destroyed.
    auto hook = std::make_shared<ReleaseHook>([&] {
        client.get(request("/ok"), [&](const HttpResponse& response) { followUp = response; });
    });
    int calls = 0;
    hang(calls);
    client.get(request("/hang"), [hook](const HttpResponse&) {});
    hook.reset();
    client.shutdown();
    // The one pending request is the one the hook started. shutdown() dropped the two before it,
    // but must not sweep away one that arrives while it releases them, and the client must still
    // be able to finish it.
    EXPECT_EQ(client.pending(), 1u);
    ASSERT_TRUE(pollUntil([&] { return followUp.has_value(); }));
    EXPECT_TRUE(followUp->ok);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, RegisteredClientServesTheGame) {
    setHttpClient(&curlHttpClient());
    ASSERT_EQ(&httpClient(), &curlHttpClient());
    std::optional<HttpResponse> got;
    httpClient().get(request("/ok"), [&](const HttpResponse& response) { got = response; });
    EXPECT_TRUE(waitUntil([&] {
        httpClient().poll();
        return got.has_value();
    }));
    // Comes before the assertion, which may leave the test: this client lives on, and a late
    // answer must not reach a callback that refers to a local variable.
    httpClient().shutdown();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->body, kPicture);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(HttpClientTest, WaitingForAnswersReturnsOnceEveryRequestHasFinished) {
    std::vector<long> statuses;
    auto record = [&](const HttpResponse& r) { statuses.push_back(r.status); };
    client.get(request("/ok"), record);
    client.get(request("/missing"), record);
    // Blocks until both transfers have finished but leaves their answers queued, so the single
    // poll() that follows delivers the two together.
    EXPECT_TRUE(client.waitForAnswers());
    EXPECT_TRUE(statuses.empty()) << "waiting calls no callback";
    client.poll();
    EXPECT_EQ(statuses.size(), 2u) << "both answers were there for the first poll";
    EXPECT_TRUE(client.waitForAnswers()) << "nothing pending: no wait";
}

TEST_F(HttpClientTest, WaitingForAnswersEndsWithTheRequestsOwnTimeout) {
    std::optional<HttpResponse> got;
    HttpRequest r = request("/hang");
    // The wait sets no shorter limit here; the request gives up after 200 ms and counts as
    // finished, so the wait still reports success.
    r.totalTimeoutMs = 200;
    client.get(r, [&](const HttpResponse& response) { got = response; });
    EXPECT_TRUE(client.waitForAnswers()) << "the timeout ends the request, and with it the wait";
    client.poll();
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok);
}

TEST_F(HttpClientTest, AWaitDoesNotCountACancelledRequest) {
    int calls = 0;
    const uint64_t id = hang(calls);
    client.get(request("/ok"), [&](const HttpResponse&) { ++calls; });
    // Were it still counted, the wait would hang on a request that may run for 60 s. The /ok
    // answer alone makes the count 1.
    client.cancel(id);
    EXPECT_TRUE(client.waitForAnswers());
    client.poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ALabelledRequestKeepsItsUrlAndErrorOutOfTheLog) {
    // Held by pointer so that the capture can end before the checks: the lines are copied out
    // first, then the capture is released.
    auto log = std::make_unique<LogCapture>();
    HttpRequest r;
    // The failing connection produces an error text that contains the address, which is the harder
    // thing to keep out of the log than the URL alone.
    r.url = "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/secret-path";
    r.logAs = "own ad 1 image";
    std::optional<HttpResponse> got = fetch(r);
    // Debug lines and warnings are both searched, since either could carry the address. The first
    // line must name the label, which shows that the request was logged at all.
    std::vector<std::string> lines = log->debug;
    lines.insert(lines.end(), log->warnings.begin(), log->warnings.end());
    log.reset();
    ASSERT_TRUE(got.has_value());
    EXPECT_THAT(got->error, HasSubstr("127.0.0.1")) << "the caller still gets the whole error";
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("127.0.0.1"))) << line;
        EXPECT_THAT(line, ::testing::Not(HasSubstr("secret-path"))) << line;
    }
    EXPECT_THAT(lines.front(), HasSubstr("own ad 1 image"));
}

}  // namespace
}  // namespace eng
