/*
 * Answers HTTP requests on the loopback address with replies set in advance, from one background
 * thread. Tests add replies with Route while the thread looks them up under the same mutex.
 * Clients are served one after another, so a stalled reply keeps the others waiting until its
 * client hangs up or the server is destroyed.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {
// Also true when the peer has hung up; the recv that follows then returns at once with 0 or less.
bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

std::string ReadRequestPath(int client) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos && Readable(client, 2000)) {
        const ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    // "GET /a HTTP/1.1" gives "/a". Without a space, find returns npos, adding 1 wraps to 0, and
    // the path is empty.
    const size_t start = request.find(' ') + 1, end = request.find(' ', start);
    return start == 0 || end == std::string::npos ? "" : request.substr(start, end - start);
}
}  // namespace

TestHttpServer::TestHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, which getsockname reads back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test server: no socket on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() {
    // The thread uses the listener until it is joined, so closing comes last.
    stop_ = true;
    thread_.join();
    close(listener_);
}

void TestHttpServer::Route(const std::string& path, std::string response, bool stall) {
    std::lock_guard lock(mutex_);
    routes_[path] = {std::move(response), stall};
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string TestHttpServer::Ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string TestHttpServer::Status(int code, const std::string& reason, const std::string& headers) {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\n" + headers +
           "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

void TestHttpServer::Serve() {
    while (!stop_) {
        // The short wait lets the loop notice stop_.
        if (!Readable(listener_, 20)) continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Respond(client);
        close(client);
    }
}

void TestHttpServer::Respond(int client) {
    const std::string path = ReadRequestPath(client);
    Reply answer{Status(404, "Not Found"), false};
    {
        // The reply is copied out, so the lock is free again before sending.
        std::lock_guard lock(mutex_);
        if (auto it = routes_.find(path); it != routes_.end()) answer = it->second;
    }
    send(client, answer.response.data(), answer.response.size(), MSG_NOSIGNAL);
    if (answer.stall) HoldUntilHangUp(client);
}

void TestHttpServer::HoldUntilHangUp(int client) {
    char buf[256];
    while (!stop_) {
        if (!Readable(client, 20)) continue;
        if (recv(client, buf, sizeof buf, 0) <= 0) {
            // Counts clients that leave, not a stop by the server.
            ++hangUps_;
            return;
        }
    }
}
