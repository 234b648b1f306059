#pragma once
// The web client: one GET per request on libcurl, run on a worker thread. "file://" addresses
// and http(s) work alike; proxies are never used (loopback servers in tests stay reachable).
//
//   WebRequest req = WebRequest::Get(url);                 // into memory
//   WebRequest req = WebRequest::Download(url, filePath);  // into a file, made only on success
//   co_await Wait::Until([&] { return req.isDone(); });
//   if (req.succeeded()) Use(req.data()); else Log::Error("Error downloading: {}", req.error());
//
//   progress     downloadProgress (0..1) / downloadedBytes, readable from the main thread at any time
//   outcome      isDone / succeeded / error / responseCode / data / text
//   control      Abort (the request then ends with the error "Request aborted")
//
// Characters a URL may not hold (spaces, and in file addresses "#", "?" and lone "%") are
// escaped, so "file://" + any path works. Redirects are followed to http(s) only. An HTTP status
// of 400 or more is an error. The results are written once by the worker and read by the main
// thread after isDone() has returned true.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class WebRequest {
public:
    /// A step run on the worker thread after a successful transfer, given the received bytes
    /// (memory requests only); returns an error text, or "" when all is well.
    using Finisher = std::function<std::string(std::vector<uint8_t>& data)>;

    /// Starts a GET of `url`, receiving into memory.
    static WebRequest Get(const std::string& url);
    /// As Get, with `finish` run on the worker once the bytes are in.
    static WebRequest Get(const std::string& url, Finisher finish);
    /// Starts a GET of `url`, receiving into `filePath` (written as filePath + ".part", renamed on
    /// success, removed on failure).
    static WebRequest Download(const std::string& url, const std::string& filePath);

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    /// Releasing a running request aborts it (without waiting for the worker).
    ~WebRequest();

    // ---- progress (any time) -----------------------------------------------------------
    /// Received share of the body, 0..1 (0 while the size is unknown; 1 once succeeded).
    float downloadProgress() const;
    uint64_t downloadedBytes() const;

    // ---- outcome (main thread) ---------------------------------------------------------
    /// True once the request has ended, well or badly.
    bool isDone() const;
    bool succeeded() const;
    /// Why it failed ("" while running and on success).
    const std::string& error() const;
    /// The HTTP status (0 for file:// and before the answer came).
    long responseCode() const;
    /// The received body (memory requests).
    const std::vector<uint8_t>& data() const;
    std::string text() const;
    const std::string& url() const;

    // ---- control -----------------------------------------------------------------------
    /// Stops the transfer; the request ends with the error "Request aborted".
    void Abort();

private:
    struct State;
    explicit WebRequest(std::shared_ptr<State> state);
    static WebRequest Start(std::shared_ptr<State> state);
    static void Run(State& s);
    std::shared_ptr<State> state_;
};
