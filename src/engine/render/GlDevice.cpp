/*
 * Hands out a rising number per GL context, with 0 set aside for having none.
 */
#include "engine/render/GlDevice.h"

#include <epoxy/gl.h>

namespace {
uint32_t gCurrent = 0;
uint32_t gLast = 0;
}  // namespace

uint32_t GlDevice::context() { return gCurrent; }
void GlDevice::Begin() { gCurrent = ++gLast; }
void GlDevice::End() { gCurrent = 0; }
bool GlDevice::isES() { return gCurrent != 0 && !epoxy_is_desktop_gl(); }
