// The engine's HTTP client on the browser's fetch: the page runs the transfers, their answers wait
// here until poll(), which the director calls once per frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/web/web_js.h"

namespace eng {
namespace {

struct PendingRequest {
    HttpClient::Callback done;
    std::string shown;  // the label, else the URL
    bool labelled = false;
};

struct FinishedRequest {
    uint64_t id;
    HttpResponse response;
};

std::vector<FinishedRequest>& answered() {
    static std::vector<FinishedRequest> finished;
    return finished;
}

bool isHttp(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

struct HttpClient::Shared {
    uint64_t nextId = 1;
    std::unordered_map<uint64_t, PendingRequest> callbacks;
};

HttpClient::HttpClient() : shared_(std::make_unique<Shared>()) {}

HttpClient::~HttpClient() { shutdown(); }

uint64_t HttpClient::get(HttpRequest request, Callback done) {
    Shared& s = *shared_;
    const uint64_t id = s.nextId++;
    const std::string shown = request.logAs.empty() ? request.url : request.logAs;
    s.callbacks.emplace(id, PendingRequest{std::move(done), shown, !request.logAs.empty()});
    if (!isHttp(request.url)) {
        answered().push_back({id, HttpResponse{false, 0, "only http:// and https:// addresses are fetched", {}}});
        return id;
    }
    escape1_fetch(static_cast<uint32_t>(id), request.url.c_str(), static_cast<int>(request.totalTimeoutMs),
                  static_cast<int>(request.maxBodyBytes));
    return id;
}

void HttpClient::cancel(uint64_t id) {
    Shared& s = *shared_;
    auto it = s.callbacks.find(id);
    if (it == s.callbacks.end()) return;
    PendingRequest dropped = std::move(it->second);
    s.callbacks.erase(it);
    escape1_fetch_cancel(static_cast<uint32_t>(id));
}

void HttpClient::poll() {
    Shared& s = *shared_;
    std::vector<FinishedRequest> batch;
    batch.swap(answered());
    for (FinishedRequest& finished : batch) {
        auto it = s.callbacks.find(finished.id);
        if (it == s.callbacks.end()) continue;
        PendingRequest request = std::move(it->second);
        s.callbacks.erase(it);
        const HttpResponse& r = finished.response;
        if (!r.ok && !request.labelled) log::warning("http: GET %s failed: %s", request.shown.c_str(), r.error.c_str());
        if (request.done) request.done(r);
    }
}

std::size_t HttpClient::pending() const { return shared_->callbacks.size(); }

// The page cannot wait: the answers come between animation frames.
bool HttpClient::waitForAnswers() { return shared_->callbacks.empty(); }

void HttpClient::shutdown() {
    Shared& s = *shared_;
    for (const auto& entry : s.callbacks) escape1_fetch_cancel(static_cast<uint32_t>(entry.first));
    std::unordered_map<uint64_t, PendingRequest> dropped;
    dropped.swap(s.callbacks);
    answered().clear();
}

HttpClient& httpClient() {
    static HttpClient client;
    return client;
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void escape1_web_fetch_done(uint32_t id, int status, const char* body, int length,
                                                            const char* error) {
    eng::HttpResponse response;
    response.status = status;
    response.error = error ? error : "";
    response.ok = response.error.empty() && status >= 200 && status < 300;
    if (body && length > 0) response.body.assign(body, static_cast<size_t>(length));
    eng::answered().push_back({id, std::move(response)});
}
