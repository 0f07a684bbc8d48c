/*
 * Paints the sky with one triangle at the far plane, using one of two programs: clear, or with a
 * scrolling cloud layer. draw() picks the variant from the cloud cover and builds it if it does
 * not exist yet, along with the noise texture for clouds. If the cloudy one cannot be had it falls
 * back to the clear one, and if that fails too nothing is drawn. init() must have succeeded first,
 * because it makes the vertex array that draw() checks for.
 */
#include "engine/render/sky_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/light.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_synth.h"
#include "engine/world.h"

namespace engine::render {
namespace {

// The view ray is found per vertex: points of the far plane are an affine function of the
// screen position, so it interpolates exactly and each pixel only normalises it.
constexpr const char* kSkyVertex = R"(
uniform mat4 u_inverse_view_proj;
uniform vec3 u_camera_position;
out vec3 v_ray;
void main() {
  // One triangle that covers the viewport: (-1,-1), (3,-1), (-1,3).
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far_point = u_inverse_view_proj * vec4(p, 1.0, 1.0);
  v_ray = far_point.xyz / far_point.w - u_camera_position;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root lifts the zenith colour quickly: at height 0.25 the mix is already half. Below
// the horizon the ground is reached at -1/6. Clouds appear where the noise exceeds 1 - cover: at
// cover 0.5, noise 0.5 gives none, 0.64 half and 0.78 full, fading out near the horizon.
// u_sun_size is compared with the cosine of the angle to the sun, so values closer to 1 make a
// smaller disc.
constexpr const char* kSkyFragment = R"(
in vec3 v_ray;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun;
uniform vec3 u_sun_direction;  // towards the sun
uniform float u_sun_size;
uniform vec3 u_cloud;
uniform float u_cloud_cover;
uniform vec2 u_cloud_offset;
uniform sampler2D u_clouds;
out vec4 o_color;
void main() {
  vec3 dir = normalize(v_ray);
  float h = dir.y;
  vec3 c = h >= 0.0 ? mix(u_horizon, u_zenith, sqrt(h)) : mix(u_horizon, u_ground, clamp(-h * 6.0, 0.0, 1.0));
  float s = max(dot(dir, u_sun_direction), 0.0);
  // Powers by squaring: a software rasteriser's pow is an exp and a log per pixel.
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s24 = s8 * s8 * s8, s48 = s24 * s24;
  vec3 glow = u_sun * (s8 * 0.18 + s48 * s48 * 0.45);
  c += glow;
#ifdef CLOUDS
  if (h > 0.0) {
    // A flat layer of cloud overhead, seen through the dome.
    vec2 p = dir.xz / (h + 0.08) * 0.18 + u_cloud_offset;
    float n = texture(u_clouds, p).r;
    float edge = 1.0 - u_cloud_cover;
    float amount = smoothstep(edge, edge + 0.28, n) * smoothstep(0.0, 0.22, h);
    vec3 lit_cloud = u_cloud * (0.78 + 0.22 * n) + u_sun * s4 * 0.15;
    c = mix(c, lit_cloud, amount * 0.9);
  }
#endif
  float disc = smoothstep(u_sun_size - 0.00025, u_sun_size, s);
  c = mix(c, u_sun * 1.6, disc);
  o_color = vec4(c, 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
  for (Variant& v : variants_) gl::delete_program(v.program);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (clouds_) glDeleteTextures(1, &clouds_);
}

// Compiles one variant and looks up its uniforms. Names the clear variant does not use come back
// as -1, which draw() avoids by setting the cloud uniforms for variant 1 only.
bool SkyPass::build(int variant, std::string& error) {
  // Without clouds the layer's code is left out, not skipped: a software rasteriser would
  // run it on every pixel of the sky.
  const std::string fs = std::string(variant ? "#define CLOUDS 1\n" : "") + kSkyFragment;
  Variant& v = variants_[variant];
  v.program = gl::build_program(variant ? "sky with clouds" : "sky", kSkyVertex, fs.c_str(), gles_, error);
  if (!v.program) return false;
  auto at = [&](const char* name) { return glGetUniformLocation(v.program, name); };
  v.inverse_view_proj = at("u_inverse_view_proj");
  v.camera_position = at("u_camera_position");
  v.zenith = at("u_zenith");
  v.horizon = at("u_horizon");
  v.ground = at("u_ground");
  v.sun = at("u_sun");
  v.sun_direction = at("u_sun_direction");
  v.sun_size = at("u_sun_size");
  v.cloud = at("u_cloud");
  v.cloud_cover = at("u_cloud_cover");
  v.cloud_offset = at("u_cloud_offset");
  v.cloud_texture = at("u_clouds");
  return true;
}

bool SkyPass::init(bool gles, bool clouds, std::string& error) {
  gles_ = gles;
  // A failed cloud build is not fatal: the clear sky is tried next, and only its failure makes
  // init() fail.
  if (!(clouds && make_clouds()) && !build(0, error)) return false;
  // The triangle takes its corners from gl_VertexID and has no attributes, but a core profile
  // still requires a vertex array to be bound.
  glGenVertexArrays(1, &vao_);
  return true;
}

// Reached from each frame's draw, so success and failure are both remembered: the program is built
// once and an error is logged once.
bool SkyPass::make_clear() {
  if (variants_[0].program) return true;
  if (clear_failed_) return false;
  std::string error;
  if (build(0, error)) return true;
  clear_failed_ = true;
  log_error("render: ", error, "; a sky without clouds is not drawn");
  return false;
}

bool SkyPass::make_clouds() {
  if (clouds_failed_) return false;
  // An existing program means the texture exists too, because the rest of this call makes it right
  // after the build succeeds.
  if (variants_[1].program) return true;
  std::string error;
  if (!build(1, error)) {
    clouds_failed_ = true;
    log_error("render: ", error, "; the sky is drawn without clouds");
    return false;
  }
  // The cloud layer: soft tiling noise, its contrast stretched so the cover threshold
  // sweeps from clear to overcast. Made when a sky first has clouds; one channel, the only
  // one the sky reads.
  constexpr int kSize = 256;
  std::vector<uint8_t> density(static_cast<size_t>(kSize) * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
      // The noise spans four lattice cells with a period of 4, so opposite edges meet without a
      // seam. The stretch sends 0.25 to 0, 0.5 to 0.5 and 0.75 to 1, and clamps what lies outside.
      const float n = std::clamp((tile_fbm(u * 4.0f, v * 4.0f, 4, 5, 77) - 0.25f) * 2.0f, 0.0f, 1.0f);
      density[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = static_cast<uint8_t>(std::lround(n * 255.0f));
    }
  glGenTextures(1, &clouds_);
  glBindTexture(GL_TEXTURE_2D, clouds_);
  // The rows are tightly packed bytes. The setting is not put back, so later uploads also run with
  // an alignment of 1.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, density.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The scroll offset grows with time and leaves [0, 1], so the texture has to repeat both ways.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return true;
}

void SkyPass::draw(World& world, const Camera& camera, const Mat4& view_proj) {
  const SkySettings& sky = world.service<RenderSettings>().sky;
  if (!sky.enabled || !vao_) return;
  const float cover = std::clamp(sky.cloud_cover, 0.0f, 1.0f);
  // The cover is tested first, so a sky without clouds does not cause the cloud program and
  // texture to be made.
  const bool clouds = cover > 0.0f && make_clouds();
  if (!clouds && !make_clear()) return;
  const Variant& v = variants_[clouds ? 1 : 0];
  // Stands in when the scene has no directional light. Otherwise the first one is used whatever
  // its intensity, unlike the shadow pass, which skips lights at zero.
  Vec3 to_sun(0.3f, 0.8f, 0.5f);
  for (const Light* l : world.service<RenderScene>().lights())
    if (l->type == LightType::Directional) {
      to_sun = -l->direction();
      break;
    }
  to_sun = math::normalized(to_sun);
  // Takes far-plane points back to the world for the view ray, so view_proj must be the invertible
  // matrix of this same camera.
  const Mat4 inverse = glm::inverse(view_proj);
  const Vec3 eye = camera.transform().position();
  const float t = static_cast<float>(world.time().unscaled_time) * sky.cloud_speed;

  glUseProgram(v.program);
  glUniformMatrix4fv(v.inverse_view_proj, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3f(v.camera_position, eye.x, eye.y, eye.z);
  glUniform3f(v.zenith, sky.zenith.r, sky.zenith.g, sky.zenith.b);
  glUniform3f(v.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
  glUniform3f(v.ground, sky.ground.r, sky.ground.g, sky.ground.b);
  glUniform3f(v.sun, sky.sun.r, sky.sun.g, sky.sun.b);
  glUniform3f(v.sun_direction, to_sun.x, to_sun.y, to_sun.z);
  glUniform1f(v.sun_size, sky.sun_size);
  if (&v == &variants_[1]) {
    glUniform3f(v.cloud, sky.cloud.r, sky.cloud.g, sky.cloud.b);
    glUniform1f(v.cloud_cover, cover);
    // The two axes drift at different rates: with a cloud speed of 0.01, after 100 seconds the
    // offset is (1, 0.37).
    glUniform2f(v.cloud_offset, t, t * 0.37f);
    glUniform1i(v.cloud_texture, 2);
    // Clouds use unit 2, and unit 0 is made active again so that later binds land where other code
    // expects them.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glActiveTexture(GL_TEXTURE0);
  }
  glEnable(GL_DEPTH_TEST);
  // The triangle lies at depth 1, equal to a cleared depth buffer. LEQUAL lets it through there,
  // where LESS would reject it, and nearer geometry already drawn still hides it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The triangle winds anticlockwise and would be culled while clockwise faces count as front.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth writes and culling are turned back on; without the first, later depth clears and draws
  // would leave the depth buffer unchanged. Blending stays off.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::render
