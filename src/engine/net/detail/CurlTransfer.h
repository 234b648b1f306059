#pragma once
// Internal to net/: one blocking libcurl GET, with progress and abort through shared atomics.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

/// Written by the transfer, read by anyone; `abort` is set by anyone.
struct TransferProgress {
    std::atomic<bool> abort{false};
    std::atomic<uint64_t> received{0};
    std::atomic<uint64_t> total{0};
};

struct TransferOutcome {
    /// "" on success.
    std::string error;
    long responseCode = 0;
};

class CurlTransfer {
public:
    /// The error text of an aborted request.
    static constexpr const char* kAborted = "Request aborted";
    /// A memory body larger than this ends the request with an error.
    static constexpr uint64_t kMaxMemoryBody = 512ull << 20;

    /// GETs `url` into `body`.
    static TransferOutcome ToMemory(const std::string& url, TransferProgress& progress, std::vector<uint8_t>& body);
    /// GETs `url` into the open file `out`.
    static TransferOutcome ToFile(const std::string& url, TransferProgress& progress, std::FILE* out);

    /// Where the callbacks put what arrives.
    struct Sink;

private:
    static TransferOutcome Run(const std::string& url, TransferProgress& progress, Sink& sink);
};
