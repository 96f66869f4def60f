/*
 * Draws a whole frame with OpenGL: the sun's shadow map first, then each camera's view, then the
 * screen UI over them. For a camera, meshes are gathered into one instance batch per primitive
 * shape and drawn with lights, fog and shadows, followed by the sky, the blended world quads and
 * the over-world meshes on a cleared depth buffer. The batches are shared scratch space that each
 * gathering overwrites, so they must be drawn before the next one. GL state is shared too: several
 * passes count on the depth, culling and blending settings the pass before them put back. The
 * functions at the end read the finished picture back and save it as a PNG.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include <stb/stb_image_write.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/replace_file.h"
#include "platform/core/transform.h"
#include "platform/render/gl.h"
#include "platform/render/gl_program.h"
#include "platform/render/render_targets.h"
#include "platform/render/shaders.h"
#include "platform/render/texture_cache.h"
#include "platform/render/window.h"
#include "platform/scene_draw/draw_list.h"
#include "platform/scene_draw/font_atlas.h"
#include "platform/scene_draw/graphics_quality.h"
#include "platform/scene_draw/light.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "platform/scene_draw/primitive_mesh.h"
#include "platform/scene_draw/render_settings.h"
#include "platform/scene_draw/surface_textures.h"
#include "platform/scene_draw/ui_draw.h"
#include "platform/scene_draw/world_effects.h"

namespace skirmish::engine {

namespace {

// PrimitiveShape values index the mesh and batch arrays directly, so each must lie in 0..3; a new
// shape means raising this as well.
constexpr int kShapes = 4;
// The mesh shader's point light arrays are filled with this many entries at once, so a change here
// must be matched by the arrays declared there.
constexpr int kMaxPointLights = 4;

// One mesh as the vertex shader reads it. Upload describes this layout to GL by offset: the matrix
// takes attributes 2 to 5, one per column, then colour 6, unlit 7 and material 8. A field added or
// retyped here needs its attribute pointer changed there.
struct Instance {
    glm::mat4 model;
    Color color;
    float unlit;
    float material;  // the texture array's layer
};

// Texels along a material texture's edge: enough for bricks and planks at arm's length.
constexpr int kMaterialTextureSize = 128;

// Plain GL names without a destructor: copying one copies only the names, and Impl's destructor
// deletes them through Free. The instance buffer has no storage until GatherBatches first fills
// it.
struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
};

// Records a mesh's whole vertex setup in one vertex array, so drawing needs just that one bind. An
// attribute pointer remembers whichever array buffer is bound when it is set, which is why the
// position and normal pointers come before the instance buffer is bound.
GpuMesh Upload(const MeshData& data) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &m.indices);
    // The vertex array keeps this binding, so the draw calls can pass a null index pointer meaning
    // the start of this buffer. Indices are 16-bit here, matching GL_UNSIGNED_SHORT in the draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    // An attribute holds at most four floats, so the matrix goes in column by column: column 2
    // becomes attribute 4, 32 bytes into the instance. The divisor of 1 advances it once per mesh
    // instead of once per vertex.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(glm::vec4) * column));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, unlit)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, material)));
    glVertexAttribDivisor(8, 1);
    // Unbound so that a later index buffer binding cannot replace the one recorded in this vertex
    // array.
    glBindVertexArray(0);
    return m;
}

// Beyond this the fog has swallowed a mesh whole: it is not drawn. A unit primitive reaches at
// most 1 from its centre (the capsule's caps), scaled by its longest axis.
bool PastTheFog(const glm::mat4& model, const glm::vec3& eye, float fogEnd) {
    // The lengths of the first three columns are the scale along each axis, and the fourth column
    // is the centre. A mesh scaled (8, 1, 1) with its centre 105 m away reaches to 97 m: with the
    // fog ending at 95 it is dropped, while at 102 m it reaches to 94 and is kept.
    const float reach =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return glm::distance(glm::vec3(model[3]), eye) - reach > fogEnd;
}

// World to shadow-map coordinates (0..1 across, 0..1 deep) of a sun shining along -toSun over
// `range` metres round the part of the world in front of `camera`. The square is moved in whole
// texels, so the shadows' edges stand still while the view moves.
glm::mat4 SunShadowMatrix(const Camera& camera, const glm::vec3& toSun, float range, int texels) {
    // The square spans `range` each way from a point half a range ahead of the camera. With a
    // range of 64 and the view level across the light, it covers from 32 m behind the camera to 96
    // m in front.
    constexpr float kDepth = 250.0f;  // metres towards and away from the sun that cast and catch
    const glm::vec3 centre =
        camera.transform().position() + camera.transform().forward() * (range * 0.5f);
    // lookAt cannot build its axes when up is parallel to the view direction, so a sun almost
    // overhead or underfoot takes another up vector. The 0.99 test expects toSun to have unit
    // length.
    const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looks from the origin, so this is a pure rotation that stays the same while the camera
    // moves. That gives the rounding below a fixed grid to snap to.
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), -toSun, up);
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    // The width of one texel in metres: a range of 64 over 1024 texels gives 128 / 1024 = 0.125.
    const float texel = 2.0f * range / static_cast<float>(texels);
    // With that 0.125 texel, a centre at 10.3 moves to 10.25. Floor rather than truncation keeps
    // the steps even across zero: -0.05 goes to -0.125, not to 0.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The light's view looks down its negative z, so the centre's depth is -c.z. At c.z = -30 the
    // near plane is -220 and the far plane 280, and what lies behind the centre towards the sun
    // still casts.
    const glm::mat4 projection = glm::ortho(c.x - range, c.x + range, c.y - range, c.y + range,
                                            -c.z - kDepth, -c.z + kDepth);
    // Halves and then shifts, taking clip space's -1..1 to 0..1 on all three axes. DrawSunShadows
    // applies the inverse, so the two must change together.
    const glm::mat4 toTexture =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f));
    return toTexture * projection * view;
}

// The names are not zeroed, so the mesh must not be drawn or freed again afterwards.
void Free(GpuMesh& m) {
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    glDeleteBuffers(1, &m.instances);
    glDeleteVertexArrays(1, &m.vao);
}

// Every material's generated picture as one layer of a texture array, so the whole world still
// draws in one instanced call per shape whatever its boxes are made of.
GLuint UploadMaterialTextures() {
    // A layer's number is its SurfaceMaterial value, the same number GatherBatches writes into
    // Instance::material. The null data pointer only reserves storage; the loop then fills one
    // layer at a time, each needing 128 * 128 * 4 = 65536 bytes from the generator.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kMaterialTextureSize, kMaterialTextureSize,
                 kSurfaceMaterialCount, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (int layer = 0; layer < kSurfaceMaterialCount; ++layer) {
        const std::vector<std::uint8_t> texels =
            GenerateSurfaceTexture(static_cast<SurfaceMaterial>(layer), kMaterialTextureSize);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kMaterialTextureSize,
                        kMaterialTextureSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
    // Must follow the loop, since the smaller levels are computed from the layers' contents. The
    // minifying filter set next reads those levels, and without them the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating lets a picture tile over a surface larger than itself.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return texture;
}

// Turns a failed load into an exception carrying the loader's message. It escapes the Renderer
// constructor, so no Renderer exists without a font.
std::unique_ptr<FontAtlas> LoadFont() {
    std::string error;
    auto font = FontAtlas::Load(FontAtlas::DefaultFontFile(), error);
    if (!font) {
        throw std::runtime_error(error);
    }
    return font;
}

}  // namespace

// Holds what the passes share: programs, meshes, scratch lists and this frame's shadow view. The
// constructor and destructor make and delete GL objects, so the context must be current for both.
struct Renderer::Impl {
    explicit Impl(const Window& window)
        : font(LoadFont()),
          mesh(window.es(), "mesh", shaders::kMeshVertex, shaders::kMeshFragment),
          sky(window.es(), "sky", shaders::kSkyVertex, shaders::kSkyFragment),
          quad(window.es(), "quad", shaders::kQuadVertex, shaders::kQuadFragment),
          shadow(window.es(), "shadow", shaders::kShadowVertex, shaders::kShadowFragment),
          textures(*font, std::filesystem::path(SKIRMISH_ASSET_DIR) / "sprites") {
        for (int s = 0; s < kShapes; ++s) {
            meshes[s] = Upload(BuildPrimitive(static_cast<PrimitiveShape>(s)));
        }
        materialTextures = UploadMaterialTextures();
        // Tabulated once, then handed whole to the mesh shader by DrawMeshes, indexed by the same
        // material number as the texture layers.
        for (int m = 0; m < kSurfaceMaterialCount; ++m) {
            materialTiles[m] = SurfaceTileMetres(static_cast<SurfaceMaterial>(m));
        }
        // The sky's three vertices carry no attributes, but a core profile refuses to draw without
        // some vertex array bound.
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &quadVao);
        glBindVertexArray(quadVao);
        glGenBuffers(1, &quadVertices);
        glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                              reinterpret_cast<void*>(offsetof(DrawVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                              reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                              reinterpret_cast<void*>(offsetof(DrawVertex, color)));
        glGenBuffers(1, &quadIndices);
        // Recorded in quadVao, which is still bound. DrawList relies on this: it binds the vertex
        // array and fills the index buffer without binding that buffer by name.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glBindVertexArray(0);
    }
    // Deletes just the raw GL names; shadowMap and the other members with destructors clean up
    // after this body has run.
    ~Impl() {
        for (GpuMesh& m : meshes) {
            Free(m);
        }
        glDeleteBuffers(1, &quadVertices);
        glDeleteBuffers(1, &quadIndices);
        glDeleteVertexArrays(1, &quadVao);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteTextures(1, &materialTextures);
    }

    void DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 size,
                    const QualityProfile& quality);
    void DrawSky(const glm::mat4& viewProjection, const RenderSettings& settings,
                 const glm::vec3& toSun);
    // The meshes whose overWorld flag is `overWorld`; false when there were none.
    bool DrawMeshes(Engine& engine, const Camera& camera, const glm::mat4& viewProjection,
                    const RenderSettings& settings, const QualityProfile& quality, bool overWorld);
    // The meshes `camera` draws, into the batches and their instance buffers; false when none.
    bool GatherBatches(Engine& engine, const Camera& camera, const RenderSettings& settings,
                       const QualityProfile& quality, bool overWorld);
    // The sun's shadow map for the player's view, drawn before anything else of the frame: on a
    // software renderer, leaving the screen's framebuffer mid-frame for another costs a wait
    // longer than the shadows themselves.
    void PrepareSunShadows(Engine& engine, const RenderSettings& settings,
                           const QualityProfile& quality);
    // The batches' depth from the sun into the shadow map, then the camera's framebuffer and
    // viewport back; false when there is no map to draw into.
    bool DrawSunShadows(const glm::mat4& lightMatrix, int texels);
    void DrawList(const engine::DrawList& list, const glm::mat4& transform, glm::ivec2 origin);

    // Must stay declared before `textures`, whose constructor takes a reference to the font.
    // Members are built in declaration order and destroyed in reverse, so the font also outlives
    // the cache.
    std::unique_ptr<FontAtlas> font;
    GlProgram mesh, sky, quad, shadow;
    TextureCache textures;
    ShadowMap shadowMap;
    const Camera* shadowCamera = nullptr;  // this frame's shadowed view, when there is one
    // Meaningful only while shadowCamera is set: the matrix the map was drawn with, reused for
    // looking it up.
    glm::mat4 sunMatrix{1.0f};
    std::array<GpuMesh, kShapes> meshes;
    // Filled by GatherBatches for both the shadow pass and DrawMeshes, and valid until the next
    // gathering.
    std::array<std::vector<Instance>, kShapes> batches;
    GLuint emptyVao = 0, quadVao = 0, quadVertices = 0, quadIndices = 0;
    GLuint materialTextures = 0;
    std::array<float, kSurfaceMaterialCount> materialTiles{};
    engine::DrawList worldList, screenList;
    RenderStats stats;
};

void Renderer::Impl::DrawSky(const glm::mat4& viewProjection, const RenderSettings& settings,
                             const glm::vec3& toSun) {
    // The sky lies on the far plane: drawn last, it shades only the pixels no mesh covered.
    glEnable(GL_DEPTH_TEST);
    // The depth buffer is cleared to 1, which is also the far plane's depth, so the usual GL_LESS
    // would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky.Use();
    glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3fv(sky.Uniform("uZenith"), 1, glm::value_ptr(glm::vec3(settings.skyZenith)));
    glUniform3fv(sky.Uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(settings.skyHorizon)));
    glUniform3fv(sky.Uniform("uToSun"), 1, glm::value_ptr(toSun));
    glBindVertexArray(emptyVao);
    // Three vertices without buffers: the shader has to place them from the vertex number alone.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    // Both settings have to go back. glClear obeys the depth mask, and DrawMeshes sets no depth
    // function of its own.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Takes the enabled meshes on the camera's layers that the fog has not hidden. There is no test
// against the camera's field of view, so the shadow pass also gets casters standing behind the
// player or off to the side.
bool Renderer::Impl::GatherBatches(Engine& engine, const Camera& camera,
                                   const RenderSettings& settings, const QualityProfile& quality,
                                   bool overWorld) {
    // Clearing keeps each vector's capacity, so a steady scene stops allocating after its first
    // frames.
    for (auto& batch : batches) {
        batch.clear();
    }
    const glm::vec3 eye = camera.transform().position();
    const bool fogged = settings.fog && camera.fog;
    const float fogEnd = settings.fogEnd * quality.fogScale;
    bool any = false;
    for (const MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
        if (r->enabled() && r->overWorld == overWorld &&
            camera.DrawsLayer(r->gameObject().layer())) {
            const glm::mat4 model = r->ModelMatrix();
            if (fogged && PastTheFog(model, eye, fogEnd)) {
                continue;
            }
            batches[static_cast<int>(r->shape)].push_back(
                {model, r->color, r->unlit ? 1.0f : 0.0f, static_cast<float>(r->material)});
            any = true;
        }
    }
    // A shape without meshes keeps its old instances on the GPU; they are not drawn because both
    // passes skip empty batches. Replacing the whole buffer leaves draws already issued, such as
    // the shadow pass, with the data they were given.
    for (int s = 0; s < kShapes; ++s) {
        if (!batches[s].empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, meshes[s].instances);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(batches[s].size() * sizeof(Instance)),
                         batches[s].data(), GL_STREAM_DRAW);
        }
    }
    return any;
}

// Picks a sun and a view, gathers that view's meshes and draws their depth. DrawMeshes later
// compares its camera with shadowCamera to decide whether to use the map.
void Renderer::Impl::PrepareSunShadows(Engine& engine, const RenderSettings& settings,
                                       const QualityProfile& quality) {
    // Cleared first, so that each early return below leaves the frame unshadowed instead of using
    // the last frame's camera and matrix.
    shadowCamera = nullptr;
    if (quality.shadowMapSize <= 0) {
        return;
    }
    const Light* sun = nullptr;
    // The first enabled directional light, the same choice DrawMeshes and DrawCamera make. If one
    // of them chose differently, shadows, shading and the sky's glow would disagree.
    for (const Light* light : engine.FindObjectsOfType<Light>()) {
        if (light->enabled() && light->type == Light::Type::Directional) {
            sun = light;
            break;
        }
    }
    // The view the player sees through: the last camera in perspective over the whole screen.
    const Camera* view = nullptr;
    for (const Camera* camera : Camera::allCameras()) {
        if (!camera->orthographic && camera->rect.x <= 0.0f && camera->rect.y <= 0.0f &&
            camera->rect.z >= 1.0f && camera->rect.w >= 1.0f) {
            view = camera;
        }
    }
    // The order matters: the view is checked before it is dereferenced, and gathering comes last
    // because DrawSunShadows draws the batches it leaves. Over-world meshes are left out, so they
    // cast no shadow.
    if (!sun || !view || !GatherBatches(engine, *view, settings, quality, false)) {
        return;
    }
    // A light shines along its forward axis, so the way to the sun is the opposite: forward (0,
    // -1, 0) gives (0, 1, 0).
    const glm::vec3 toSun = -glm::normalize(sun->transform().forward());
    sunMatrix = SunShadowMatrix(*view, toSun, quality.shadowRange, quality.shadowMapSize);
    if (DrawSunShadows(sunMatrix, quality.shadowMapSize)) {
        shadowCamera = view;
    }
}

bool Renderer::Impl::DrawSunShadows(const glm::mat4& lightMatrix, int texels) {
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    // Bind changes both the framebuffer and the viewport, even replacing the framebuffer when it
    // fails to make the map. Both are therefore saved before it and restored on either outcome.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool drawn = shadowMap.Bind(texels);
    if (drawn) {
        glEnable(GL_DEPTH_TEST);
        // glClear leaves depth untouched while the depth mask is off, so the mask is turned on
        // first.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Both faces cast (thin walls, open boxes); the slope offset keeps lit faces clean.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The first number grows with a face's slope as the sun sees it, the second is a constant
        // count of the smallest depth steps. Being positive, both push the stored depth away from
        // the sun, so a lit face does not shadow itself.
        glPolygonOffset(1.5f, 3.0f);
        shadow.Use();
        // The bias to texture coordinates is undone: the pass draws in clip space.
        const glm::mat4 toClip =
            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f)), glm::vec3(2.0f));
        // Doubles and then subtracts one, so 0, 0.25 and 1 become -1, -0.5 and 1.
        glUniformMatrix4fv(shadow.Uniform("uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(toClip * lightMatrix));
        for (int s = 0; s < kShapes; ++s) {
            if (batches[s].empty()) {
                continue;
            }
            glBindVertexArray(meshes[s].vao);
            glDrawElementsInstanced(GL_TRIANGLES, meshes[s].indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(batches[s].size()));
            // Shadow draws count as draw calls but not towards meshInstances, which DrawMeshes
            // alone adds to.
            ++stats.drawCalls;
        }
        // Left on, it would shift the depth of the camera's own meshes as well.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return drawn;
}

// Gathers the camera's meshes, picks its lights, sets the uniforms and issues one instanced draw
// per shape in use. It sets the depth test, blending and culling it needs but leaves the viewport
// to DrawCamera.
bool Renderer::Impl::DrawMeshes(Engine& engine, const Camera& camera,
                                const glm::mat4& viewProjection, const RenderSettings& settings,
                                const QualityProfile& quality, bool overWorld) {
    const glm::vec3 eye = camera.transform().position();
    const bool fogged = settings.fog && camera.fog;
    const float fogStart = settings.fogStart * quality.fogScale;
    const float fogEnd = settings.fogEnd * quality.fogScale;
    if (!GatherBatches(engine, camera, settings, quality, overWorld)) {
        return false;
    }
    // The sun and the point lights nearest the camera.
    glm::vec3 toSun(0.0f, 1.0f, 0.0f), sunColor(0.0f);
    // Without a directional light the sun's colour stays black and its direction straight up, so
    // the shader still gets a valid unit vector.
    std::vector<const Light*> points;
    bool haveSun = false;
    for (const Light* light : engine.FindObjectsOfType<Light>()) {
        if (!light->enabled()) {
            continue;
        }
        if (light->type == Light::Type::Directional) {
            // Further directional lights are ignored, and whatever is not directional counts as a
            // point light.
            if (!haveSun) {
                haveSun = true;
                toSun = -glm::normalize(light->transform().forward());
                sunColor = glm::vec3(light->color) * light->intensity;
            }
        } else {
            points.push_back(light);
        }
    }
    // Being stable, the sort keeps lights at equal distances in the order they were found, so a
    // tie for the last place does not depend on the sorting algorithm.
    std::stable_sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->transform().position(), eye) <
               glm::distance(b->transform().position(), eye);
    });
    // With six point lights the nearest four are used and the other two light nothing in this
    // view.
    const int pointCount = std::min<int>(kMaxPointLights, static_cast<int>(points.size()));
    std::array<glm::vec4, kMaxPointLights> pointPosition{};
    std::array<glm::vec3, kMaxPointLights> pointColor{};
    for (int i = 0; i < pointCount; ++i) {
        // The range travels in w and is held to at least 0.01, so the shader never receives a zero
        // or negative one.
        pointPosition[i] =
            glm::vec4(points[i]->transform().position(), std::max(points[i]->range, 0.01f));
        pointColor[i] = glm::vec3(points[i]->color) * points[i]->intensity;
    }

    // The sun's shadows fall on the world of the player's view; the weapon in hand, a map's
    // plan view and any other camera go without.
    const bool shadowed = !overWorld && &camera == shadowCamera;

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Meshes wind counter-clockwise around their outward normals; the view's flip from the
    // engine's left-handed axes mirrors that on screen.
    glFrontFace(GL_CW);
    // glUniform calls act on the program in use, so this has to precede them.
    mesh.Use();
    glUniformMatrix4fv(mesh.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(mesh.Uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(mesh.Uniform("uToSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(mesh.Uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    glUniform3fv(mesh.Uniform("uAmbient"), 1, glm::value_ptr(glm::vec3(settings.ambient)));
    glUniform1i(mesh.Uniform("uPointCount"), pointCount);
    // The arrays go over at full length; slots past pointCount hold the zeros they were
    // initialised with.
    glUniform4fv(mesh.Uniform("uPointPosition"), kMaxPointLights, glm::value_ptr(pointPosition[0]));
    glUniform3fv(mesh.Uniform("uPointColor"), kMaxPointLights, glm::value_ptr(pointColor[0]));
    glUniform3fv(mesh.Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(settings.fogColor)));
    glUniform3f(mesh.Uniform("uFog"), fogStart, fogEnd, fogged ? 1.0f : 0.0f);
    glUniform1i(mesh.Uniform("uShadowOn"), shadowed ? 1 : 0);
    // Set even without shadows. Samplers start at unit 0, and GL does not allow two sampler types
    // on one unit, so a plain depth map and the material array must be kept apart.
    glUniform1i(mesh.Uniform("uShadowMap"), 1);
    if (shadowed) {
        // One texel in texture coordinates, where the map is 1 wide. The offset below is in
        // metres: with a range of 64 and 1024 texels it is 3 * 64 / 1024 = 0.1875, one and a half
        // texels of 0.125.
        const float texel = 1.0f / static_cast<float>(quality.shadowMapSize);
        glUniformMatrix4fv(mesh.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(sunMatrix));
        glUniform1f(mesh.Uniform("uShadowTexel"), 0.75f * texel);
        glUniform1f(mesh.Uniform("uShadowOffset"), 3.0f * quality.shadowRange * texel);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap.texture());
        // Back to unit 0, which the rest of the renderer binds its textures to.
        glActiveTexture(GL_TEXTURE0);
    }
    glUniform1fv(mesh.Uniform("uTileMetres"), kSurfaceMaterialCount, materialTiles.data());
    glUniform1i(mesh.Uniform("uMaterials"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, materialTextures);
    for (int s = 0; s < kShapes; ++s) {
        const std::vector<Instance>& batch = batches[s];
        if (batch.empty()) {
            continue;
        }
        // Only boxes have the straight edges the shader darkens to show where faces meet.
        glUniform1f(mesh.Uniform("uEdges"),
                    s == static_cast<int>(PrimitiveShape::Box) ? 1.0f : 0.0f);
        glBindVertexArray(meshes[s].vao);
        glDrawElementsInstanced(GL_TRIANGLES, meshes[s].indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.size()));
        ++stats.drawCalls;
        stats.meshInstances += static_cast<int>(batch.size());
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    // DrawSky and DrawList do not set culling themselves, so leaving it on could drop their
    // triangles by winding.
    glDisable(GL_CULL_FACE);
    return true;
}

// Uploads the list once and draws its commands in order, which blending depends on. Whether depth
// is tested or written is the caller's choice: DrawCamera tests without writing, Render turns the
// test off.
void Renderer::Impl::DrawList(const engine::DrawList& list, const glm::mat4& transform,
                              glm::ivec2 origin) {
    if (list.empty()) {
        return;
    }
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that blending onto an opaque picture keeps it opaque:
    // half-transparent over 1 gives 0.5 + 1 * 0.5 = 1. With the colour's factors it would be 0.25
    // + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    quad.Use();
    glUniformMatrix4fv(quad.Uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(transform));
    glUniform1i(quad.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Bound before the uploads because the index data goes into whichever index buffer the current
    // vertex array holds.
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    for (const DrawCommand& command : list.commands()) {
        if (command.indexCount == 0) {
            continue;
        }
        // A negative width means no clipping, while a width of 0 clips everything away. Clips are
        // relative to the list's origin but glScissor wants window pixels: a clip at (10, 20) in a
        // viewport at (600, 400) starts at (610, 420).
        if (command.clip.width >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(origin.x + command.clip.x, origin.y + command.clip.y, command.clip.width,
                      command.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textures.Get(command.texture));
        // With an index buffer bound, the pointer is a byte offset: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.firstIndex) *
                                               sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Draws one camera into its part of the screen, back to front in effect: world, sky, blended
// quads, then the over-world meshes. Camera::rect is in fractions of the screen, as x, y, width
// and height.
void Renderer::Impl::DrawCamera(Engine& engine, const Camera& camera, glm::ivec2 size,
                                const QualityProfile& quality) {
    // A viewport reaching past the screen's edge (a map widget partly off the screen) keeps its
    // place and scale: only its part on the screen is drawn, as the widget over it is.
    const glm::vec4 r = camera.rect;
    const glm::vec2 screen(size);
    // Adding a half and flooring rounds to the nearest pixel, for negative positions too. On a
    // screen 1280 wide, an x of 0.75 and a width of 0.5 give x = 960 and w = 640.
    const int x = static_cast<int>(std::floor(r.x * screen.x + 0.5f));
    const int y = static_cast<int>(std::floor(r.y * screen.y + 0.5f));
    const int w = static_cast<int>(std::floor(r.z * screen.x + 0.5f));
    const int h = static_cast<int>(std::floor(r.w * screen.y + 0.5f));
    // The visible part alone, for the clear: in that example x1 is 1280, so 320 pixels are cleared
    // while the viewport remains 640 wide.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, size.x), y1 = std::min(y + h, size.y);
    // Skips views wholly off the screen or rounded down to nothing, which also keeps h from being
    // zero in the aspect ratio below.
    if (w <= 0 || h <= 0 || x1 <= x0 || y1 <= y0) {
        return;
    }
    ++stats.cameras;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; only the scissor does. Without it, a small map view
    // would wipe the whole screen.
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    const RenderSettings& settings = engine.Facility<RenderSettings>();
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        const Color c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Colour is kept: a skybox is painted over it later, and another mode shows what earlier
        // cameras drew.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    // The aspect comes from the full width and height, not the clamped ones, so a view partly off
    // the screen is not stretched.
    const glm::mat4 viewProjection =
        camera.ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h)) *
        camera.ViewMatrix();
    DrawMeshes(engine, camera, viewProjection, settings, quality, false);
    if (camera.clearFlags == Camera::ClearFlags::Skybox) {
        // After the meshes: only where nothing stands. The sun's glow sits where its light
        // comes from.
        glm::vec3 toSun(0.3f, 0.6f, 0.2f);
        for (const Light* light : engine.FindObjectsOfType<Light>()) {
            if (light->enabled() && light->type == Light::Type::Directional) {
                toSun = -glm::normalize(light->transform().forward());
                break;
            }
        }
        DrawSky(viewProjection, settings, toSun);
    }

    // Labels and effects: depth-tested against the world, but not hiding each other.
    worldList.Clear();
    BuildWorldEffects(engine, *font, camera, worldList);
    BuildWorldUi(engine, *font, camera, worldList);
    // A quad is two triangles, six indices, so 12 indices count as 2 quads.
    stats.worldQuads += static_cast<int>(worldList.indices().size() / 6);
    // Set here because DrawMeshes returns before touching it when the camera has no meshes to
    // draw.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    DrawList(worldList, viewProjection, {x, y});
    // Needed before the depth clear below, which would otherwise do nothing.
    glDepthMask(GL_TRUE);

    // The first-person weapon last, over a fresh depth buffer: against a wall it stays in the
    // hands instead of sinking into the wall.
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    DrawMeshes(engine, camera, viewProjection, settings, quality, true);
}

Renderer::Renderer(const Window& window) : impl_(std::make_unique<Impl>(window)) {}

// Defined here, where Impl is complete, because the unique_ptr has to know the full type to delete
// it.
Renderer::~Renderer() = default;

// Shadows come before the first clear, and the UI after the last camera. Cameras are drawn in the
// order of allCameras, so where two overlap the later one covers the earlier.
void Renderer::Render(Engine& engine, glm::ivec2 size) {
    Impl& m = *impl_;
    // Reset before the size check, so a frame with nothing to draw on reports zeros instead of the
    // previous counts.
    m.stats = {};
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const QualityProfile& quality = engine.Facility<GraphicsQuality>().profile();
    m.PrepareSunShadows(engine, engine.Facility<RenderSettings>(), quality);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // What no camera covers stays black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // A clear obeys the scissor and the depth mask, which is why both are set just above.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Camera* camera : Camera::allCameras()) {
        m.DrawCamera(engine, *camera, size, quality);
    }
    // Each camera left its own viewport behind, and the UI needs the whole screen.
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    m.screenList.Clear();
    BuildScreenUi(engine, *m.font, size, m.screenList);
    m.stats.screenQuads = static_cast<int>(m.screenList.indices().size() / 6);
    // Maps pixels to clip space with (0, 0) at the bottom left: on a screen 1280 wide, x = 640
    // lands at 0. The zero origin makes the clips plain screen pixels.
    m.DrawList(m.screenList,
               glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y)),
               {0, 0});
}

// Counts from the latest Render call, overwritten by the next one.
const RenderStats& Renderer::stats() const {
    return impl_->stats;
}

const FontAtlas& Renderer::font() const {
    return *impl_->font;
}

// Reads whatever framebuffer is bound for reading, so it belongs after Render and before the
// window swaps, when the back buffer's contents become undefined. It returns four bytes a pixel,
// and the size must not be negative.
std::vector<std::uint8_t> ReadPixels(glm::ivec2 size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; pictures are stored top row first.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    // Swaps rows in pairs from the outside in, stopping halfway, since going on would swap them
    // back. With 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
    }
    return pixels;
}

// Reads the picture, makes it opaque, encodes it in memory and replaces the file. False comes with
// a reason in `error`, which is left untouched on success.
bool SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
    std::vector<std::uint8_t> pixels = ReadPixels(size);
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;  // the picture, not what the blending left in the alpha channel
    }
    // Encoded in memory and put in place whole: the encoder's own file writing neither reports a
    // full disk nor keeps a half-written picture from standing where the whole one should.
    std::string png;
    // Appends each piece it is handed, so the result does not depend on how many calls the encoder
    // makes. The `size` here is the piece's byte count and hides the picture's size.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    // The last argument is the distance between rows in bytes, matching ReadPixels' rows without
    // padding.
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, pixels.data(), size.x * 4)) {
        error = "cannot encode the screenshot " + file.string() + " (" + std::to_string(size.x) +
                "x" + std::to_string(size.y) + ")";
        return false;
    }
    // ReplaceFile reports failure by its message, so an empty string means the file is in place.
    if (std::string failure = ReplaceFile(file, png); !failure.empty()) {
        error = "cannot save the screenshot: " + failure;
        return false;
    }
    return true;
}

}  // namespace skirmish::engine
