#pragma once
// What the desktop's OpenGL 3.3 core and the browser's WebGL2 (OpenGL ES 3.0) do differently, in
// one place, so the renderer's code is the same on both: the context to ask for, the first lines
// of every shader, drawing many ranges of one index buffer, copying depth, and whether a swap waits for the display.
#include <span>

#include "platform/gl/gl.h"

namespace gl_dialect {
void RequestContext();  // before the window and its context are made
const char* ShaderHeader();  // the version line and whatever the language needs before the code
const char* ImGuiShaderVersion();  // the version line Dear ImGui's renderer writes atop its shaders
const char* ContextName();  // for the error when no context comes up
// counts[i] indices from byte offset firsts[i] of the bound element buffer, as triangles.
void DrawRanges(std::span<const GLsizei> counts, std::span<const void* const> firsts);
// Copies a rectangle of texels of one depth texture into the same place of another of its size;
// each comes with its framebuffer.
struct DepthTarget {
  GLuint texture, framebuffer;
};
struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
};
void CopyDepth(DepthTarget from, DepthTarget to, const TexelRect& rect);
// True when presenting the frame already waits for the display (the browser's own frame loop).
bool SwapPacesFrames();
}  // namespace gl_dialect
