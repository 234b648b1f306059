#pragma once
// A photo camera, next to an Item: "Action" while carrying it takes a photo. For that frame the
// game's interface gives way to the viewfinder with the date and time, and at the end of the
// frame the picture is saved as "photo_MM-dd-yy (HH-mm-ss).png" in the data folder (two photos
// in the same second share the name, the later one wins). A short notice then names the file.
#include <ctime>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Item;
class Text;

class CameraItem : public Component {
    OUTSKIRTS_COMPONENT(CameraItem)
public:
    Ref<Item> item;
    /// The game's interface, found at the first frame on "Canvas".
    Ref<Object> canvas;
    /// The viewfinder overlay.
    Ref<Object> cameraCanvas;
    /// The viewfinder's date and time.
    Ref<Text> time;
    /// The photo look, switched on while shooting.
    Ref<Object> volume;
    /// The line that tells the player the photo's file name, and for how long (real seconds).
    Ref<Text> notice;
    float noticeSeconds = 3;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// Local date and time as photos name it: "MM-dd-yy (HH-mm-ss)".
    static std::string Stamp(std::time_t when);

private:
    Routine Shoot();
    Routine ShowNotice(std::string line);
    void ShowViewfinder(bool on);
    RoutineHandle noticeRoutine_;
};
