#pragma once
// Vector and rotation helpers with the game's conventions: left-handed, Y up, Z forward,
// metres; Euler angles in degrees applied about Z, then X, then Y, read back in 0..360.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// An RGBA colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kRight{1, 0, 0};

/// Rotation from Euler angles in degrees (Z first, then X, then Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// Euler angles in degrees of a rotation, each in 0..360.
Vector3 EulerAngles(const Quaternion& q);
/// Rotation that turns Z forward onto `forward` with Y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
/// Rotation by `degrees` about `axis`.
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// Angle in degrees between two directions.
float Angle(const Vector3& a, const Vector3& b);
/// Spherical interpolation, t clamped to 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Rotates `from` towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
/// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Inverse of Lerp: where `v` lies between a and b, clamped to 0..1.
float InverseLerp(float a, float b, float v);
/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float v);
/// Rounds to `digits` decimals with halves to even (7.25 -> 7.2 at one digit).
double RoundHalfEven(double v, int digits = 0);
/// Degrees wrapped into -180..180.
float DeltaAngle(float from, float to);
inline float Length(const Vector3& v) { return glm::length(v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
/// Unit vector, or zero for a (near) zero vector.
Vector3 Normalized(const Vector3& v);

}  // namespace math
