/*
 * Sends each line to stderr, the log file and the subscribers, as far as each is set up, from one
 * mutex-guarded state. On the main thread Write calls subscribers directly; on another thread it
 * queues the line, and DeliverPending hands the queue over later. LogCapture is a subscriber that
 * stores what it hears.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Subscriber>> subscribers;
    int nextId = 1;
    FILE* file = nullptr;
    bool echo = true;
    int counts[3] = {0, 0, 0};
    // Fixed when State() is first called, so the first log call of any kind must come from the
    // main thread.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<LogLevel, std::string>> pending;  // from other threads
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<Subscriber> subs;
    {
        std::lock_guard lock(s.mutex);
        s.counts[static_cast<int>(level)]++;
        // The view need not end in a zero byte, so its length is passed as the precision.
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
            // Flushed per line so that the last lines before a crash are in the file.
            std::fflush(s.file);
        }
        if (std::this_thread::get_id() != s.mainThread) {
            s.pending.emplace_back(level, std::string(text));  // subscribers hear it on the main thread
            return;
        }
        // Copied under the lock, so a callback may subscribe or unsubscribe without disturbing the
        // loop below.
        for (auto& [id, sub] : s.subscribers) subs.push_back(sub);
    }
    // Subscribers run outside the lock so that they may log themselves.
    std::string line(text);
    for (auto& sub : subs) sub(level, line);
}

void Log::DeliverPending() {
    auto& s = State();
    std::vector<std::pair<LogLevel, std::string>> lines;
    std::vector<Subscriber> subs;
    {
        std::lock_guard lock(s.mutex);
        // Swapping empties the queue in one short step; a line queued during delivery waits for
        // the next call.
        lines.swap(s.pending);
        for (auto& [id, sub] : s.subscribers) subs.push_back(sub);
    }
    for (auto& [level, text] : lines)
        for (auto& sub : subs) sub(level, text);
}

int Log::Subscribe(Subscriber sub) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.subscribers.emplace_back(s.nextId, std::move(sub));
    // Ids only grow, so an old id can't remove a later subscriber.
    return s.nextId++;
}

void Log::Unsubscribe(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.subscribers, [id](auto& p) { return p.first == id; });
}

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Append mode keeps earlier content. If opening fails, file is null and Write skips it.
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEcho(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

int Log::Count(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.counts[static_cast<int>(level)];
}

LogCapture::LogCapture() {
    // The lambda holds this object's address, so the destructor has to unsubscribe it.
    id_ = Log::Subscribe([this](LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
}

LogCapture::~LogCapture() { Log::Unsubscribe(id_); }

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}
