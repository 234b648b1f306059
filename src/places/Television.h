#pragma once
// The television: a click opens the television menu (TVManager), whose identifier names a file
// in the data folder's "Videos" folder (the name with or without its extension); the video then
// plays on the screen with its sound. A click while it plays switches it off. An identifier that
// names no file, or a file that does not decode, shows a short message on the screen and is logged.
//
//   fields     player (the screen's VideoPlayer), manager (the menu, found when the scene starts),
//              message (the label on the screen) and messageBoard, isReady
//   operations PlayVideo(identifier), Timer (the routine that waits for the end), VideoPath
#include <string>

#include "player/MouseButton0Interactable.h"

class Text;
class TVManager;
class VideoPlayer;

class Television : public MouseButton0Interactable {
    OUTSKIRTS_COMPONENT(Television)
public:
    Ref<VideoPlayer> player;
    Ref<TVManager> manager;
    Ref<Text> message;
    /// Shown with the message (the plate it is drawn on).
    Ref<Object> messageBoard;
    /// Takes clicks (ready once the scene has started).
    bool isReady = false;

    /// Seconds a message stays on the screen.
    static constexpr float kMessageSeconds = 4;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void PerformAction() override;

    /// Plays the video named `identifier`; false (message shown, logged) when it cannot.
    bool PlayVideo(const std::string& identifier);
    /// Waits while the video plays, then darkens the screen (run by the menu).
    Routine Timer();
    /// The file in "Videos" that `identifier` names, or "" (also for names that leave the folder).
    static std::string VideoPath(const std::string& identifier);

private:
    void Show(const std::string& text);
    void ShowMessage(bool on);
    Routine HideMessage();
    RoutineHandle messageRoutine_;
};
