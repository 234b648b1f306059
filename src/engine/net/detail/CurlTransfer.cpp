/*
 * Performs one blocking GET with libcurl, sending the body to memory or to an open file. Both
 * entry points wrap their target in a Sink, and Run hands that to curl as the user pointer of the
 * write and progress callbacks. Between them the callbacks store the body, publish the sizes and
 * watch the abort flag, and Run turns what happened into a single error text. The caller keeps the
 * progress object and the target alive for the whole call, and closes the file itself.
 */
#include "engine/net/detail/CurlTransfer.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/net/detail/Url.h"

// Exactly one of body and file is set; Write tests file first.
struct CurlTransfer::Sink {
    TransferProgress& progress;
    std::vector<uint8_t>* body = nullptr;
    std::FILE* file = nullptr;
    bool tooLarge = false;
};

namespace {
void InitCurlOnce() {
    static std::once_flag once;
    // Several workers may make their first request together, and global set-up has to run once
    // before any handle exists.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Any return value other than n makes curl stop with a write error; Run then finds the real cause
// in the flags.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<CurlTransfer::Sink*>(user);
    const size_t n = size * count;
    if (sink.progress.abort.load()) return 0;
    if (sink.file) return std::fwrite(data, 1, n, sink.file);
    if (sink.body->size() + n > CurlTransfer::kMaxMemoryBody) {
        sink.tooLarge = true;
        return 0;
    }
    sink.body->insert(sink.body->end(), data, data + n);
    return n;
}

int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& p = static_cast<CurlTransfer::Sink*>(user)->progress;
    p.total.store(static_cast<uint64_t>(total));
    p.received.store(static_cast<uint64_t>(now));
    // A non-zero return ends the transfer, even while no body data is arriving.
    return p.abort.load() ? 1 : 0;
}

void SetOptions(CURL* c, const std::string& url, void* sink, char* errors) {
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    // Loopback test servers and local files must never go through a proxy.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    // Keeps curl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A web server must not be able to send us to a local file.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops sending must not hold a worker forever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Outskirts/" OUTSKIRTS_VERSION);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, sink);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, sink);
}

std::string ErrorText(CURLcode code, const char* errors, const std::string& url) {
    std::string text = errors[0] ? errors : curl_easy_strerror(code);
    if (text.find(url) == std::string::npos) text += " (" + url + ")";
    return text;
}
}  // namespace

TransferOutcome CurlTransfer::ToMemory(const std::string& url, TransferProgress& progress, std::vector<uint8_t>& body) {
    Sink sink{progress, &body, nullptr};
    return Run(url, progress, sink);
}

TransferOutcome CurlTransfer::ToFile(const std::string& url, TransferProgress& progress, std::FILE* out) {
    Sink sink{progress, nullptr, out};
    return Run(url, progress, sink);
}

TransferOutcome CurlTransfer::Run(const std::string& url, TransferProgress& progress, Sink& sink) {
    TransferOutcome outcome;
    // The request may have been aborted while its job waited in the queue.
    if (progress.abort.load()) return {kAborted, 0};
    InitCurlOnce();
    CURL* c = curl_easy_init();
    if (!c) return {"Cannot start a web request", 0};
    char errors[CURL_ERROR_SIZE] = {};
    SetOptions(c, Url::Escape(url), &sink, errors);
    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
    curl_easy_cleanup(c);
    // Abort and size limit come before the curl code, because both surface there as generic
    // callback errors.
    if (progress.abort.load())
        outcome.error = kAborted;
    else if (sink.tooLarge)
        outcome.error = "Response too large (over 512 MiB) from " + url;
    else if (code != CURLE_OK)
        outcome.error = ErrorText(code, errors, Url::Display(url));
    return outcome;
}
