#pragma once
// Internal to render/: the surface shader, built once for each combination of features that a
// draw needs. Software GL runs every branch of a shader for every pixel, and cannot test depth
// before shading a draw that may discard pixels; so each draw gets a program with only the code
// it uses, and opaque draws that cannot discard keep their early depth test.
//
//   features   SurfaceFeature bits; a camera's (shadows, fog, ...) and an item's (terrain, ...)
//   cameras    BeginCamera (the uniforms every program of the camera shares), SetLights
//   drawing    Use (the program for a draw, its camera uniforms and lights up to date)
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Math.h"

class ShaderProgram;
struct SceneLighting;

enum SurfaceFeature : unsigned {
    kTerrain = 1u << 0,
    kUnlit = 1u << 1,
    kAlphaTest = 1u << 2,
    /// Dithered cross-fade (trees and their billboards in the fade band).
    kDither = 1u << 3,
    kWind = 1u << 4,
    /// Sun shadows: the camera has a shadow map and the item receives shadows.
    kShadows = 1u << 5,
    kSoftShadows = 1u << 6,
    kTwoCascades = 1u << 7,
    kPointLights = 1u << 8,
    kFog = 1u << 9,
    kFarFade = 1u << 10,
};

/// The features a camera sets for all its draws, and those that it merely allows.
struct CameraFeatures {
    /// Always on for this camera (fog, far fade).
    unsigned always = 0;
    /// On for items that ask for them (shadows and their kind, when there is a shadow map).
    unsigned allowed = 0;
};

class SurfaceShaders {
public:
    SurfaceShaders();
    ~SurfaceShaders();
    /// False when the plainest program does not build on this GL.
    bool valid();

    /// Starts a camera (or an off-screen pass): `setup` sets its shared uniforms on a program
    /// when the program is first used for it; lights are off until SetLights.
    void BeginCamera(std::function<void(ShaderProgram&)> setup, CameraFeatures features);
    /// The point and spot lights of this camera (index = bit of a draw's light mask).
    void SetLights(const SceneLighting* lights);
    /// Makes the program for an item with `itemFeatures` and `lightMask` current and returns it.
    ShaderProgram& Use(unsigned itemFeatures, unsigned lightMask);
    /// The features an item's own bits give under the current camera.
    unsigned Resolve(unsigned itemFeatures, unsigned lightMask) const;

private:
    struct Entry {
        std::unique_ptr<ShaderProgram> program;
        long camera = -1;
        unsigned lightMask = ~0u;
    };
    Entry& Build(unsigned features);
    void ApplyLights(ShaderProgram& p, unsigned mask);
    std::map<unsigned, Entry> programs_;
    std::function<void(ShaderProgram&)> setup_;
    CameraFeatures camera_;
    long cameraNumber_ = 0;
    const SceneLighting* lights_ = nullptr;
};
