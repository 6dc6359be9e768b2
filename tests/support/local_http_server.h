// A small HTTP server on 127.0.0.1 for the client's tests: canned responses by path, served by one
// thread, each connection closed after its response.
#pragma once

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

struct CannedResponse {
    int status = 200;
    std::string body;
    bool sendLength = true;  // false: no Content-Length, the body ends when the connection closes
    std::string location;    // sent as the Location header when not empty
    bool silent = false;     // accept the request and never answer
    std::string after;       // answer only once the response for this path has been written
};

inline CannedResponse answer(int status, std::string body = "") {
    CannedResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

inline CannedResponse silence() {
    CannedResponse r;
    r.silent = true;
    return r;
}

class LocalHttpServer {
public:
    // Binds a free port of 127.0.0.1 and starts serving; a path without a route gets a 404.
    explicit LocalHttpServer(std::map<std::string, CannedResponse> routes);
    ~LocalHttpServer();  // stops serving and joins its thread
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const;
    int answered() const { return answered_; }               // responses written so far
    int silentConnections() const { return silentOpen_; }    // connections held open unanswered now

private:
    struct Connection {
        int fd;
        std::string received;
        bool silent = false;
        std::string waitingFor;  // the path whose answer this one's waits for
    };

    void serve();
    void accept();
    // Reads what arrived and answers a complete request; false when the connection is done with.
    bool readFrom(Connection& c);
    void answer(Connection& c, const std::string& path);
    // Answers the connections whose awaited path has been answered, and ends them.
    void releaseWaiting();

    std::map<std::string, CannedResponse> routes_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::vector<Connection> connections_;
    std::set<std::string> answeredPaths_;
    std::atomic<int> answered_{0};
    std::atomic<int> silentOpen_{0};
    std::thread thread_;
};

// A port of 127.0.0.1 on which nothing listens (bound once, then closed).
int closedPort();

}  // namespace eng::test
