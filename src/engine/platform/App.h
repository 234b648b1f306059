#pragma once
// The application: options, subsystems and the frame loop. App::Frame is the one place that
// states the order of a frame (see docs/architecture.md).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Window;
class InputScript;

struct AppOptions {
    bool headless = false;
    std::string dataDir;           // empty: the XDG data folder
    std::string scene = "Start";   // the first scene: logo and notice, then "Menu"
    long frames = -1;              // run this many frames, then exit 0 (-1: until closed)
    std::optional<uint64_t> seed;  // the random source's seed (default: from the clock)
    std::string inputScript;       // timed virtual-input events
    std::string dumpScene;         // at exit, write the live scene here
    std::string screenshot;        // written after the last of --frames
    float fixedFrameTime = 0;      // >0: every frame advances exactly this much (tests, scripts)
    int width = 1280, height = 720;
    bool fullscreen = false;
    std::string platform;  // "Desktop", "Android" or "IPhone" (testing the branches)
};

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running app, or nullptr.
    static App* Current();
    /// Loads the first scene and runs frames until the window closes, --frames are done or
    /// Quit() is called. Returns the exit code (non-zero on a scene error).
    int Run();
    /// Loads a scene at once (tests); throws DataError on a broken scene.
    void LoadScene(const std::string& name);
    /// One whole frame of `dt` unscaled seconds.
    void Frame(float dt);
    /// Ends Run() after this frame.
    void Quit(int exitCode = 0);
    bool quitting() const { return quit_; }
    const AppOptions& options() const { return options_; }
    Window* window() const { return window_.get(); }
    /// Drawable size in pixels (the configured size when headless).
    int width() const;
    int height() const;

private:
    void FixedSteps();
    void Shutdown();

    AppOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<InputScript> script_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
};
