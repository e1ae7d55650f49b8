#pragma once

// The GL entry points of this platform: OpenGL 3.3 core through epoxy on the desktop,
// WebGL2 (OpenGL ES 3.0) in the page. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// After gl3.h, whose types it uses: the anisotropic filtering names.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The first line of every shader, with the default precisions that ES needs.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

}  // namespace engine
