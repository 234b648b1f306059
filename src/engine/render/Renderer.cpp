#include "engine/render/Renderer.h"

void Renderer::Init(Window*) {}
void Renderer::RenderFrame(Scene&) {}
void Renderer::RequestScreenshot(const std::string&) {}
void Renderer::Shutdown() {}
