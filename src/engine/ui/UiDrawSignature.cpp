#include "engine/ui/UiDrawSignature.h"

#include <imgui.h>

#include <cstring>

#include "engine/render/RenderTexture.h"

namespace {

// FNV-1a over 64-bit words (a byte tail folded in last): fast, and collisions would only
// keep one stale frame of a sign.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Word(uint64_t w) { h = (h ^ w) * 1099511628211ull; }
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        Word(tail ^ (static_cast<uint64_t>(n) << 56));
    }
};

}  // namespace

uint64_t UiDrawSignature::Of(const std::vector<const ImDrawList*>& lists, const Color& background, int width,
                             int height) {
    Hasher hash;
    hash.Bytes(&background, sizeof background);
    hash.Word(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height));
    for (const ImDrawList* list : lists) {
        if (!list) continue;
        hash.Word(static_cast<uint64_t>(list->VtxBuffer.Size));
        hash.Bytes(list->VtxBuffer.Data, sizeof(ImDrawVert) * static_cast<size_t>(list->VtxBuffer.Size));
        hash.Bytes(list->IdxBuffer.Data, sizeof(ImDrawIdx) * static_cast<size_t>(list->IdxBuffer.Size));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) return kAlwaysDraw;
            hash.Bytes(&cmd.ClipRect, sizeof cmd.ClipRect);
            hash.Word(cmd.ElemCount);
            hash.Word(cmd.IdxOffset);
            hash.Word(cmd.VtxOffset);
            // Sprites' textures are the ids (the font atlas is null and never changes).
            const auto* texture = static_cast<const Texture*>(cmd.TextureId);
            hash.Word(reinterpret_cast<uintptr_t>(texture));
            if (!texture) continue;
            if (dynamic_cast<const RenderTexture*>(texture)) return kAlwaysDraw;
            hash.Word(texture->version());
        }
    }
    return hash.h == kAlwaysDraw ? 1 : hash.h;
}
