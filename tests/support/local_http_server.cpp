/*
 * Serves canned HTTP responses from one background thread that owns the connection list and sleeps
 * in poll on a stop pipe, the listening socket and the open connections. A request is gathered
 * until its headers end, then answered, held open in silence, or parked until another path has
 * been answered. The constructor has the port bound and listening before the thread starts, so a
 * client may connect at once. Other threads see progress through two atomic counters, and the
 * destructor stops the thread through the pipe before it closes any socket.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace eng::test {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("local HTTP server: ") + what + ": " + std::strerror(errno));
}

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Binds a new TCP socket to a free port of 127.0.0.1; returns the socket and sets `port`.
int bindLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) fail("socket");
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one it chose.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("bind");
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) fail("getsockname");
    port = ntohs(address.sin_port);
    return fd;
}

// "GET /path HTTP/1.1" -> "/path"
std::string pathOf(const std::string& request) {
    const size_t start = request.find(' ');
    if (start == std::string::npos) return "";
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from index 4 give "/a".
    const size_t end = request.find(' ', start + 1);
    return request.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

std::string render(const CannedResponse& r) {
    std::string text = "HTTP/1.1 " + std::to_string(r.status) + " Canned\r\n";
    text += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    if (r.sendLength) text += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    if (!r.location.empty()) text += "Location: " + r.location + "\r\n";
    return text + "\r\n" + r.body;
}

void sendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; SIGPIPE would
        // end the whole test process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up (for example past its body cap)
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::map<std::string, CannedResponse> routes) : routes_(std::move(routes)) {
    listenFd_ = bindLoopback(port_);
    if (::listen(listenFd_, 16) != 0) fail("listen");
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) fail("pipe");
    // Started last, because serve() uses the sockets and the pipe at once.
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 's';
    if (::write(stopPipe_[1], &stop, 1) != 1) std::terminate();  // the thread could never be joined
    thread_.join();
    for (Connection& c : connections_) ::close(c.fd);
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::serve() {
    while (true) {
        // Rebuilt each round: connection i sits at index i + 2, after the pipe and the listener.
        std::vector<pollfd> fds{{stopPipe_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const Connection& c : connections_) fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents != 0) return;
        std::vector<Connection> kept;
        for (size_t i = 0; i < connections_.size(); ++i) {
            Connection& c = connections_[i];
            // Reading only after poll reports an event keeps recv from blocking the single thread.
            if (fds[i + 2].revents == 0 || readFrom(c)) {
                kept.push_back(std::move(c));
                continue;
            }
            if (c.silent) --silentOpen_;
            ::close(c.fd);
        }
        connections_ = std::move(kept);
        releaseWaiting();
        // Accepting comes after the loop above, since a connection added earlier would have no
        // entry in fds.
        if (fds[1].revents & POLLIN) accept();
    }
}

void LocalHttpServer::accept() {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) connections_.push_back({fd, "", false, ""});
}

bool LocalHttpServer::readFrom(Connection& c) {
    char buffer[4096];
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    // Further bytes on a silent connection are dropped; it stays open until the client ends it.
    if (c.silent) return true;
    c.received.append(buffer, static_cast<size_t>(n));
    // A request may arrive in pieces, so it waits for the blank line that ends the headers.
    if (c.received.find("\r\n\r\n") == std::string::npos) return true;
    const std::string path = pathOf(c.received);
    auto route = routes_.find(path);
    if (route != routes_.end() && route->second.silent) {
        c.silent = true;
        ++silentOpen_;
        return true;
    }
    if (route != routes_.end() && !route->second.after.empty() && !answeredPaths_.count(route->second.after)) {
        c.waitingFor = route->second.after;
        return true;
    }
    answer(c, path);
    return false;
}

void LocalHttpServer::answer(Connection& c, const std::string& path) {
    auto route = routes_.find(path);
    CannedResponse notFound;
    notFound.status = 404;
    notFound.body = "no such path";
    sendAll(c.fd, render(route != routes_.end() ? route->second : notFound));
    ++answered_;
    // Unrouted paths are noted too, so a 404 also releases those waiting for that path.
    answeredPaths_.insert(path);
}

void LocalHttpServer::releaseWaiting() {
    // Repeats until a pass answers nothing, as one answer can release another: if /c waits for /b
    // and /b for /a, with /c first in the list, the first pass answers /b and the second /c.
    for (bool answeredOne = true; answeredOne;) {
        answeredOne = false;
        for (Connection& c : connections_) {
            if (c.waitingFor.empty() || !answeredPaths_.count(c.waitingFor)) continue;
            c.waitingFor.clear();
            answer(c, pathOf(c.received));
            ::shutdown(c.fd, SHUT_RDWR);  // the serving loop then sees it end and closes it
            answeredOne = true;
        }
    }
}

int closedPort() {
    int port = 0;
    ::close(bindLoopback(port));
    return port;
}

}  // namespace eng::test
