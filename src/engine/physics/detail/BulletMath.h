/*
 * Copies vectors, quaternions and rigid poses field by field between glm and Bullet, so engine
 * math can be handed to the physics world and its results read back.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to physics/.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The component order changes here: Bullet keeps w last, while the glm constructor takes it first.
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) { return std::isfinite(q.w) && Finite(Vector3(q.x, q.y, q.z)); }

/// A position and rotation without scale.
struct Pose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    // `local` is applied first: position (1, 0, 0) with a quarter turn about z, times local
    // position (1, 0, 0), lands at (1, 1, 0).
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        const Quaternion inv = glm::inverse(rotation);
        return {inv * -position, inv};
    }
    btTransform ToBt() const { return physics_detail::ToBt(position, rotation); }
    static Pose FromBt(const btTransform& t) {
        return {physics_detail::FromBt(t.getOrigin()), physics_detail::FromBt(t.getRotation())};
    }
};

}  // namespace physics_detail
