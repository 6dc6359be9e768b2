#include "engine/net_curl/curl_http_client.h"


#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/net_curl/curl_library.h"

namespace eng {
namespace {

// libcurl once loaded: only called after startWorker() found it.
const curl::Library& lib() {
    std::string unused;
    return *curl::library(unused);
}

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
// The worker wakes at least this often even when nothing calls curl_multi_wakeup.
constexpr int kIdleWaitMs = 1000;
// Pause after the multi handle itself failed, so a broken handle cannot spin the worker.
constexpr std::chrono::milliseconds kFailurePause{50};
// How long waitForAnswers() waits beyond a request's own timeout, or for a request without one.
constexpr std::chrono::milliseconds kAnswerMargin{1000};
constexpr std::chrono::milliseconds kWaitWithoutTimeout{60000};

struct QueuedRequest {
    uint64_t id;
    HttpRequest request;
};

struct FinishedRequest {
    uint64_t id;
    HttpResponse response;
};

// What the client's thread and the worker hand each other; everything here is guarded by `mutex`.
struct Mailbox {
    std::mutex mutex;
    std::vector<QueuedRequest> toStart;
    std::vector<uint64_t> toCancel;
    std::vector<FinishedRequest> finished;
    bool stopping = false;
    std::condition_variable finishedChanged;  // signalled when a request joins `finished`
};

// One running GET; lives on the worker only. Destroying it aborts the transfer.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;  // set once the easy handle has been added to it
    std::size_t maxBodyBytes = 0;
    bool overCap = false;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (multi) lib().multi_remove_handle(multi, easy);
        if (easy) lib().easy_cleanup(easy);
    }
};

// curl_global_init is not safe to run twice or concurrently; its result is kept for every later get().
CURLcode initCurlOnce() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = lib().global_init(CURL_GLOBAL_DEFAULT); });
    return result;
}

HttpResponse failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

std::string bodyTooLong(std::size_t maxBodyBytes) {
    return "body exceeds " + std::to_string(maxBodyBytes) + " bytes";
}

std::string curlMessage(const Transfer& t, CURLcode code) {
    return t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : std::string(lib().easy_strerror(code));
}

// Returning less than was offered makes curl abort the transfer with a write error.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (length > t->maxBodyBytes - t->body.size()) {
        t->overCap = true;
        return 0;
    }
    t->body.append(data, length);
    return length;
}

CURLcode configure(Transfer& t, const HttpRequest& request) {
    CURL* easy = t.easy;
    CURLcode code = lib().easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = lib().easy_setopt(easy, option, value);
    };
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals on a worker thread
    set(CURLOPT_USERAGENT, "escape1");
    set(CURLOPT_WRITEFUNCTION, appendBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    // The write callback enforces the cap on what arrives; this refuses an announced Content-Length
    // beyond it before any byte of the body. Zero would mean "no limit" to curl.
    if (request.maxBodyBytes > 0) {
        const auto limit = std::min<std::size_t>(request.maxBodyBytes, std::numeric_limits<curl_off_t>::max());
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    }
    return code;
}

HttpResponse responseOf(Transfer& t, CURLcode result) {
    HttpResponse response;
    lib().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (t.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = bodyTooLong(t.maxBodyBytes);
        return response;
    }
    if (result != CURLE_OK) {
        response.error = curlMessage(t, result);
        return response;
    }
    response.body = std::move(t.body);
    response.ok = response.status >= 200 && response.status < 300;
    if (!response.ok) response.error = "HTTP " + std::to_string(response.status);
    return response;
}

// Runs the transfers of one worker thread on one multi handle until the mailbox says stop.
class Worker {
public:
    Worker(Mailbox& mailbox, CURLM* multi) : mailbox_(mailbox), multi_(multi) {}

    void run() {
        while (takeMail()) {
            int running = 0;
            CURLMcode code = lib().multi_perform(multi_, &running);
            collectDone();
            if (code == CURLM_OK) code = lib().multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
            if (code != CURLM_OK) failAll(lib().multi_strerror(code));
        }
        transfers_.clear();
    }

private:
    // Starts the new requests and aborts the cancelled ones; false once the client is stopping.
    bool takeMail() {
        std::vector<QueuedRequest> toStart;
        std::vector<uint64_t> toCancel;
        {
            std::lock_guard lock(mailbox_.mutex);
            if (mailbox_.stopping) return false;
            toStart.swap(mailbox_.toStart);
            toCancel.swap(mailbox_.toCancel);
        }
        for (QueuedRequest& queued : toStart) start(queued);
        for (uint64_t id : toCancel) transfers_.erase(id);
        return true;
    }

    void start(const QueuedRequest& queued) {
        auto t = std::make_unique<Transfer>();
        t->id = queued.id;
        t->maxBodyBytes = queued.request.maxBodyBytes;
        t->easy = lib().easy_init();
        if (!t->easy) return finish(queued.id, failure("cannot create a curl handle"));
        const CURLcode setup = configure(*t, queued.request);
        if (setup != CURLE_OK) return finish(queued.id, failure(curlMessage(*t, setup)));
        const CURLMcode added = lib().multi_add_handle(multi_, t->easy);
        if (added != CURLM_OK) return finish(queued.id, failure(lib().multi_strerror(added)));
        t->multi = multi_;
        transfers_.emplace(queued.id, std::move(t));
    }

    void collectDone() {
        int left = 0;
        while (CURLMsg* message = lib().multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            lib().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            // The message belongs to the handle: read it before finish() removes the handle.
            HttpResponse response = responseOf(*t, message->data.result);
            finish(t->id, std::move(response));
        }
    }

    void failAll(const std::string& error) {
        std::vector<uint64_t> ids;
        for (const auto& entry : transfers_) ids.push_back(entry.first);
        for (uint64_t id : ids) finish(id, failure("curl: " + error));
        std::this_thread::sleep_for(kFailurePause);
    }

    void finish(uint64_t id, HttpResponse response) {
        transfers_.erase(id);
        {
            std::lock_guard lock(mailbox_.mutex);
            mailbox_.finished.push_back({id, std::move(response)});
        }
        mailbox_.finishedChanged.notify_all();
    }

    Mailbox& mailbox_;
    CURLM* multi_;
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

// What the log shows of a request: its label, else its URL.
std::string shownAs(const HttpRequest& request) { return request.logAs.empty() ? request.url : request.logAs; }

std::chrono::milliseconds waitLimit(long totalTimeoutMs) {
    if (totalTimeoutMs <= 0) return kWaitWithoutTimeout;
    return std::chrono::milliseconds(totalTimeoutMs) + kAnswerMargin;
}

void logOutcome(const std::string& shown, bool labelled, const HttpResponse& response) {
    if (response.ok) {
        log::debug("http: GET %s: %ld, %zu bytes", shown.c_str(), response.status, response.body.size());
        return;
    }
    if (labelled) log::debug("http: GET %s failed (status %ld)", shown.c_str(), response.status);
    else log::warning("http: GET %s failed: %s", shown.c_str(), response.error.c_str());
}

struct PendingRequest {
    CurlHttpClient::Callback done;
    std::string url;  // as the log shows it
    bool labelled;    // shown by its label, not its URL
    std::chrono::milliseconds waitLimit;
};

}  // namespace

// Everything but the mailbox belongs to the client's thread and is not guarded.
struct CurlHttpClient::Shared {
    Mailbox mailbox;
    uint64_t nextId = 1;
    std::unordered_map<uint64_t, PendingRequest> callbacks;
    CURLM* multi = nullptr;  // valid while `worker` runs
    std::thread worker;

    // Returns why the worker could not be started, or an empty string.
    std::string startWorker() {
        if (worker.joinable()) return "";
        std::string unloaded;
        if (!curl::library(unloaded)) return unloaded;
        const CURLcode init = initCurlOnce();
        if (init != CURLE_OK) return std::string("cannot initialise libcurl: ") + lib().easy_strerror(init);
        multi = lib().multi_init();
        if (!multi) return "cannot create a curl multi handle";
        try {
            worker = std::thread([&box = mailbox, handle = multi] { Worker(box, handle).run(); });
        } catch (const std::system_error& e) {
            lib().multi_cleanup(std::exchange(multi, nullptr));
            return std::string("cannot start the HTTP worker: ") + e.what();
        }
        return "";
    }

    void stopWorker() {
        if (!worker.joinable()) return;
        {
            std::lock_guard lock(mailbox.mutex);
            mailbox.stopping = true;
        }
        lib().multi_wakeup(multi);
        worker.join();
        lib().multi_cleanup(std::exchange(multi, nullptr));
        std::lock_guard lock(mailbox.mutex);
        mailbox.stopping = false;
        mailbox.toStart.clear();
        mailbox.toCancel.clear();
    }

    // A failed wakeup only delays the worker until its next idle wake.
    void wakeWorker() {
        if (multi) lib().multi_wakeup(multi);
    }

    void deliver(const FinishedRequest& finished) {
        auto it = callbacks.find(finished.id);
        if (it == callbacks.end()) return;  // cancelled, possibly by an earlier callback of this poll
        PendingRequest request = std::move(it->second);
        callbacks.erase(it);
        logOutcome(request.url, request.labelled, finished.response);
        if (request.done) request.done(finished.response);
    }
};

CurlHttpClient::CurlHttpClient() : shared_(std::make_unique<Shared>()) {}

CurlHttpClient::~CurlHttpClient() { shutdown(); }

uint64_t CurlHttpClient::get(HttpRequest request, Callback done) {
    Shared& s = *shared_;
    const uint64_t id = s.nextId++;
    log::debug("http: GET %s", shownAs(request).c_str());
    s.callbacks.emplace(id, PendingRequest{std::move(done), shownAs(request), !request.logAs.empty(),
                                        waitLimit(request.totalTimeoutMs)});
    const std::string problem = s.startWorker();
    {
        std::lock_guard lock(s.mailbox.mutex);
        if (!problem.empty()) {
            s.mailbox.finished.push_back({id, failure(problem)});
            return id;
        }
        s.mailbox.toStart.push_back({id, std::move(request)});
    }
    s.wakeWorker();
    return id;
}

void CurlHttpClient::cancel(uint64_t id) {
    Shared& s = *shared_;
    auto it = s.callbacks.find(id);
    if (it == s.callbacks.end()) return;
    // Destroyed when this function returns, once the client is consistent: its captures may call back in.
    PendingRequest dropped = std::move(it->second);
    s.callbacks.erase(it);
    log::debug("http: GET %s cancelled", dropped.url.c_str());
    if (!s.worker.joinable()) return;
    {
        std::lock_guard lock(s.mailbox.mutex);
        s.mailbox.toCancel.push_back(id);
    }
    s.wakeWorker();
}

void CurlHttpClient::poll() {
    Shared& s = *shared_;
    std::vector<FinishedRequest> batch;
    {
        std::lock_guard lock(s.mailbox.mutex);
        batch.swap(s.mailbox.finished);
    }
    for (const FinishedRequest& finished : batch) s.deliver(finished);
}

std::size_t CurlHttpClient::pending() const { return shared_->callbacks.size(); }

bool CurlHttpClient::waitForAnswers() {
    Shared& s = *shared_;
    if (s.callbacks.empty()) return true;
    std::chrono::milliseconds limit{0};
    for (const auto& entry : s.callbacks) limit = std::max(limit, entry.second.waitLimit);
    auto allFinished = [&s] {
        for (const auto& entry : s.callbacks) {
            auto same = [&entry](const FinishedRequest& f) { return f.id == entry.first; };
            if (std::none_of(s.mailbox.finished.begin(), s.mailbox.finished.end(), same)) return false;
        }
        return true;
    };
    std::unique_lock lock(s.mailbox.mutex);
    return s.mailbox.finishedChanged.wait_for(lock, limit, allFinished);
}

void CurlHttpClient::shutdown() {
    Shared& s = *shared_;
    s.stopWorker();
    {
        std::lock_guard lock(s.mailbox.mutex);
        s.mailbox.finished.clear();
    }
    // Destroyed when this function returns, once the client is consistent: their captures may call back in.
    std::unordered_map<uint64_t, PendingRequest> dropped;
    dropped.swap(s.callbacks);
}

CurlHttpClient& curlHttpClient() {
    static CurlHttpClient client;
    return client;
}

}  // namespace eng
