/*
 * Asks SDL for a desktop OpenGL 3.3 core context, supplies the matching GLSL version line, and
 * hands range draws and depth copies to one GL call each.
 */
#include "platform/gl/gl_dialect.h"

#include <SDL.h>

void gl_dialect::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

const char* gl_dialect::ShaderHeader() { return "#version 330 core\n"; }

const char* gl_dialect::ImGuiShaderVersion() { return "#version 330 core"; }

const char* gl_dialect::ContextName() { return "OpenGL 3.3 core"; }

void gl_dialect::DrawRanges(std::span<const GLsizei> counts, std::span<const void* const> firsts) {
  glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, firsts.data(), static_cast<GLsizei>(counts.size()));
}

// Copies texture to texture at mip level 0, so neither target's framebuffer is read and no binding
// changes.
void gl_dialect::CopyDepth(DepthTarget from, DepthTarget to, const TexelRect& r) {
  glCopyImageSubData(from.texture, GL_TEXTURE_2D, 0, r.x, r.y, 0, to.texture, GL_TEXTURE_2D, 0, r.x, r.y, 0, r.width, r.height, 1);
}

bool gl_dialect::SwapPacesFrames() { return false; }
