#pragma once
// A tiny HTTP server on 127.0.0.1 for web-client tests: one thread, one connection at a time,
// canned answers by path. A stalled answer sends its bytes and then holds the connection open
// until the client hangs up (or the server stops).
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();

    /// Answers GET `path` with the whole HTTP message `response`.
    void Route(const std::string& path, std::string response, bool stall = false);
    /// "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path) const;
    /// Stalled connections the client has closed.
    int hangUps() const { return hangUps_.load(); }

    /// A 200 answer with `body`.
    static std::string Ok(const std::string& body);
    /// A bodiless answer with a status and extra header lines ("Location: ...\r\n").
    static std::string Status(int code, const std::string& reason, const std::string& headers = "");

private:
    struct Reply {
        std::string response;
        bool stall = false;
    };
    void Serve();
    void Respond(int client);
    void HoldUntilHangUp(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> hangUps_{0};
    std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::thread thread_;
};
