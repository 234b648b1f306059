/*
 * Takes a photo over the span of one frame. Update swaps the interface for the viewfinder and
 * starts Shoot, which waits for the frame to finish, writes the picture, restores the interface
 * and starts the notice. ShowViewfinder is the single switch for both directions, so each call
 * with true needs a later one with false.
 */
#include "player/CameraItem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "player/Item.h"

namespace {
// The finished frame; without GL there is no picture, so the photo is a black frame of the
// view's size rather than missing.
std::shared_ptr<Texture> Picture() {
    if (auto shot = Renderer::CaptureScreenshot()) return shot;
    const Camera* view = Camera::main();
    // Without a main camera the blank picture falls back to 1280 by 720.
    auto blank = std::make_shared<Texture>(view ? view->pixelWidth() : 1280, view ? view->pixelHeight() : 720,
                                           TextureFormat::RGB24, false);
    blank->Fill(Color::Black());
    return blank;
}
}  // namespace

void CameraItem::Fields(FieldVisitor& f) {
    f("item", item)("cameraCanvas", cameraCanvas)("time", time)("volume", volume)("notice", notice);
    f("noticeSeconds", noticeSeconds);
}

void CameraItem::Start() {
    if (!item) item = GetComponent<Item>();
    if (Object* c = gameObject().scene().Find("Canvas")) canvas = c;
}

void CameraItem::Update() {
    Item* it = item.get();
    if (!it || !it->isGrabbed || !Input::GetButtonUp("Action")) return;
    // The viewfinder and its label are set before the frame is drawn, so that they are part of the
    // captured picture.
    ShowViewfinder(true);
    if (Text* label = time.get()) label->text = Stamp(std::time(nullptr));
    StartRoutine(Shoot());
}

std::string CameraItem::Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // The result has 19 characters, such as "03-09-24 (17-05-42)", which fits the buffer with its
    // terminator. Hyphens stand in for the colons and slashes that file names cannot hold on every
    // platform.
    char buf[32];
    std::strftime(buf, sizeof buf, "%m-%d-%y (%H-%M-%S)", &local);
    return buf;
}

Routine CameraItem::Shoot() {
    // Capturing any earlier would miss the viewfinder that Update has just switched on.
    co_await Wait::EndOfFrame();
    // The clock is read again here, so the file name can be a second later than the label in the
    // picture.
    const std::string name = "photo_" + Stamp(std::time(nullptr)) + ".png";
    const std::string path = Paths::InData(name);
    // Index 0 selects Russian; an unset preference reads as 1 and gives English.
    const bool russian = Preferences::GetInt("languageIndex", 1) == 0;
    std::string line;
    if (Picture()->WritePNG(path)) {
        Log::Info("Photo saved: {}", path);
        line = (russian ? "Фото сохранено: " : "Photo saved: ") + name;
    } else {
        Log::Error("The photo could not be written to {}", path);
        line = russian ? "Не удалось сохранить фото" : "The photo could not be saved";
    }
    // Runs after success and failure alike, so a failed write still gives the interface back.
    ShowViewfinder(false);
    // Ends the countdown of an earlier notice, which would otherwise hide the new line too soon.
    StopRoutine(noticeRoutine_);
    noticeRoutine_ = StartRoutine(ShowNotice(line));
}

Routine CameraItem::ShowNotice(std::string line) {
    Text* label = notice.get();
    if (!label) co_return;
    label->text = line;
    label->gameObject().SetActive(true);
    co_await Wait::RealSeconds(noticeSeconds);
    // The reference is resolved again because the label may have been destroyed during the wait.
    if (Text* l = notice.get()) l->gameObject().SetActive(false);
}

void CameraItem::ShowViewfinder(bool on) {
    if (Object* ui = canvas.get()) ui->SetActive(!on);
    if (Object* finder = cameraCanvas.get()) finder->SetActive(on);
    if (Object* look = volume.get()) look->SetActive(on);
    // The camera's own body would stand in front of the lens.
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->setEnabled(!on);
}

OUTSKIRTS_REGISTER_COMPONENT(CameraItem);
