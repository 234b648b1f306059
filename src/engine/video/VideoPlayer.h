#pragma once
// Plays a video file onto a renderer: the pictures replace the main texture of the renderer's
// own material, the sound streams through the audio source on the same object (if any). Time
// runs with the scaled frame time, so a paused game pauses the video.
//
//   scene file  {"type": "VideoPlayer", "targetRenderer": "tv-screen"}
//   control     Play(path, &error) / Stop, isPlaying, time, texture
#include <memory>
#include <string>

#include "engine/core/Component.h"

class MeshRenderer;
class Texture;
class VideoFile;

class VideoPlayer : public Component {
    OUTSKIRTS_COMPONENT(VideoPlayer)
public:
    Ref<MeshRenderer> targetRenderer;

    ~VideoPlayer() override;
    void Fields(FieldVisitor& f) override;
    void Update() override;
    void OnDisable() override;

    /// Starts the file at `path` from its beginning; false (nothing playing) with `error` set.
    bool Play(const std::string& path, std::string* error);
    /// Stops and lets the screen keep its last picture.
    void Stop();
    /// A video is playing and has not reached its end.
    bool isPlaying() const;
    /// Seconds into the video.
    double time() const { return time_; }
    /// The texture the pictures go to (made by the first Play).
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<VideoFile> file_;
    std::shared_ptr<Texture> texture_;
    double time_ = 0;
};
