#pragma once
// Internal to render/: the passes between the cameras' picture and the frame picture: bloom
// (bright pass at half size, blur at quarter size), then one composite that adds the bloom,
// tone-maps a high-dynamic-range picture, grades it and darkens the corners, scaling the
// picture up to the frame's size on the way.
#include <memory>

#include "engine/render/PostProcessVolume.h"

class ShaderProgram;
struct RenderStats;

struct PostProcessRequest {
    unsigned sceneTexture = 0;
    int sceneWidth = 1, sceneHeight = 1;
    unsigned targetFramebuffer = 0;
    int targetWidth = 1, targetHeight = 1;
    bool bloom = false;
    bool toneMap = false;
    /// Colour grading and vignette.
    bool grade = false;
    PostProcessProfile profile;
};

class PostProcessing {
public:
    PostProcessing();
    ~PostProcessing();
    bool valid() const;
    void Run(const PostProcessRequest& r, RenderStats& stats);

private:
    struct Buffer {
        unsigned fbo = 0, texture = 0;
        int width = 0, height = 0;
    };
    static void Ensure(Buffer& b, int w, int h);
    static void Free(Buffer& b);
    void Pass(ShaderProgram& p, const Buffer* target, RenderStats& stats);
    void Bloom(const PostProcessRequest& r, RenderStats& stats);
    std::unique_ptr<ShaderProgram> bright_, blur_, composite_;
    Buffer half_, quarterA_, quarterB_;
    unsigned vao_ = 0;
};
