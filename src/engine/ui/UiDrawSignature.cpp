/*
 * Hashes ImGui's draw data, list by list and command by command, into one number to compare
 * between frames. Content that this data cannot describe ends the walk early with kAlwaysDraw.
 */
#include "engine/ui/UiDrawSignature.h"

#include <imgui.h>

#include "engine/render/RenderTexture.h"
#include "engine/ui/UiFingerprint.h"

uint64_t UiDrawSignature::Of(const std::vector<const ImDrawList*>& lists, const Color& background, int width,
                             int height) {
    UiFingerprint hash;
    hash.Bytes(&background, sizeof background);
    // The cast to uint32_t stops a sign extension of the height from spilling into the width's
    // half.
    hash.Word(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height));
    for (const ImDrawList* list : lists) {
        if (!list) continue;
        hash.Word(static_cast<uint64_t>(list->VtxBuffer.Size));
        hash.Bytes(list->VtxBuffer.Data, sizeof(ImDrawVert) * static_cast<size_t>(list->VtxBuffer.Size));
        hash.Bytes(list->IdxBuffer.Data, sizeof(ImDrawIdx) * static_cast<size_t>(list->IdxBuffer.Size));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // A callback may draw anything, so nothing hashed here could vouch for its output.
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
            // The pointer tells which texture is shown, the version whether its pixels have
            // changed.
            hash.Word(texture->version());
        }
    }
    // A hash that happens to equal kAlwaysDraw becomes 1, so it still counts as a normal
    // signature.
    return hash.h == kAlwaysDraw ? 1 : hash.h;
}
