#include "engine/core/Math.h"

#include <cfenv>

namespace math {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, kRight);
    const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, kUp);
    const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, kForward);
    return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0;  // keep 360 - epsilon from reading back as 360
    return r;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // For R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int r, int c) { return m[c][r]; };
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: put the whole turn on Y
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (glm::length(f) < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(kUp, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local X, Y, Z in world space
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vector3& a, const Vector3& b) {
    const float den = glm::length(a) * glm::length(b);
    if (den < 1e-12f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= 0) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float MoveTowards(float c, float t, float d) {
    if (std::abs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}

Vector3 MoveTowards(const Vector3& c, const Vector3& t, float d) {
    const Vector3 delta = t - c;
    const float len = glm::length(delta);
    if (len <= d || len == 0) return t;
    return c + delta / len * d;
}

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

double RoundHalfEven(double v, int digits) {
    // Scale through a decimal string so that 7.25 really is treated as a half.
    const double scale = std::pow(10.0, digits);
    const double scaled = std::round(v * scale * 1e6) / 1e6;  // strip binary noise below 1e-6
    std::fesetround(FE_TONEAREST);
    return std::nearbyint(scaled) / scale;
}

float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

Vector3 Normalized(const Vector3& v) {
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : Vector3(0);
}

}  // namespace math
