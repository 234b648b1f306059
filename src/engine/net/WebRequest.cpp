/*
 * Runs one GET per request on a pool thread and lets the owner poll for the result. The handle and
 * the job share one State: the job fills it and sets done last, and the accessors give out the
 * outcome only once done is seen, so no lock is needed. Dropping, replacing or aborting a running
 * request just raises a flag that the transfer checks, and the job keeps the State alive until it
 * ends. A moved-from handle has no State, and its accessors answer with empty or zero values.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/net/detail/CurlTransfer.h"
#include "engine/net/detail/WorkerThreads.h"

struct WebRequest::State {
    std::string url;
    std::string filePath;  // "" receives into memory
    Finisher finish;
    TransferProgress progress;
    std::atomic<bool> done{false};
    // Written by the worker before `done` is set; read by the main thread only after it.
    TransferOutcome outcome;
    std::vector<uint8_t> data;
};

namespace {
const std::string kNone;
const std::vector<uint8_t> kNoData;

// The target path is touched only by the final rename, so a failed transfer leaves any earlier
// file there as it was.
TransferOutcome ReceiveIntoFile(const std::string& url, const std::string& path, TransferProgress& progress) {
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return {"Cannot write " + part + ": " + std::strerror(errno), 0};
    TransferOutcome outcome = CurlTransfer::ToFile(url, progress, f);
    // Closing flushes buffered bytes and can fail, on a full disk for instance, so it counts
    // towards success.
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (outcome.error.empty() && !closed) outcome.error = "Cannot write " + part;
    if (outcome.error.empty()) std::filesystem::rename(part, path, ec);
    if (outcome.error.empty() && ec) outcome.error = "Cannot write " + path + ": " + ec.message();
    if (!outcome.error.empty()) std::filesystem::remove(part, ec);
    return outcome;
}
}  // namespace

WebRequest::WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    // Moving a request onto itself must not abort it.
    if (this != &o) {
        Abort();
        state_ = std::move(o.state_);
    }
    return *this;
}

WebRequest::~WebRequest() { Abort(); }

WebRequest WebRequest::Get(const std::string& url) { return Get(url, nullptr); }

WebRequest WebRequest::Get(const std::string& url, Finisher finish) {
    auto s = std::make_shared<State>();
    s->url = url;
    s->finish = std::move(finish);
    return Start(std::move(s));
}

WebRequest WebRequest::Download(const std::string& url, const std::string& filePath) {
    auto s = std::make_shared<State>();
    s->url = url;
    s->filePath = filePath;
    return Start(std::move(s));
}

WebRequest WebRequest::Start(std::shared_ptr<State> state) {
    // The lambda copies the pointer before it is moved below, which keeps the State alive if the
    // handle goes first.
    WorkerThreads::Start([state] { Run(*state); });
    return WebRequest(std::move(state));
}

// The worker's whole job; the state stays alive through the job's own reference.
void WebRequest::Run(State& s) {
    if (!s.filePath.empty()) {
        s.outcome = ReceiveIntoFile(s.url, s.filePath, s.progress);
    } else {
        s.outcome = CurlTransfer::ToMemory(s.url, s.progress, s.data);
        if (s.outcome.error.empty() && s.finish) s.outcome.error = s.finish(s.data);
    }
    // Must stay the last write: the release pairs with the acquire in isDone, making outcome and
    // data visible to the reader.
    s.done.store(true, std::memory_order_release);
}

float WebRequest::downloadProgress() const {
    if (!state_) return 0;
    // Comes first because the total may still be 0 after a success, when the size was not known.
    if (succeeded()) return 1;
    const uint64_t total = state_->progress.total.load();
    if (total == 0) return 0;
    return std::min(1.0f, static_cast<float>(state_->progress.received.load()) / static_cast<float>(total));
}

uint64_t WebRequest::downloadedBytes() const { return state_ ? state_->progress.received.load() : 0; }

bool WebRequest::isDone() const { return state_ && state_->done.load(std::memory_order_acquire); }
bool WebRequest::succeeded() const { return isDone() && state_->outcome.error.empty(); }
const std::string& WebRequest::error() const { return isDone() ? state_->outcome.error : kNone; }
long WebRequest::responseCode() const { return isDone() ? state_->outcome.responseCode : 0; }
const std::vector<uint8_t>& WebRequest::data() const { return isDone() ? state_->data : kNoData; }
std::string WebRequest::text() const { return {data().begin(), data().end()}; }
const std::string& WebRequest::url() const { return state_ ? state_->url : kNone; }

void WebRequest::Abort() {
    if (state_ && !isDone()) state_->progress.abort.store(true);
}
