#pragma once
// Internal to render/: one linked GL program with its uniform locations looked up once.
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

class ShaderProgram {
public:
    /// Compiles and links; sources have no #version line (it is added for GL or GLES).
    /// A failure is logged and leaves the program unusable (valid() false).
    ShaderProgram(const std::string& name, const std::string& vertex, const std::string& fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    void Use() const;
    /// Location of a uniform (-1 when the program has none of that name).
    int Location(const char* uniform);
    void Set(const char* u, int v);
    void Set(const char* u, float v);
    void Set(const char* u, const Vector2& v);
    void Set(const char* u, const Vector3& v);
    void Set(const char* u, const Vector4& v);
    void Set(const char* u, const Color& c);
    void Set(const char* u, const Matrix4& m);
    void SetArray(const char* u, const Vector4* v, int count);
    void SetArray(const char* u, const Matrix4* m, int count);
    void SetArray(const char* u, const float* v, int count);

private:
    unsigned program_ = 0;
    std::unordered_map<const char*, int> locations_;
};
