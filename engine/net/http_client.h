// The engine's HTTP seam: GET requests of small files (the own advertisements' images).
//
// A platform registers its client (libcurl on the desktop, fetch in a browser); the director polls
// the registered one once per frame. Completions are handed to their callbacks only from poll(), on
// the thread that calls poll(): never from inside get(), cancel() or shutdown(). Use a client from one
// thread (the main thread), so callbacks may hold the engine's reference-counted objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    std::string error;   // why ok is false: the transport's message, "HTTP 404", "body exceeds N bytes"
    std::string body;    // the bytes received, also for an HTTP error; empty when the transfer failed
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    // Starts a GET and returns its id (never 0). `done` is called once, from a later poll(), unless the
    // request is cancelled or the client shut down first.
    virtual uint64_t get(HttpRequest request, Callback done) = 0;

    // Aborts the request; its callback is destroyed here and never called. Unknown ids are ignored.
    virtual void cancel(uint64_t id) = 0;

    // Calls the callbacks of the requests finished so far, in the order they finished. A callback may
    // call get(), cancel() or shutdown(); a request cancelled by an earlier callback of the same
    // poll() is not delivered.
    virtual void poll() = 0;

    // Requests whose callback has been neither called nor dropped.
    virtual std::size_t pending() const = 0;

    // Blocks until every pending request has finished (its callback then runs at the next poll()), at
    // most for the longest total timeout among them and a little more. False when some request is
    // still running then. A virtual clock calls it before each frame, so that an answer reaches the
    // game in the same frame however slow the server; a client that cannot block returns false.
    virtual bool waitForAnswers() = 0;

    // Aborts every running request without calling its callback. The client stays usable.
    virtual void shutdown() = 0;
};

// The client the platform registered; until one is, a client whose every request fails (at the next
// poll(), with the error "no HTTP on this platform").
HttpClient& httpClient();
// Registers `client` (not owned); null goes back to the failing one.
void setHttpClient(HttpClient* client);

}  // namespace eng
