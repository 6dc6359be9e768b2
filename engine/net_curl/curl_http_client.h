// The HTTP seam on libcurl, the desktop's and headless play's client.
//
// Transfers run on one worker thread; their completions wait there until poll(), and are handed to
// their callbacks on the thread that calls poll(); a callback is never called on the worker.
// Callbacks are kept, called and destroyed only on the client's thread; the worker never touches them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/net/http_client.h"

namespace eng {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;  // shutdown()
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Starts the worker if it is not running.
    uint64_t get(HttpRequest request, Callback done) override;
    void cancel(uint64_t id) override;
    void poll() override;
    std::size_t pending() const override;
    // Waits at most the longest total timeout among the pending requests and a second more (a minute
    // for requests without one).
    bool waitForAnswers() override;
    // Also joins the worker; a later get() starts a new one.
    void shutdown() override;

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

// The process-wide libcurl client, for the platform to register (setHttpClient).
CurlHttpClient& curlHttpClient();

}  // namespace eng
