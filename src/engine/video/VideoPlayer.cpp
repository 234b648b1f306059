/*
 * Feeds one VideoFile to a renderer's texture and to an audio source, on a clock of its own. Play
 * opens the file and connects both outputs, Update moves the clock on and uploads the texture only
 * when the picture changed, and Stop disconnects the sound and drops the file. The end of the
 * file, disabling and destruction all go through Stop.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/video/VideoFile.h"

VideoPlayer::~VideoPlayer() { Stop(); }

void VideoPlayer::Fields(FieldVisitor& f) { f("targetRenderer", targetRenderer); }

bool VideoPlayer::Play(const std::string& path, std::string* error) {
    // Comes before opening, so a file that fails to open still ends the previous video.
    Stop();
    std::shared_ptr<VideoFile> file = VideoFile::Open(path, error);
    if (!file) return false;
    file_ = file;
    time_ = 0;
    // A texture of the right size is kept from the previous video and simply filled anew.
    if (!texture_ || texture_->width() != file->width() || texture_->height() != file->height())
        texture_ = std::make_shared<Texture>(file->width(), file->height(), TextureFormat::RGBA32, false);
    file->AdvanceTo(0);
    texture_->SetPixels32(file->pixels());
    texture_->Apply();
    if (MeshRenderer* r = targetRenderer.get())
        if (auto m = r->material()) {
            m->mainTexture = texture_;
            m->color = Color::White();
        }
    if (AudioSource* s = GetComponent<AudioSource>(); s && file->hasSound()) {
        // The stream holds the file too, so the audio thread never reads a file already gone.
        s->SetReadCallback([file](std::span<float> data, int) { file->ReadSound(data); }, 2);
        s->Play();
    }
    return true;
}

void VideoPlayer::Stop() {
    if (!file_) return;
    if (AudioSource* s = GetComponent<AudioSource>()) s->SetReadCallback(nullptr);
    file_.reset();
}

bool VideoPlayer::isPlaying() const { return file_ && !file_->ended(); }

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    if (!file_) return;
    time_ += Time::deltaTime();
    if (file_->AdvanceTo(time_)) {
        texture_->SetPixels32(file_->pixels());
        texture_->Apply();
    }
    if (file_->ended()) Stop();
}

OUTSKIRTS_REGISTER_COMPONENT(VideoPlayer);
