#pragma once

// The one place GL is included. The functions are the ones core 3.3 and ES 3.0 share, called
// straight through libOpenGL (the system's dispatch library), so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
