#pragma once
// Timed virtual-input events read from a text file (--input-script), so that a play session can
// be replayed. One event per line, '#' starts a comment:
//
//   SECONDS press NAME          hold a virtual button          (NAME may contain spaces)
//   SECONDS release NAME        let it go
//   SECONDS tap NAME            hold it for exactly one frame
//   SECONDS axis NAME VALUE     set an axis ("Vertical 1"; mouse axes add VALUE for one frame)
//   SECONDS mouse X Y           move the pointer to window pixels (origin top-left)
//   SECONDS click X Y           move there and click the left mouse button for one frame
//   SECONDS mousedown X Y       move there and hold the left mouse button (a key turned and held)
//   SECONDS mouseup X Y         move there and let it go
//   SECONDS screenshot FILE     write the next frame to a PNG
//   SECONDS quit                end the app (exit code 0)
//
// SECONDS is unscaled time since the start, in seconds.
#include <functional>
#include <string>
#include <vector>

class InputScript {
public:
    struct Event {
        double at = 0;
        std::string command;
        std::string name;
        float value = 0;
        float x = 0, y = 0;
        int line = 0;
    };
    /// Parses a script; throws std::runtime_error("FILE:LINE: ...") on a malformed line.
    static InputScript Parse(const std::string& text, const std::string& file);
    static InputScript Load(const std::string& path);

    /// Applies every event that is due at `now` (unscaled seconds). `windowHeight` turns top-left
    /// pointer coordinates into the input layer's bottom-left ones.
    void Apply(double now, float windowHeight);
    /// Asked by "screenshot" and "quit" events.
    std::function<void(const std::string&)> onScreenshot;
    std::function<void()> onQuit;
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
    std::vector<std::string> tapped_;  // released at the next Apply
    bool clicked_ = false;
};
