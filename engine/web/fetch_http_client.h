// The HTTP seam on the browser's fetch: the page runs the transfers (following redirects within
// http and https, as fetch does), their answers wait here until poll(), which the director calls
// once per frame. The page cannot block, so waitForAnswers() only says whether nothing is pending.
// A body longer than the request's limit fails it; a transfer longer than its total timeout is
// aborted and fails.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/http_client.h"

namespace eng {

class FetchHttpClient final : public HttpClient {
public:
    ~FetchHttpClient() override { shutdown(); }

    uint64_t get(HttpRequest request, Callback done) override;
    void cancel(uint64_t id) override;
    void poll() override;
    std::size_t pending() const override { return callbacks_.size(); }
    bool waitForAnswers() override { return callbacks_.empty(); }
    void shutdown() override;

    // The page's answer to request `id`.
    void answered(uint64_t id, HttpResponse response);

private:
    struct Pending {
        Callback done;
        std::string shown;  // the label, else the URL
        bool labelled = false;
    };
    struct Finished {
        uint64_t id;
        HttpResponse response;
    };
    uint64_t nextId_ = 1;
    std::unordered_map<uint64_t, Pending> callbacks_;
    std::vector<Finished> finished_;
};

// The page's client, for the platform to register (setHttpClient).
FetchHttpClient& fetchHttpClient();

}  // namespace eng
