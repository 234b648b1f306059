// The procedural shapes of Mesh (box, sphere, capsule, cylinder, plane, quad, height field).
#include <cmath>

#include "engine/render/Mesh.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and clockwise-front triangles for one mesh.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tri;

    int Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<int>(v.size()) - 1;
    }
    // Adds a triangle, turned so that its front faces the way its vertex normals point; the
    // slivers of zero area that rings of radius 0 (the poles) make are left out.
    void Triangle(int a, int b, int c) {
        const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(face, face) < 1e-14f) return;
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
    }
    // Joins row r0 to row r1 of a grid whose rows have `cols` vertices each.
    void Strip(int r0, int r1, int cols) {
        for (int i = 0; i + 1 < cols; ++i) {
            Triangle(r0 + i, r1 + i, r1 + i + 1);
            Triangle(r0 + i, r1 + i + 1, r0 + i + 1);
        }
    }
    std::shared_ptr<Mesh> Build(const char* name, bool closed) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->closed = closed;
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUV(std::move(uv));
        m->SetTriangles(std::move(tri));
        return m;
    }
};

// One quad face of a box: seen from outside, `right` points right and `up` points up.
void BoxFace(Builder& b, const Vector3& normal, const Vector3& up, const Vector3& half) {
    const Vector3 right = glm::cross(up, -normal);
    const Vector3 c = normal * half, r = right * half, u = up * half;
    const int i0 = b.Add(c - r - u, normal, {0, 0});
    const int i1 = b.Add(c - r + u, normal, {0, 1});
    const int i2 = b.Add(c + r + u, normal, {1, 1});
    const int i3 = b.Add(c + r - u, normal, {1, 0});
    b.Triangle(i0, i1, i2);
    b.Triangle(i0, i2, i3);
}

// A ring of `segments` + 1 vertices (the seam is doubled for the texture) at height y.
int Ring(Builder& b, int segments, float radius, float y, float v, float normalY, float normalScale) {
    const int first = static_cast<int>(b.v.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * i / segments;
        const Vector3 dir(std::sin(a), 0, std::cos(a));
        b.Add(dir * radius + Vector3(0, y, 0), glm::normalize(dir * normalScale + Vector3(0, normalY, 0)),
              {static_cast<float>(i) / segments, v});
    }
    return first;
}

// A flat disc closing a cylinder end, facing `up` (+1) or down (-1).
void Cap(Builder& b, int segments, float radius, float y, float up) {
    const Vector3 n(0, up, 0);
    const int centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    const int first = static_cast<int>(b.v.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * i / segments;
        b.Add({std::sin(a) * radius, y, std::cos(a) * radius}, n,
              {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i) b.Triangle(centre, first + i, first + i + 1);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    Builder b;
    const Vector3 half = size * 0.5f;
    BoxFace(b, {0, 0, -1}, {0, 1, 0}, half);
    BoxFace(b, {0, 0, 1}, {0, 1, 0}, half);
    BoxFace(b, {-1, 0, 0}, {0, 1, 0}, half);
    BoxFace(b, {1, 0, 0}, {0, 1, 0}, half);
    BoxFace(b, {0, 1, 0}, {0, 0, 1}, half);
    BoxFace(b, {0, -1, 0}, {0, 0, -1}, half);
    return b.Build("box", true);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    segments = std::max(segments, 4);
    const int rings = segments / 2;
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float lat = -kPi / 2 + kPi * r / rings;
        Ring(b, segments, radius * std::cos(lat), radius * std::sin(lat), static_cast<float>(r) / rings, std::sin(lat),
             std::cos(lat));
        if (r > 0) b.Strip((r - 1) * (segments + 1), r * (segments + 1), segments + 1);
    }
    return b.Build("sphere", true);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 4);
    const int quarter = std::max(segments / 4, 2);
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    Builder b;
    int rows = 0;
    // Bottom hemisphere up to the equator, then the top one from its equator: the strip between
    // the two equator rows is the straight middle.
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r <= quarter; ++r) {
            const float lat = half == 0 ? -kPi / 2 + kPi / 2 * r / quarter : kPi / 2 * r / quarter;
            const float y = radius * std::sin(lat) + (half == 0 ? -straight : straight);
            Ring(b, segments, radius * std::cos(lat), y, (y + height * 0.5f) / height, std::sin(lat), std::cos(lat));
            if (rows > 0) b.Strip((rows - 1) * (segments + 1), rows * (segments + 1), segments + 1);
            ++rows;
        }
    }
    return b.Build("capsule", true);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const int bottom = Ring(b, segments, radius, -height * 0.5f, 0, 0, 1);
    const int top = Ring(b, segments, radius, height * 0.5f, 1, 0, 1);
    b.Strip(bottom, top, segments + 1);
    Cap(b, segments, radius, height * 0.5f, 1);
    Cap(b, segments, radius, -height * 0.5f, -1);
    return b.Build("cylinder", true);
}

std::shared_ptr<Mesh> Mesh::Plane(float size, int cells) {
    cells = std::max(cells, 1);
    Builder b;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            b.Add({(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
        }
        if (z > 0) b.Strip((z - 1) * (cells + 1), z * (cells + 1), cells + 1);
    }
    return b.Build("plane", false);
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
    Builder b;
    BoxFace(b, {0, 0, -1}, {0, 1, 0}, Vector3(size * 0.5f, size * 0.5f, 0));
    return b.Build("quad", false);
}

std::shared_ptr<Mesh> Mesh::Heightmap(const std::vector<float>& heights, int resolution, const Vector3& size) {
    resolution = std::max(resolution, 2);
    Builder b;
    const float step = 1.0f / (resolution - 1);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            const size_t i = static_cast<size_t>(z) * resolution + x;
            const float h = i < heights.size() ? heights[i] : 0.0f;
            b.Add({x * step * size.x, h * size.y, z * step * size.z}, {0, 1, 0}, {x * step, z * step});
        }
        if (z > 0) b.Strip((z - 1) * resolution, z * resolution, resolution);
    }
    auto m = b.Build("heightmap", true);
    m->RecalculateNormals();
    return m;
}
