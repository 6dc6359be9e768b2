#include "engine/web/fetch_http_client.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/web/page_image_codec.h"
#include "engine/web/web_js.h"

namespace eng {
namespace {

bool isHttp(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

uint64_t FetchHttpClient::get(HttpRequest request, Callback done) {
    const uint64_t id = nextId_++;
    callbacks_.emplace(id, Pending{std::move(done), request.logAs.empty() ? request.url : request.logAs,
                                   !request.logAs.empty()});
    // A refused address is answered through the queue too, so `done` runs from poll(), after the
    // caller has got its id.
    if (!isHttp(request.url)) {
        HttpResponse refused;
        refused.error = "only http:// and https:// addresses are fetched";
        finished_.push_back({id, std::move(refused)});
        return id;
    }
    escape1_fetch(static_cast<uint32_t>(id), request.url.c_str(), static_cast<int>(request.totalTimeoutMs),
                  static_cast<int>(request.maxBodyBytes));
    return id;
}

void FetchHttpClient::cancel(uint64_t id) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) return;
    // Destroyed when this function returns, once the client is consistent: its captures may call back in.
    Pending dropped = std::move(it->second);
    callbacks_.erase(it);
    escape1_fetch_cancel(static_cast<uint32_t>(id));
}

void FetchHttpClient::answered(uint64_t id, HttpResponse response) { finished_.push_back({id, std::move(response)}); }

void FetchHttpClient::poll() {
    // Swapped out first: a callback may call get(), which can push to finished_ and would upset a
    // loop over it. Such an answer waits for the next poll().
    std::vector<Finished> batch;
    batch.swap(finished_);
    for (Finished& finished : batch) {
        auto it = callbacks_.find(finished.id);
        if (it == callbacks_.end()) continue;  // cancelled, possibly by an earlier callback of this poll
        // Taken out before the callback runs, so pending() no longer counts it and a cancel() of
        // the same id from inside does nothing.
        Pending request = std::move(it->second);
        callbacks_.erase(it);
        const HttpResponse& r = finished.response;
        if (!r.ok && !request.labelled) log::warning("http: GET %s failed: %s", request.shown.c_str(), r.error.c_str());
        if (request.done) request.done(r);
    }
}

void FetchHttpClient::shutdown() {
    for (const auto& entry : callbacks_) escape1_fetch_cancel(static_cast<uint32_t>(entry.first));
    finished_.clear();
    // Destroyed when this function returns, once the client is consistent: their captures may call back in.
    std::unordered_map<uint64_t, Pending> dropped;
    dropped.swap(callbacks_);
}

FetchHttpClient& fetchHttpClient() {
    static FetchHttpClient client;
    return client;
}

}  // namespace eng

// A body that is a picture comes with the pixels the browser decoded from it (`rgba`, null when it
// does not decode), for the codec to give when the picture is made from the body.
extern "C" EMSCRIPTEN_KEEPALIVE void escape1_web_fetch_done(uint32_t id, int status, const char* body, int length,
                                                            const char* error, const uint8_t* rgba, int width,
                                                            int height) {
    eng::HttpResponse response;
    response.status = status;
    response.error = error ? error : "";
    response.ok = response.error.empty() && status >= 200 && status < 300;
    if (body && length > 0) response.body.assign(body, static_cast<size_t>(length));
    if (rgba && width > 0 && height > 0) {
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        eng::pageImageCodec().decoded(response.body, eng::Image{width, height, std::vector<uint8_t>(rgba, rgba + bytes)});
    }
    eng::fetchHttpClient().answered(id, std::move(response));
}
