// The engine's HTTP client: GET requests of small files (the own advertisements' images).
//
// Transfers run on one worker thread; their completions wait there until poll(), which the director
// calls once per frame, and are handed to their callbacks on the thread that calls poll(). A callback
// is never called from inside get(), cancel() or shutdown(), and never on the worker.
//
// Use a client from one thread (the main thread). Callbacks are kept, called and destroyed only on
// that thread; the worker never touches them, so they may hold the engine's reference-counted objects.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct HttpRequest {
    std::string url;                              // http:// or https://; redirects may not leave them
    long connectTimeoutMs = 5000;                 // for connecting; 0 = no limit of our own
    long totalTimeoutMs = 15000;                  // for the whole transfer; 0 = no limit
    std::size_t maxBodyBytes = 4 * 1024 * 1024;   // a longer body fails the request
    // Shown in the log instead of the URL when set; the error text is then left out of the log too
    // (it may name the host), for the caller to report as it sees fit.
    std::string logAs;
};

struct HttpResponse {
    bool ok = false;     // the transfer finished and the final status is 2xx
    long status = 0;     // the final HTTP status; 0 when no response arrived
    std::string error;   // why ok is false: curl's message, "HTTP 404", "body exceeds N bytes"
    std::string body;    // the bytes received, also for an HTTP error; empty when the transfer failed
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient();  // shutdown()
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET and returns its id (never 0). `done` is called once, from a later poll(), unless the
    // request is cancelled or the client shut down first. Starts the worker if it is not running.
    uint64_t get(HttpRequest request, Callback done);

    // Aborts the request; its callback is destroyed here and never called. Unknown ids are ignored.
    void cancel(uint64_t id);

    // Calls the callbacks of the requests finished so far, in the order they finished. A callback may
    // call get(), cancel() or shutdown(); a request cancelled by an earlier callback of the same
    // poll() is not delivered.
    void poll();

    // Requests whose callback has been neither called nor dropped.
    std::size_t pending() const;

    // Blocks until every pending request has finished (its callback then runs at the next poll()),
    // at most for the longest total timeout among them and a second more (a minute for requests
    // without one). False when some request is still running then. A virtual clock calls it before
    // each frame, so that an answer reaches the game in the same frame however slow the server.
    bool waitForAnswers();

    // Aborts every running request without calling its callback and joins the worker. The client
    // stays usable: a later get() starts a new worker.
    void shutdown();

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
};

// The process-wide client that the game uses; the director polls it every frame.
HttpClient& httpClient();

}  // namespace eng
