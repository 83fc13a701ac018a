#pragma once
// The GLSL programs of the 3D view: lit world triangles (sun, sky light, shadows, fog and the
// procedural surfaces), their depth from the sun for the shadow map, unlit glowing effects, the
// sky and the 3D view stretched over the window. The sun's direction and the horizon's colour are shared by the sky, the fog and the light.
#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "platform/gl/gl.h"

namespace render_shaders {
inline const Vector3 kSunDirection = glm::normalize(Vector3(0.45f, 0.8f, 0.35f));  // towards the sun

extern const char* const kLitVertex;
// The lit fragment program for the surfaces in the mask (a bit per Surface), with or without the
// sun's shadows.
std::string LitFragment(unsigned surfaces, bool shadows);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;

// Builds and links a program; the error text when it does not.
std::optional<std::string> Compile(GLuint& program, const char* vertex, const char* fragment);
}  // namespace render_shaders
