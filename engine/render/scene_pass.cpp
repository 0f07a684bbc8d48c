/*
 * Holds the shader sources for meshes, lines and sprites and draws one camera's view with them.
 * For each camera, culling sorts the visible meshes into opaque and transparent items, groups
 * these into runs and copies their matrices into one instance array in the same order, so a run's
 * index serves both. The opaque runs are drawn first, then the sky, then the transparent runs, and
 * last the lines and sprites, which share one vertex array split into batches by texture. Mesh
 * programs come in three shadow variants and are prepared once per camera, through state the draw
 * call resets before the first mesh. Initialisation has to succeed before anything is drawn, and
 * all of it needs the GL context current.
 */
#include "engine/render/scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/draw_list.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/shadow_pass.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"

namespace engine::render {
namespace {

// Meshes are lit and fogged per pixel (exact on large triangles such as the ground);
// measured against per-vertex lighting this was faster under llvmpipe, whose vertex stage
// runs on the calling thread while fragments spread over every core. Sprites and lines
// are small and unlit, so they fog per vertex.
constexpr const char* kFog = R"(
uniform vec3 u_camera_position;
uniform vec4 u_fog;  // mode, start, end, density
float fog_factor(vec3 world) {
  if (u_fog.x < 0.5) return 1.0;
  float d = distance(world, u_camera_position);
  float f;
  if (u_fog.x < 1.5) {
    f = u_fog.z > u_fog.y ? (u_fog.z - d) / (u_fog.z - u_fog.y) : (d < u_fog.y ? 1.0 : 0.0);
  } else if (u_fog.x < 2.5) {
    f = exp(-u_fog.w * d);
  } else {
    float x = u_fog.w * d;
    f = exp(-x * x);
  }
  return clamp(f, 0.0, 1.0);
}
)";

// The normal is divided by each column's squared length before the model matrix is applied, which
// gives the inverse transpose when the columns are perpendicular. With a scale of (2, 1, 1),
// normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1, 0), still perpendicular to the stretched
// surface. The 1e-20 floor avoids dividing by zero on a flattened axis. The source needs
// SHADOW_TAPS defined in front of it.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_view_proj;
uniform mat4 u_shadow_matrix;
uniform float u_shadow_offset;  // metres along the normal: a texel and a half of the map
uniform vec4 u_uv_transform;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_world;
out vec3 v_shadow;
void main() {
  vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
  mat3 m = mat3(a_model0.xyz, a_model1.xyz, a_model2.xyz);
  vec3 inv_sq = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-20));
  v_normal = m * (a_normal * inv_sq);
  v_world = world.xyz;
  v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
#if SHADOW_TAPS > 0
  // The map's projection is orthographic, so its coordinates interpolate exactly.
  v_shadow = (u_shadow_matrix * vec4(world.xyz + normalize(v_normal) * u_shadow_offset, 1.0)).xyz;
#else
  v_shadow = vec3(0.0);
#endif
  gl_Position = u_view_proj * world;
}
)";

// Incomplete by itself: SHADOW_TAPS, the o_color output and kFog, which declares
// u_camera_position, must come first. Shadows dim only the sun's share, never the ambient or point
// lights. Contact shading darkens the ambient near world height 0, mostly on upright faces: a
// vertical wall keeps 55% of it at the foot and all of it from u_surface.y upwards. Point lights
// fall off with the square of the remaining range, so 25% is left at half range, and a surface
// turned away still gets 35% of that.
constexpr const char* kMeshFragment = R"(
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_world;
in vec3 v_shadow;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_fog_color;
uniform float u_lit;
uniform vec3 u_light_direction;  // towards the light
uniform vec3 u_light_color;
uniform vec3 u_ambient;          // on surfaces facing up
uniform vec3 u_ambient_ground;   // on surfaces facing down
uniform vec3 u_surface;          // world tiling (m a repeat, 0: mesh uvs), contact shade height, receives shadows
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_shadow;           // on, texel, taps, strength (the taps are the program's)
uniform vec2 u_shadow_fade;      // distances from the camera where shadows start and end fading out
uniform vec4 u_point_position[4];  // xyz, range
uniform vec4 u_point_color[4];
uniform int u_point_count;

// The filter is chosen when the program is built: a software rasteriser runs the code
// of a branch not taken on its pixels too, so the variant without shadows has none.
float sun_visibility() {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  if (u_surface.z < 0.5) return 1.0;
  vec3 c = v_shadow;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
  float s = texture(u_shadow_map, c);
#else
  float o = u_shadow.y;
  float s = 0.25 * (texture(u_shadow_map, c + vec3(-o, -0.4 * o, 0.0)) + texture(u_shadow_map, c + vec3(o, 0.4 * o, 0.0)) +
                    texture(u_shadow_map, c + vec3(-0.4 * o, o, 0.0)) + texture(u_shadow_map, c + vec3(0.4 * o, -o, 0.0)));
#endif
  float fade = clamp((distance(v_world, u_camera_position) - u_shadow_fade.x) /
                     max(u_shadow_fade.y - u_shadow_fade.x, 0.001), 0.0, 1.0);
  return mix(1.0 - u_shadow.w * (1.0 - s), 1.0, fade);
#endif
}

void main() {
  vec3 n = normalize(v_normal);
#ifdef TEXTURED
  vec2 uv = v_uv;
  if (u_surface.x > 0.0) {
    // Laid by world position along the face's main axis: big surfaces keep their grain.
    vec3 a = abs(n);
    vec2 p = (a.y > a.x && a.y > a.z) ? v_world.xz : (a.x > a.z ? v_world.zy : v_world.xy);
    uv = p / u_surface.x;
  }
  vec4 base = texture(u_texture, vec2(uv.x, 1.0 - uv.y)) * u_color;
#else
  vec4 base = u_color;
#endif
  vec3 light = vec3(1.0);
  if (u_lit > 0.5) {
    vec3 ambient = mix(u_ambient_ground, u_ambient, n.y * 0.5 + 0.5);
    if (u_surface.y > 0.0) {
      float foot = 1.0 - clamp(v_world.y / u_surface.y, 0.0, 1.0);
      ambient *= 1.0 - 0.45 * foot * foot * (1.0 - abs(n.y));
    }
    float ndl = max(dot(n, u_light_direction), 0.0);
#if SHADOW_TAPS > 0
    light = ambient + u_light_color * ndl * (ndl > 0.0 ? sun_visibility() : 1.0);
#else
    light = ambient + u_light_color * ndl;
#endif
    for (int i = 0; i < 4; ++i) {
      if (i >= u_point_count) break;
      vec3 d = u_point_position[i].xyz - v_world;
      float dist = length(d);
      float att = clamp(1.0 - dist / u_point_position[i].w, 0.0, 1.0);
      light += u_point_color[i].rgb * (att * att) * (0.35 + 0.65 * max(dot(n, d / max(dist, 1e-4)), 0.0));
    }
  }
  o_color = vec4(mix(u_fog_color.rgb, base.rgb * light, fog_factor(v_world)), base.a);
}
)";

// Positions arrive in world space, so there is no model matrix. fog_factor comes from kFog, which
// must be put in front.
constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_fog = fog_factor(a_position);
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Fog mixes only the colour and leaves alpha alone, so a distant sprite takes the fog colour but
// keeps its transparency. The v coordinate is flipped here, as in the mesh shader, so both kinds
// of geometry address textures alike.
constexpr const char* kWorldFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
uniform sampler2D u_texture;
uniform vec4 u_fog_color;
out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y)) * v_color;
  o_color = vec4(mix(u_fog_color.rgb, c.rgb, v_fog), c.a);
}
)";

// Leaves the buffer bound with fresh, undefined storage, so the caller must upload its data right
// after. The storage is replaced on every call, even when the size stays the same. Capacity never
// shrinks and at least doubles when it grows: from 1000 bytes, a request for 1200 gives 2000 and
// one for 5000 gives 5000.
void grow_buffer(GLenum target, uint32_t buffer, size_t& capacity, size_t bytes) {
  glBindBuffer(target, buffer);
  // Orphaning keeps the driver from waiting on last frame's draws.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

// Works for every program, mesh or world: a uniform the program lacks gets location -1, and
// glUniform calls ignore that. This lets callers set uniforms without asking which variant is
// bound. The parameter is auto because Uniforms is a private nested type that a free function
// cannot name.
void locate(uint32_t program, auto& u) {
  u.view_proj = glGetUniformLocation(program, "u_view_proj");
  u.uv_transform = glGetUniformLocation(program, "u_uv_transform");
  u.color = glGetUniformLocation(program, "u_color");
  u.lit = glGetUniformLocation(program, "u_lit");
  u.light_direction = glGetUniformLocation(program, "u_light_direction");
  u.light_color = glGetUniformLocation(program, "u_light_color");
  u.ambient = glGetUniformLocation(program, "u_ambient");
  u.camera_position = glGetUniformLocation(program, "u_camera_position");
  u.fog_color = glGetUniformLocation(program, "u_fog_color");
  u.fog = glGetUniformLocation(program, "u_fog");
  u.texture = glGetUniformLocation(program, "u_texture");
  u.ambient_ground = glGetUniformLocation(program, "u_ambient_ground");
  u.surface = glGetUniformLocation(program, "u_surface");
  u.shadow_matrix = glGetUniformLocation(program, "u_shadow_matrix");
  u.shadow_map = glGetUniformLocation(program, "u_shadow_map");
  u.shadow = glGetUniformLocation(program, "u_shadow");
  u.shadow_fade = glGetUniformLocation(program, "u_shadow_fade");
  u.shadow_offset = glGetUniformLocation(program, "u_shadow_offset");
  u.point_position = glGetUniformLocation(program, "u_point_position");
  u.point_color = glGetUniformLocation(program, "u_point_color");
  u.point_count = glGetUniformLocation(program, "u_point_count");
}

// Layers wrap at 32 so the shift stays in range: layer 33 tests bit 1.
bool layer_visible(const Camera& camera, const GameObject& o) {
  return (camera.culling_mask >> static_cast<uint32_t>(o.layer() & 31)) & 1u;
}

}  // namespace

// Needs the GL context still current. Buffers and the vertex array stay 0 when init stopped early,
// hence the checks.
ScenePass::~ScenePass() {
  for (auto& filter : mesh_)
    for (Program& p : filter) gl::delete_program(p.id);
  gl::delete_program(world_.id);
  if (instance_buffer_) glDeleteBuffers(1, &instance_buffer_);
  if (world_buffer_) glDeleteBuffers(1, &world_buffer_);
  if (world_vao_) glDeleteVertexArrays(1, &world_vao_);
}

bool ScenePass::init(bool gles, const RenderSettings& settings, std::string& error) {
  // Must be stored first, because build_mesh_programs reads it, both here and on later calls from
  // have_mesh_programs.
  gles_ = gles;
  // Only the surfaces' programs for the shadows the settings ask for: a tier without
  // shadows never compiles the shadowed ones, and one with them holds no unshadowed ones
  // unless a camera draws without the sun.
  const int filter = filter_for(settings, settings.shadows.enabled);
  if (!build_mesh_programs(filter, error)) return false;
  // Unlike the meshes, the fog function goes into the vertex stage here; the fragment stage only
  // receives the interpolated factor.
  std::string vs;
  vs = std::string(kFog) + kWorldVertex;
  world_.id = gl::build_program("world sprites and lines", vs.c_str(), kWorldFragment, gles, error);
  if (!world_.id) return false;
  locate(world_.id, world_.u);
  if (!sky_.init(gles, settings.sky.cloud_cover > 0.0f, error)) return false;
  glGenBuffers(1, &instance_buffer_);
  glGenBuffers(1, &world_buffer_);
  // The vertex array remembers the buffer and layout, so draw only has to bind it. Attribute
  // indices 0 to 2 match the locations in kWorldVertex. Later glBufferData calls on the same
  // buffer name keep this setup valid.
  glGenVertexArrays(1, &world_vao_);
  glBindVertexArray(world_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, world_buffer_);
  const GLsizei stride = sizeof(WorldVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, uv)));
  glEnableVertexAttribArray(2);
  // The packed colour is read as four normalised bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(WorldVertex, rgba)));
  glBindVertexArray(0);
  opaque_.reserve(1024);
  instances_.reserve(1024);
  return true;
}

bool ScenePass::build_mesh_programs(int filter, std::string& error) {
  static constexpr const char* kFilters[kShadowFilters] = {"#define SHADOW_TAPS 0\n", "#define SHADOW_TAPS 1\n",
                                                           "#define SHADOW_TAPS 4\n"};
  static constexpr const char* kNames[kShadowFilters][2] = {{"mesh", "textured mesh"},
                                                            {"shadowed mesh", "shadowed textured mesh"},
                                                            {"soft-shadowed mesh", "soft-shadowed textured mesh"}};
  // The define goes in front of both stages, since the vertex shader also leaves out its shadow
  // coordinates when there are no taps. The textured variant is the plain source with one more
  // define ahead of it, so the two differ only in the TEXTURED blocks.
  const std::string vs = std::string(kFilters[filter]) + kMeshVertex;
  const std::string plain_fs = std::string(kFilters[filter]) + "out vec4 o_color;\n" + kFog + kMeshFragment;
  const std::string textured_fs = "#define TEXTURED 1\n" + plain_fs;
  for (int t = 0; t < 2; ++t) {
    Program& p = mesh_[filter][t];
    p.id = gl::build_program(kNames[filter][t], vs.c_str(), (t ? textured_fs : plain_fs).c_str(), gles_, error);
    if (!p.id) return false;
    locate(p.id, p.u);
  }
  return true;
}

// Maps settings to the first index of mesh_: 0 without shadows, 1 for fewer than four taps, 2 for
// four or more. A setting of 3 taps therefore draws with one.
int ScenePass::filter_for(const RenderSettings& settings, bool shadows_active) {
  if (!shadows_active) return 0;
  return settings.shadows.taps >= 4 ? 2 : 1;
}

bool ScenePass::have_mesh_programs(int filter) {
  if (mesh_[filter][0].id) return true;
  if (failed_[filter]) return false;
  std::string error;
  if (build_mesh_programs(filter, error)) return true;
  failed_[filter] = true;
  // The wording follows the fallback in shadow_filter: a shadowed filter that fails gives way to
  // filter 0, while filter 0 has nothing behind it.
  log_error("render: ", error, filter ? "; surfaces are drawn without sun shadows" : "; meshes are not drawn");
  return false;
}

// Called at most once per camera draw, and only when there are meshes, so cameras that see none do
// not advance the count.
int ScenePass::shadow_filter(World& world) {
  const RenderSettings& settings = world.service<RenderSettings>();
  const bool active = shadow_ && shadow_->active();
  shadows_drawn_ = active;
  draws_without_shadows_ = active ? 0 : draws_without_shadows_ + 1;
  int filter = filter_for(settings, active);
  // With shadows enabled but no active map, the first 120 draws in a row use the shadowed programs
  // if those exist, and the 121st lets filter 0 through to be built. Once the unshadowed programs
  // exist, the wait is skipped. A single draw with an active map sets the count back to 0.
  if (filter == 0 && !mesh_[0][0].id && settings.shadows.enabled && draws_without_shadows_ <= kDrawsBeforeUnshadowed) {
    const int asked = filter_for(settings, true);
    if (mesh_[asked][0].id) filter = asked;
  }
  if (have_mesh_programs(filter)) return filter;
  // Cleared before falling back so that use_mesh_program does not bind the shadow map for this
  // camera.
  shadows_drawn_ = false;
  return filter != 0 && have_mesh_programs(0) ? 0 : -1;
}

void ScenePass::set_common(const Program& p, World& world, const Camera& camera, const Mat4& view_proj) {
  const Uniforms& u = p.u;
  // The program has to be bound first, because glUniform calls write to the bound program.
  // current_ must follow every bind, or use_mesh_program would skip a bind it needs.
  glUseProgram(p.id);
  current_ = &p;
  const RenderSettings& rs = world.service<RenderSettings>();
  glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, glm::value_ptr(view_proj));
  Vec3 cam = camera.transform().position();
  glUniform3f(u.camera_position, cam.x, cam.y, cam.z);
  glUniform4f(u.fog_color, rs.fog_color.r, rs.fog_color.g, rs.fog_color.b, rs.fog_color.a);
  // The fog mode travels as a float and the shader compares it against 0.5, 1.5 and 2.5, so the
  // enum's numeric values must stay in step with the branches in kFog.
  glUniform4f(u.fog, static_cast<float>(rs.fog), rs.fog_start, rs.fog_end, rs.fog_density);
  glUniform1i(u.texture, 0);
}

void ScenePass::draw(World& world, const Camera& camera, GpuCache& cache, PassStats& stats) {
  Rect r = camera.pixel_rect();
  GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
  GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor box, which keeps one camera from wiping
  // another's part of the target. It also obeys the depth mask, so depth writes must be on. Colour
  // is cleared only for SolidColor; another clearing mode keeps the picture below and resets just
  // the depth.
  if (camera.clear_flags != CameraClear::Nothing) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clear_flags == CameraClear::SolidColor) {
      glClearColor(camera.clear_color.r, camera.clear_color.g, camera.clear_color.b, 1.0f);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
  }

  const Mat4 view_proj = camera.projection_matrix(r.width / r.height) * camera.view_matrix();
  collect(world, camera, view_proj, stats);

  glEnable(GL_DEPTH_TEST);
  // LEQUAL lets a fragment lying exactly on the far plane pass against a cleared depth of 1.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // left-handed meshes wind clockwise on screen
  glActiveTexture(GL_TEXTURE0);

  filter_ = instances_.empty() ? 0 : shadow_filter(world);
  const bool meshes = !instances_.empty() && filter_ >= 0;
  if (meshes) {
    // All matrices are uploaded once, opaque first and transparent after, and both mesh passes
    // read from this buffer.
    grow_buffer(GL_ARRAY_BUFFER, instance_buffer_, instance_capacity_, instances_.size() * sizeof(Instance));
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                    instances_.data());
    // use_mesh_program reads these when it first meets each program. Clearing prepared_ is what
    // makes it send this camera's matrices, lights and fog again; otherwise the programs would
    // keep the previous camera's values.
    frame_world_ = &world;
    frame_camera_ = &camera;
    view_proj_ = view_proj;
    prepared_[0] = prepared_[1] = false;
    current_ = nullptr;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    draw_meshes(opaque_, opaque_runs_, 0, cache, stats);
  }
  // After the opaque meshes, at the far plane: the depth test leaves the sky's pixels
  // behind buildings unshaded.
  if (camera.clear_flags == CameraClear::SolidColor) {
    sky_.draw(world, camera, view_proj);
    current_ = nullptr;  // the sky's program is bound now
  }
  // Drawn after the sky so that they blend over it. They are tested against depth but do not write
  // it, so one transparent surface never hides another by depth. The separate alpha factors keep
  // an opaque target opaque: source 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0.
  if (meshes && !transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The transparent matrices follow the opaque ones in the buffer, so their first instance is
    // the number of opaque items.
    draw_meshes(transparent_, transparent_runs_, opaque_.size(), cache, stats);
  }

  // Lines are added before sprites, and batches are drawn in the order they were added, so sprites
  // blend over lines whatever their depths.
  world_vertices_.clear();
  batches_.clear();
  build_lines(world, camera, cache);
  build_sprites(world, camera, cache);
  if (!world_vertices_.empty()) {
    glBindVertexArray(world_vao_);
    grow_buffer(GL_ARRAY_BUFFER, world_buffer_, world_capacity_, world_vertices_.size() * sizeof(WorldVertex));
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(world_vertices_.size() * sizeof(WorldVertex)),
                    world_vertices_.data());
    set_common(world_, world, camera, view_proj);
    // Quads must show from both sides: a sprite that is not a billboard can be seen from behind,
    // and a negative scale reverses its winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    uint32_t bound = 0;
    for (const Batch& b : batches_) {
      if (b.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = b.texture);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
      ++stats.draw_calls;
    }
  }
  // Depth writes and blending go back to opaque defaults, so that later clears and draws are not
  // caught by the masked state.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Fills the items, runs and instances for one camera. The order of the steps matters: items are
// sorted first, then cut into runs, then copied to instances, and the items must not be reordered
// after that.
void ScenePass::collect(World& world, const Camera& camera, const Mat4& vp, PassStats& stats) {
  opaque_.clear();
  transparent_.clear();
  instances_.clear();
  // Frustum planes from the rows of the view-projection matrix.
  const Vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]), r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]),
      r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]), r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z, so each sum or
  // difference of rows is a plane that is positive on the inside. Dividing by the normal's length
  // turns the later dot products into world distances that can be compared with a radius.
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  for (Vec4& p : planes_) p /= std::max(glm::length(Vec3(p)), 1e-12f);

  const Vec3 eye = camera.transform().position();
  for (const MeshRenderer* mr : world.service<RenderScene>().mesh_renderers()) {
    // Renderers with nothing to draw, and those on hidden layers below, are skipped without being
    // counted as culled.
    if (!mr->mesh || !mr->material || mr->mesh->indices().empty()) continue;
    const GameObject& o = mr->game_object();
    if (!layer_visible(camera, o)) continue;
    Bounds b = mr->world_bounds();
    // The bounds are tested as a sphere: extents of (1, 2, 2) give radius 3. The distance check
    // uses the sphere's nearest point, so with the centre 102 away and a cull distance of 100 the
    // mesh still passes, as 102 - 3 = 99. The plane tests reject it only when the whole sphere
    // lies outside one plane.
    float radius = glm::length(b.extents);
    float dist = glm::distance(eye, b.center);
    bool visible = dist - radius <= camera.cull_distance(o.layer());
    for (int p = 0; visible && p < 6; ++p)
      if (glm::dot(Vec3(planes_[p]), b.center) + planes_[p].w < -radius) visible = false;
    if (!visible) {
      ++stats.culled;
      continue;
    }
    // Transparent items need no key because they are ordered by distance alone. The opaque key
    // holds the textured flag in bit 63, the material id from bit 32 and the mesh id in the low
    // bits, so equal keys mean the items can share one instanced draw.
    if (mr->material->blend == BlendMode::Transparent)
      transparent_.push_back({0, dist, mr});
    else
      opaque_.push_back({(uint64_t(mr->material->texture != nullptr) << 63) | (uint64_t(mr->material->id()) << 32) |
                             mr->mesh->id(),
                         dist, mr});
  }
  // Grouped by material and mesh; near to far within a group so depth testing rejects
  // hidden fragments early.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.key != b.key ? a.key < b.key : a.distance < b.distance;
  });
  std::sort(transparent_.begin(), transparent_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  // One instanced draw per material and mesh, the groups ordered by their nearest member:
  // large far surfaces (the ground) come after what stands in front of them.
  opaque_runs_.clear();
  // Equal keys are adjacent after the sort, so each run is a slice of opaque_: keys A A A B give
  // {0, 3} and {3, 1}. The first item of a slice is also its nearest. Only the runs are sorted
  // afterwards; the items stay put, so the indices remain valid.
  for (uint32_t i = 0; i < opaque_.size();) {
    uint32_t n = 1;
    while (i + n < opaque_.size() && opaque_[i + n].key == opaque_[i].key) ++n;
    opaque_runs_.push_back({i, n, opaque_[i].distance});
    i += n;
  }
  std::sort(opaque_runs_.begin(), opaque_runs_.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
  transparent_runs_.clear();
  // Each transparent item is a run of its own, because merging equal meshes could break the
  // back-to-front order.
  for (uint32_t i = 0; i < transparent_.size(); ++i) transparent_runs_.push_back({i, 1, transparent_[i].distance});

  auto add_instance = [&](const DrawItem& item) {
    const Mat4& m = item.renderer->transform().local_to_world();
    Instance& inst = instances_.emplace_back();
    std::copy_n(glm::value_ptr(m), 16, inst.model);
  };
  // Must append in the same order as the items, opaque first, since draw_meshes finds a matrix
  // from the item's index.
  for (const DrawItem& item : opaque_) add_instance(item);
  for (const DrawItem& item : transparent_) add_instance(item);
}

void ScenePass::use_mesh_program(bool textured) {
  const Program& p = mesh_[filter_][textured ? 1 : 0];
  if (current_ == &p) return;
  // Uniform values belong to the program object and survive switching away, so a program already
  // prepared for this camera only needs binding again, for instance after the sky.
  if (prepared_[textured ? 1 : 0]) {
    glUseProgram(p.id);
    current_ = &p;
    return;
  }
  prepared_[textured ? 1 : 0] = true;
  World& world = *frame_world_;
  set_common(p, world, *frame_camera_, view_proj_);
  const RenderSettings& rs = world.service<RenderSettings>();
  const Color sky = rs.ambient_for(Vec3(0, 1, 0)), ground = rs.ambient_for(Vec3(0, -1, 0));
  glUniform3f(p.u.ambient, sky.r, sky.g, sky.b);
  glUniform3f(p.u.ambient_ground, ground.r, ground.g, ground.b);
  // Without a directional light these defaults stay: the direction is still valid, but a black
  // colour leaves only ambient and point lights.
  Vec3 to_light(0, 1, 0), light_color(0.0f);
  const Vec3 eye = frame_camera_->transform().position();
  int points = 0;
  float point_distance[kMaxPointLights];
  const Light* nearest[kMaxPointLights];
  const Light* sun = nullptr;
  for (const Light* l : world.service<RenderScene>().lights()) {
    if (l->type == LightType::Directional) {
      // The first directional light in the scene's list acts as the sun, and further ones add
      // nothing. Every other type is handled as a point light.
      if (!sun) sun = l;
      continue;
    }
    // Lights are ranked by the distance to the edge of their range, negative when the camera is
    // inside. One 30 away with range 25 ranks 5 and beats one 10 away with range 2, which ranks 8.
    if (l->intensity <= 0.0f || l->range <= 0.0f) continue;
    // Keep the nearest few, sorted by distance (insertion into a fixed array).
    const float d = glm::distance(l->transform().position(), eye) - l->range;
    // When the array is full, the new light starts one past the end and the farthest entry drops
    // out if it is beaten. With 1, 3, 5, 7 held and 4 arriving, 7 is passed without being copied,
    // 5 moves to the last slot and 4 lands at index 2, leaving 1, 3, 4, 5.
    int at = points < kMaxPointLights ? points++ : kMaxPointLights;
    while (at > 0 && point_distance[at - 1] > d) {
      if (at < kMaxPointLights) {
        point_distance[at] = point_distance[at - 1];
        nearest[at] = nearest[at - 1];
      }
      --at;
    }
    if (at < kMaxPointLights) {
      point_distance[at] = d;
      nearest[at] = l;
    }
  }
  if (sun) {
    // The shader wants the direction towards the light, the opposite of the way it shines.
    to_light = -sun->direction();
    light_color = Vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
  }
  glUniform3f(p.u.light_direction, to_light.x, to_light.y, to_light.z);
  glUniform3f(p.u.light_color, light_color.x, light_color.y, light_color.z);
  // Zero-filled because all four slots are uploaded even when fewer lights are in use; the shader
  // stops at the count.
  float positions[kMaxPointLights * 4] = {}, colors[kMaxPointLights * 4] = {};
  for (int i = 0; i < points; ++i) {
    const Light& l = *nearest[i];
    const Vec3 at = l.transform().position();
    positions[i * 4 + 0] = at.x;
    positions[i * 4 + 1] = at.y;
    positions[i * 4 + 2] = at.z;
    positions[i * 4 + 3] = l.range;
    colors[i * 4 + 0] = l.color.r * l.intensity;
    colors[i * 4 + 1] = l.color.g * l.intensity;
    colors[i * 4 + 2] = l.color.b * l.intensity;
  }
  glUniform4fv(p.u.point_position, kMaxPointLights, positions);
  glUniform4fv(p.u.point_color, kMaxPointLights, colors);
  glUniform1i(p.u.point_count, points);

  // Set even with shadows off: a shadow sampler and a plain 2D sampler may not refer to the same
  // texture unit when drawing, and both would otherwise default to unit 0.
  glUniform1i(p.u.shadow_map, 1);
  if (shadows_drawn_ && filter_ > 0) {
    const ShadowSettings& ss = rs.shadows;
    // Unit 0 is made active again because set_material binds its texture to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_->texture());
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(p.u.shadow_matrix, 1, GL_FALSE, glm::value_ptr(shadow_->shadow_matrix()));
    glUniform4f(p.u.shadow, 1.0f, shadow_->texel() * ss.softness, filter_ == 2 ? 4.0f : 1.0f,
                std::clamp(ss.strength, 0.0f, 1.0f));
    // Shadows start to fade at 75% of the shadow distance and are gone at 95%: for a distance of
    // 40, from 30 to 38. They thus vanish before the set distance instead of ending in a hard
    // edge.
    glUniform2f(p.u.shadow_fade, ss.distance * 0.75f, ss.distance * 0.95f);
    glUniform1f(p.u.shadow_offset, shadow_->texel_world() * 1.5f);
  } else {
    // Off: no strength, and every point maps to the map's corner, where a shadowed
    // program stops before its lookups.
    glUniformMatrix4fv(p.u.shadow_matrix, 1, GL_FALSE, glm::value_ptr(Mat4(0.0f)));
    glUniform4f(p.u.shadow, 0.0f, 0.0f, 1.0f, 0.0f);
    glUniform1f(p.u.shadow_offset, 0.0f);
  }
}

void ScenePass::set_material(const Material& m, GpuCache& cache) {
  const bool textured = m.texture != nullptr;
  // Must come before the uniforms below, since it decides which program is bound and which
  // locations current_ points to.
  use_mesh_program(textured);
  const Uniforms& u = current_->u;
  Color c = m.final_color();
  glUniform4f(u.color, c.r, c.g, c.b, c.a);
  glUniform4f(u.uv_transform, m.texture_scale.x, m.texture_scale.y, m.texture_offset.x, m.texture_offset.y);
  glUniform1f(u.lit, m.lit ? 1.0f : 0.0f);
  // A tiling of 0 makes the shader use the mesh's own uvs.
  glUniform3f(u.surface, textured ? m.world_tiling : 0.0f, m.contact_shade, m.receive_shadows ? 1.0f : 0.0f);
  if (textured) glBindTexture(GL_TEXTURE_2D, cache.texture(m.texture));
}

void ScenePass::draw_meshes(const std::vector<DrawItem>& items, const std::vector<Run>& runs, size_t first_instance,
                            GpuCache& cache, PassStats& stats) {
  const Material* bound_material = nullptr;
  const Mesh* bound_mesh = nullptr;
  const GpuMesh* gpu = nullptr;
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  for (const Run& run : runs) {
    const MeshRenderer& mr = *items[run.first].renderer;
    // Only a change from the previous run is noticed. Runs are in distance order, so a material
    // may be set more than once in a pass. Both trackers start empty on each call, so the
    // transparent pass sets everything again after the sky.
    if (mr.material.get() != bound_material) {
      bound_material = mr.material.get();
      set_material(*bound_material, cache);
    }
    if (mr.mesh.get() != bound_mesh) {
      bound_mesh = mr.mesh.get();
      gpu = cache.mesh(mr.mesh);
      if (gpu) glBindVertexArray(gpu->vao);
      // glVertexAttribPointer captures the buffer bound at the time of the call, and cache.mesh
      // has run since the last bind, so the instance buffer is bound again.
      glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    }
    // Skips each run of a mesh the cache gave nothing for, until the mesh changes.
    if (!gpu) continue;
    // The run's first matrix is reached by moving the attribute pointers. An Instance is 64 bytes,
    // so with 10 opaque items before it, transparent run 2 starts at byte 768. Locations 3 to 6
    // each take one 16-byte column. The pointers are stored in the mesh's vertex array, so they
    // must be set for every run.
    const size_t base = (first_instance + run.first) * sizeof(Instance);
    const GLsizei stride = sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 16));
    glDrawElementsInstanced(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
    ++stats.draw_calls;
    stats.instances += static_cast<int>(run.count);
  }
}

// Only the last batch may grow, because reaching back to an older one would change the drawing
// order. Quads with textures A A B A give three batches of 12, 6 and 6 vertices.
void ScenePass::emit(uint32_t texture, const WorldVertex* v, int count) {
  uint32_t first = static_cast<uint32_t>(world_vertices_.size());
  world_vertices_.insert(world_vertices_.end(), v, v + count);
  if (!batches_.empty() && batches_.back().texture == texture)
    batches_.back().count += static_cast<uint32_t>(count);
  else
    batches_.push_back({texture, first, static_cast<uint32_t>(count)});
}

void ScenePass::build_lines(World& world, const Camera& camera, GpuCache& cache) {
  const Vec3 eye = camera.transform().position();
  const Vec3 cam_right = camera.transform().right();
  for (const LineRenderer* lr : world.service<RenderScene>().line_renderers()) {
    const int n = lr->position_count();
    // At least two points are needed for a segment, and this also keeps the division by n - 1
    // below from being by zero.
    if (n < 2 || !layer_visible(camera, lr->game_object())) continue;
    Color tint = lr->material ? lr->material->final_color() : Color::white();
    Vec2 scale = lr->material ? lr->material->texture_scale : Vec2(1.0f);
    Vec2 offset = lr->material ? lr->material->texture_offset : Vec2(0.0f);
    uint32_t tex = cache.texture(lr->material ? lr->material->texture : nullptr);
    // Computes one point of the ribbon: its position, half-width offset, place along the line and
    // colour. The offset is perpendicular to both the line and the view to the eye, so the ribbon
    // turns its flat side to the camera. Neighbours are clamped at the ends, where the direction
    // comes from the single adjoining segment.
    auto point = [&](int i, Vec3& p, Vec3& side, float& t, uint32_t& rgba) {
      p = lr->world_position(i);
      Vec3 prev = lr->world_position(std::max(0, i - 1)), next = lr->world_position(std::min(n - 1, i + 1));
      // Progress goes by point index, not by length, so unevenly spaced points stretch the
      // texture, colour and width. With 5 points and a width from 1 to 3, point 2 has t = 0.5,
      // width 2 and an offset of length 1.
      t = static_cast<float>(i) / static_cast<float>(n - 1);
      Vec3 s = glm::cross(next - prev, eye - p);
      float len = glm::length(s);
      float width = math::lerp(lr->start_width, lr->end_width, t);
      // The cross product vanishes when the neighbours coincide or the line runs straight at the
      // eye; the camera's right axis then stands in, avoiding a division by zero.
      side = (len > 1e-9f ? s / len : cam_right) * (width * 0.5f);
      Color c = math::lerp(lr->start_color, lr->end_color, t);
      rgba = ui::pack_rgba({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    };
    Vec3 p0, s0;
    float t0;
    uint32_t c0;
    point(0, p0, s0, t0, c0);
    for (int i = 1; i < n; ++i) {
      Vec3 p1, s1;
      float t1;
      uint32_t c1;
      point(i, p1, s1, t1, c1);
      float u0 = t0 * scale.x + offset.x, u1 = t1 * scale.x + offset.x;
      float v0 = offset.y, v1 = scale.y + offset.y;
      const WorldVertex q[6] = {{p0 - s0, {u0, v0}, c0}, {p1 - s1, {u1, v0}, c1}, {p1 + s1, {u1, v1}, c1},
                                {p0 - s0, {u0, v0}, c0}, {p1 + s1, {u1, v1}, c1}, {p0 + s0, {u0, v1}, c0}};
      emit(tex, q, 6);
      // The end of this segment becomes the start of the next, so neighbouring quads share an edge
      // exactly and no gap opens at a bend.
      p0 = p1;
      s0 = s1;
      t0 = t1;
      c0 = c1;
    }
  }
}

void ScenePass::build_sprites(World& world, const Camera& camera, GpuCache& cache) {
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.transform().forward();
  sprite_order_.clear();
  for (const SpriteRenderer* sr : world.service<RenderScene>().sprite_renderers()) {
    if (!sr->sprite || !sr->sprite->texture || !layer_visible(camera, sr->game_object())) continue;
    // Depth is measured along the view direction rather than as a distance, so sprites on one
    // plane facing the camera tie wherever they are on screen.
    float depth = glm::dot(sr->transform().position() - eye, forward);
    if (depth < camera.near_clip || depth > camera.cull_distance(sr->game_object().layer())) continue;
    // The sorting order is only a small bias: an order of 10 brings a sprite 0.001 nearer for
    // sorting, enough to settle near ties but not to lift it over one clearly in front. The list
    // runs from far to near, so the higher order is drawn later, on top.
    sprite_order_.emplace_back(depth - static_cast<float>(sr->sorting_order) * 1e-4f, sr);
  }
  std::sort(sprite_order_.begin(), sprite_order_.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  const Vec3 cam_right = camera.transform().right(), cam_up = camera.transform().up();
  for (const auto& [depth, sr] : sprite_order_) {
    const Sprite& s = *sr->sprite;
    const Transform& t = sr->transform();
    Vec3 scale = t.lossy_scale();
    Vec2 size = sr->size();
    Vec3 right, up;
    if (sr->billboard) {
      right = cam_right * (size.x * scale.x);
      up = cam_up * (size.y * scale.y);
    } else {
      right = t.right() * (size.x * scale.x);
      up = t.up() * (size.y * scale.y);
    }
    // The origin is the lower-left corner, moved back from the transform by the pivot: a pivot of
    // (0.5, 0.5) centres the quad, and (0, 0) leaves the corner on the position.
    Vec3 origin = t.position() - right * s.pivot.x - up * s.pivot.y;
    // The floor of 1 avoids dividing by zero for a texture with no size. The rect is in pixels: x
    // from 32 to 64 in a texture 128 wide gives u from 0.25 to 0.5.
    float tw = static_cast<float>(std::max(1, s.texture->width())), th = static_cast<float>(std::max(1, s.texture->height()));
    float u0 = s.rect.x / tw, u1 = s.rect.x_max() / tw, v0 = s.rect.y / th, v1 = s.rect.y_max() / th;
    // Flipping swaps texture coordinates only, so the quad stays in place even when the pivot is
    // off centre.
    if (sr->flip_x) std::swap(u0, u1);
    if (sr->flip_y) std::swap(v0, v1);
    uint32_t c = ui::pack_rgba(sr->color);
    const WorldVertex q[6] = {{origin, {u0, v0}, c},       {origin + right, {u1, v0}, c},
                              {origin + right + up, {u1, v1}, c}, {origin, {u0, v0}, c},
                              {origin + right + up, {u1, v1}, c}, {origin + up, {u0, v1}, c}};
    emit(cache.texture(s.texture), q, 6);
  }
}

}  // namespace engine::render
