/*
 * Draws ImGui draw lists through one shader program, one vertex array and two streaming buffers.
 * Init has to succeed before Draw does anything, since Draw returns at once while program_ is 0.
 * Each Draw saves the GL state, maps the given ImGui-space area onto the framebuffer, then uploads
 * and draws the lists in order, one scissored call per command. Shutdown deletes the objects and
 * zeroes their names, which also makes ready() false.
 */
#include "engine/ui/UiGlRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiFonts.h"

namespace {

// The shader bodies carry no #version line, because Compile puts the right one in front.
const char* kVertex = R"(
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 fragUv;
out vec4 fragColor;
void main() {
    fragUv = uv;
    fragColor = color;
    gl_Position = projection * vec4(position, 0.0, 1.0);
})";

const char* kFragment = R"(
precision mediump float;
uniform sampler2D tex;
in vec2 fragUv;
in vec4 fragColor;
layout(location = 0) out vec4 outColor;
void main() { outColor = fragColor * texture(tex, fragUv); })";

// Builds one shader from a body shared by desktop GL and GLES, which differ here just in the
// version line; it has to come first in the source. Returns 0 after logging the compiler's
// message, and 0 is never a valid shader name, so callers can test for it.
GLuint Compile(GLenum kind, const char* body) {
    const std::string source = std::string(epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n") + body;
    const char* text = source.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("UI shader: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// GL state the UI pass changes, put back afterwards so the 3D renderer finds what it left.
struct SavedState {
    GLboolean blend, cull, depth, scissor;
    GLint program, vao, texture, active;
    SavedState() {
        blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE), depth = glIsEnabled(GL_DEPTH_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        // The active unit is read before switching to unit 0, or its old value would be lost. The
        // switch is needed because the 2D texture binding belongs to a unit, and Draw binds its
        // textures on unit 0.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    }
    ~SavedState() {
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend), set(GL_CULL_FACE, cull), set(GL_DEPTH_TEST, depth), set(GL_SCISSOR_TEST, scissor);
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        // Rebinds the texture while unit 0 is still active and only then returns to the caller's
        // unit; the other way round would put it on the wrong unit.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(active));
    }
};

}  // namespace

bool UiGlRenderer::Init() {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are just marked for deletion here and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("UI shader program does not link");
        // Resets program_ to 0, so ready() stays false after a failed link.
        Shutdown();
        return false;
    }
    projection_ = glGetUniformLocation(program_, "projection");
    sampler_ = glGetUniformLocation(program_, "tex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The vertex array records the element buffer binding and, for each attribute, the array
    // buffer bound when glVertexAttribPointer is called. Both buffers therefore have to be bound
    // after the vertex array and before the pointers are set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Colours are four bytes, normalised on the way in, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The atlas keeps ownership of `pixels`; nothing is freed here.
    UiFonts::Atlas().GetTexDataAsRGBA32(&pixels, &w, &h);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The default minifying filter expects mipmaps, and with just level 0 uploaded the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void UiGlRenderer::Draw(const std::vector<const ImDrawList*>& lists, Vector2 origin, Vector2 size, int fbWidth,
                        int fbHeight) {
    // Also keeps the divisions by `size` below away from zero.
    if (!program_ || fbWidth <= 0 || fbHeight <= 0 || size.x <= 0 || size.y <= 0) return;
    // Has to come before the first state change; its destructor restores the state when Draw
    // returns.
    SavedState saved;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses a source factor of one so that coverage adds up in the target: alpha 0.5 drawn
    // over 0 leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbWidth, fbHeight);
    const float l = origin.x, r = origin.x + size.x, t = origin.y, b = origin.y + size.y;
    // A column-major orthographic matrix with y pointing down. For origin (20000, 0) and size
    // (800, 600), x = 20000 maps to 50 - 51 = -1 and x = 20800 to +1, while y = 0 maps to +1, the
    // top, and y = 600 to -1.
    const float projection[16] = {2 / (r - l),       0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
                                  (t + b) / (b - t), 0, 1};
    glUseProgram(program_);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    glUniform1i(sampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // Framebuffer pixels per ImGui unit: an 800 wide area on a 1600 pixel framebuffer gives 2.
    const Vector2 scale(fbWidth / size.x, fbHeight / size.y);
    for (const ImDrawList* list : lists) {
        // Each list replaces the whole contents of both buffers, so the index offsets of its
        // commands count from the start of its own data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const Vector2 lo = (Vector2(cmd.ClipRect.x, cmd.ClipRect.y) - origin) * scale;
            const Vector2 hi = (Vector2(cmd.ClipRect.z, cmd.ClipRect.w) - origin) * scale;
            // A rect turned inside out would give glScissor a negative size, which is a GL error.
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            // GL measures the scissor box from the bottom left, so y flips: with fbHeight 600, a
            // clip from y = 100 to 150 becomes y = 450 with height 50.
            glScissor(static_cast<int>(lo.x), static_cast<int>(fbHeight - hi.y), static_cast<int>(hi.x - lo.x),
                      static_cast<int>(hi.y - lo.y));
            // Sprites name their Texture (uploaded by the renderer when its pixels changed); the
            // font atlas is the null id.
            if (void* t = cmd.GetTexID())
                GpuTextures::Bind(static_cast<Texture*>(t), 0);
            else
                glBindTexture(GL_TEXTURE_2D, fontTexture_);
            // ImGui splits lists at 64k vertices itself (no vertex offsets), which GLES 3.0 needs.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
}

// Needs the context that Init ran in to be current. Zeroing the names makes a second call do
// nothing and lets Init run again.
void UiGlRenderer::Shutdown() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    program_ = vao_ = vbo_ = ebo_ = fontTexture_ = 0;
}
