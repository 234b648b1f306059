#pragma once
// The renderer's quality levels: what each level spends on shadows, trees and texture filtering,
// and the level in use. Lower indices are not "worse": the table starts with the level a new
// player gets, then the cheaper ones, then the richer ones.
//
//   table      levels / names / count
//   current    level / SetQualityLevel / current (the record in use)
#include <string>
#include <vector>

struct QualityLevel {
    std::string name;
    /// Texels per side of each shadow cascade; 0: no sun shadows.
    int shadowMapSize = 2048;
    /// 1 or 2: a wide cascade alone, or a sharp near one before it.
    int shadowCascades = 2;
    /// Scale of the scene's shadow distance (where shadows end).
    float shadowDistanceScale = 1;
    /// Scale of every terrain's tree distance (how far trees are drawn at all).
    float treeDistanceScale = 1;
    /// Scale of every terrain's billboard distance (where meshes give way to billboards).
    float lodBias = 1;
    /// Anisotropic filtering samples (1: trilinear only).
    int anisotropy = 4;
    /// Soft (filtered) shadow edges.
    bool softShadows = true;
    /// The ground casts sun shadows too (a hill's on the land behind it when the sun is low).
    bool terrainShadows = true;
    /// Share of the window's width and height the cameras draw at (the picture is scaled up).
    float renderScale = 1;
};

class QualitySettings {
public:
    /// Every level, by index.
    static const std::vector<QualityLevel>& levels();
    /// The levels' names in index order (for a drop-down list).
    static std::vector<std::string> names();
    static int count();
    /// The index in use.
    static int level();
    /// Switches to level `index` (clamped to the table).
    static void SetQualityLevel(int index);
    /// The record of the level in use.
    static const QualityLevel& current();
};
