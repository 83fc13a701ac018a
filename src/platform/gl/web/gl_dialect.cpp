// WebGL2: OpenGL ES 3.0 and GLSL ES 3.00, which wants its precisions said; one draw per range
// where the browser lacks WEBGL_multi_draw; the page's frame loop (requestAnimationFrame) paces.
#include "platform/gl/gl_dialect.h"

#include <cstring>

#include <SDL.h>

namespace {
bool HasMultiDraw() {
  static const bool has = [] {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions != nullptr && std::strstr(extensions, "WEBGL_multi_draw") != nullptr;
  }();
  return has;
}
}  // namespace

void gl_dialect::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

const char* gl_dialect::ShaderHeader() {
  return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
         "precision highp sampler2DShadow;\n";
}

const char* gl_dialect::ImGuiShaderVersion() { return "#version 300 es"; }

const char* gl_dialect::ContextName() { return "WebGL2"; }

void gl_dialect::DrawRanges(std::span<const GLsizei> counts, std::span<const void* const> firsts) {
  if (HasMultiDraw()) {
    glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, firsts.data(), static_cast<GLsizei>(counts.size()));
    return;
  }
  for (std::size_t i = 0; i < counts.size(); ++i) glDrawElements(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT, firsts[i]);
}

// OpenGL ES 3.0 copies no texture into another directly: the depth goes across by a blit.
void gl_dialect::CopyDepth(DepthTarget from, DepthTarget to, const TexelRect& r) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
  glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool gl_dialect::SwapPacesFrames() { return true; }
