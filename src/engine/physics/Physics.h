#pragma once
// Scene queries and collision rules of the active scene's physics world.
//
//   layers        DefaultRaycastLayers / AllLayers / IgnoreRaycastLayer masks (layer 2 is "Ignore Raycast")
//   collision     IgnoreLayerCollision / GetIgnoreLayerCollision (one matrix for the whole game),
//                 IgnoreCollision / GetIgnoreCollision (one pair of colliders)
//   rays          Raycast / RaycastAll / SphereCast
//   overlaps      OverlapSphere / CheckSphere
//   settings      gravity / queriesHitTriggers
//
// Queries see the world as the last physics step left it (plus colliders enabled since then).
// Trigger colliders are skipped unless the call asks for them or queriesHitTriggers is set.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // ---- collision rules ----------------------------------------------------------------
    /// Stops (or restores) contacts and trigger calls between objects on layers a and b (0..31).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Bit mask of the layers that objects on `layer` collide with.
    static int GetLayerCollisionMask(int layer);
    /// Every layer collides with every layer again.
    static void ResetLayerCollisions();
    /// Stops (or restores) contacts and trigger calls between two colliders of the active scene.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    // ---- rays ---------------------------------------------------------------------------
    /// The closest hit along the ray within maxDistance on the layers in layerMask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything is hit (no hit record).
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere of `radius` along the ray; the first collider it touches. Colliders that
    /// already overlap the sphere at its start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- overlaps -----------------------------------------------------------------------
    /// Every collider that touches or lies inside the sphere, in the order the world found them.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches the sphere.
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- settings -----------------------------------------------------------------------
    /// Gravity of every scene's world (default 0, -9.81, 0).
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    /// Whether queries with UseGlobal report triggers (default false).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
};
