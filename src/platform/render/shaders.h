#pragma once

// GLSL sources in the subset OpenGL ES 3.0 and OpenGL 3.3 core share (GlProgram adds the
// #version line).
namespace skirmish::engine::shaders {

// Instanced lit meshes: per-vertex position and normal, per-instance model matrix, colour and
// an unlit flag. One sun (shadowed where a shadow map is given), a hemisphere-shaded ambient,
// up to four point lights, linear fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sun's shadow map: the meshes' depth seen from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky's gradient on a full-screen triangle, from the camera's inverse view-projection.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Textured, coloured quads: the HUD and the world's labels and effects.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace skirmish::engine::shaders
