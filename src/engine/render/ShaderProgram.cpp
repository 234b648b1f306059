/*
 * Builds a GL program from a vertex and a fragment source and sets its uniforms by name. The
 * constructor compiles both stages and links them, and a failure on the way leaves program_ at 0.
 * Set and SetArray find their target through the Location cache and write to the program that is
 * current in GL, so Use has to come first.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlDevice.h"

namespace {
std::string Header() {
    // The same sources run on desktop GL 3.3 and on GLES 3.0.
    if (GlDevice::isES()) return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

GLuint Compile(const std::string& name, GLenum type, const std::string& source) {
    // GLSL wants #version ahead of any other code, so the header goes in front of the whole
    // source, including any #define lines at its start.
    const std::string full = Header() + source;
    const char* text = full.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader {} ({}) does not compile: {}", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const std::string& vertex, const std::string& fragment) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        // GL ignores a delete of shader 0, so this frees whichever stage did compile.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        Log::Error("Shader {} does not link: {}", name, log);
        glDeleteProgram(program_);
        program_ = 0;
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_ && GlDevice::ready()) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// Uniform names are string literals, so their addresses are stable keys.
int ShaderProgram::Location(const char* u) {
    auto it = locations_.find(u);
    if (it != locations_.end()) return it->second;
    // A name the program lacks gives -1, which is cached as well. GL ignores writes to -1, so
    // callers may set uniforms that a variant has compiled out.
    const int loc = glGetUniformLocation(program_, u);
    locations_.emplace(u, loc);
    return loc;
}

// Samplers are set through this overload too: GL takes their texture unit as an int and rejects a
// float.
void ShaderProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, const Vector2& v) { glUniform2f(Location(u), v.x, v.y); }
void ShaderProgram::Set(const char* u, const Vector3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* u, const Vector4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
void ShaderProgram::Set(const char* u, const Color& c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
void ShaderProgram::Set(const char* u, const Matrix4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::SetArray(const char* u, const Vector4* v, int count) {
    // The location of an array's name is that of its first element, and GL fills count elements
    // from there.
    glUniform4fv(Location(u), count, glm::value_ptr(v[0]));
}
void ShaderProgram::SetArray(const char* u, const Matrix4* m, int count) {
    glUniformMatrix4fv(Location(u), count, GL_FALSE, glm::value_ptr(m[0]));
}
void ShaderProgram::SetArray(const char* u, const float* v, int count) { glUniform1fv(Location(u), count, v); }
