#include "engine/net/http_client.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Stands in where the platform gave no client: the game's requests fail as a server that cannot be
// reached would, so it goes on without what they would have brought.
class NoHttpClient final : public HttpClient {
public:
    uint64_t get(HttpRequest request, Callback done) override {
        const uint64_t id = nextId_++;
        waiting_.emplace_back(id);
        callbacks_.emplace(id, std::move(done));
        return id;
    }
    void cancel(uint64_t id) override {
        auto it = callbacks_.find(id);
        if (it == callbacks_.end()) return;
        Callback dropped = std::move(it->second);
        callbacks_.erase(it);
    }
    void poll() override {
        std::vector<uint64_t> batch;
        batch.swap(waiting_);
        for (uint64_t id : batch) {
            auto it = callbacks_.find(id);
            if (it == callbacks_.end()) continue;
            Callback done = std::move(it->second);
            callbacks_.erase(it);
            HttpResponse response;
            response.error = "no HTTP on this platform";
            if (done) done(response);
        }
    }
    std::size_t pending() const override { return callbacks_.size(); }
    bool waitForAnswers() override { return true; }
    void shutdown() override {
        waiting_.clear();
        std::unordered_map<uint64_t, Callback> dropped;
        dropped.swap(callbacks_);
    }

private:
    uint64_t nextId_ = 1;
    std::vector<uint64_t> waiting_;
    std::unordered_map<uint64_t, Callback> callbacks_;
};

// Made on first use: the director may poll before this file's globals are constructed, when a
// program runs the engine from a global constructor of its own.
HttpClient& noHttpClient() {
    static NoHttpClient client;
    return client;
}

HttpClient* gClient = nullptr;

}  // namespace

HttpClient& httpClient() { return gClient ? *gClient : noHttpClient(); }

void setHttpClient(HttpClient* client) { gClient = client; }

}  // namespace eng
