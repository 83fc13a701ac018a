#pragma once
// OpenGL 3.3 core through the system library's own entry points (Mesa's libGL exports them all).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
