#pragma once
// The engine's log: levelled lines to stderr, to subscribers (the in-game console) and to a file.
//
//   Log::Info / Log::Warning / Log::Error   write one line, fmt-style arguments
//   Log::Subscribe / Log::Unsubscribe       observe every line (main thread only)
//   Log::OpenFile / Log::CloseFile          mirror lines into a file in the data folder
//   Log::SetEcho                            silence or restore stderr output (tests)
//   Log::DeliverPending                     hands lines written on other threads to subscribers
//
// Lines may be written from any thread; subscribers always run on the main thread (the one
// that first wrote or subscribed), so a line from the audio thread reaches them at the next
// DeliverPending, which the app calls every frame.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;

    /// Writes one line at the given level.
    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    /// Registers a subscriber; returns its id for Unsubscribe.
    static int Subscribe(Subscriber s);
    /// Removes a subscriber by id.
    static void Unsubscribe(int id);
    /// Appends every following line to the file at `path` (created if absent). Returns false on failure.
    static bool OpenFile(const std::string& path);
    /// Stops writing to the log file.
    static void CloseFile();
    /// Delivers lines written on other threads to the subscribers (main thread, once a frame).
    static void DeliverPending();
    /// Turns the stderr echo on or off (it is on by default).
    static void SetEcho(bool on);
    /// Number of lines written at `level` since start (tests use it to see that an error was logged).
    static int Count(LogLevel level);
};

/// Collects log lines while alive; tests use it to assert on messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    /// True when some line at `level` (or any level if omitted) contains `text`.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }

private:
    int id_;
    std::vector<Line> lines_;
};
