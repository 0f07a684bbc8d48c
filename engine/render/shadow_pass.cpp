/*
 * Draws the sun's depth map and keeps the matrix and radius that go with it. draw() does the work
 * in one run: it checks the settings, builds what is lacking, fits the box, collects the casters,
 * sorts them by mesh and issues one instanced draw per mesh. It is reached from draw_ahead() after
 * a frame or from prepare() before the cameras, and ahead_ tells prepare() that the map is already
 * there. The single map is overwritten in place, so texture, matrix and radius belong together
 * only after a draw that succeeded.
 */
#include "engine/render/shadow_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_pass.h"
#include "engine/world.h"

namespace engine::render {
namespace {

// The model matrix arrives per instance as its four columns, at locations 3 to 6. draw() points
// those same locations into the instance buffer, so the two must change together.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
uniform mat4 u_view_proj;
void main() {
  gl_Position = u_view_proj * (mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0));
}
)";

// Depth is written without any help from the fragment shader, and the framebuffer has no colour
// buffer to fill.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// The first directional light with a positive intensity wins, in the scene's order; others cast no
// shadow. Null when there is none.
const Light* sun(World& world) {
  for (const Light* l : world.service<RenderScene>().lights())
    if (l->type == LightType::Directional && l->intensity > 0.0f) return l;
  return nullptr;
}

}  // namespace

ShadowPass::~ShadowPass() {
  gl::delete_program(program_);
  if (map_.framebuffer) glDeleteFramebuffers(1, &map_.framebuffer);
  if (map_.depth) glDeleteTextures(1, &map_.depth);
  if (instance_buffer_) glDeleteBuffers(1, &instance_buffer_);
}

// With shadows off this succeeds without building anything; program_ stays 0, which is how draw()
// knows to build later.
bool ShadowPass::init(bool gles, bool shadows, std::string& error) {
  gles_ = gles;
  if (shadows && !build(error)) return false;
  return true;
}

bool ShadowPass::build(std::string& error) {
  program_ = gl::build_program("shadow depth", kDepthVertex, kDepthFragment, gles_, error);
  if (!program_) return false;
  view_proj_location_ = glGetUniformLocation(program_, "u_view_proj");
  glGenBuffers(1, &instance_buffer_);
  items_.reserve(1024);
  instances_.reserve(1024 * 16);
  return true;
}

// Makes the depth texture and framebuffer on first use and reallocates the texture's storage when
// the resolution changes; the same GL names are kept.
bool ShadowPass::ensure_target(int resolution) {
  if (resolution == resolution_ && map_.framebuffer) return true;
  // Cleared until the new target proves complete. After a failure it stays 0, so the next call
  // tries again and texel() gives 0 meanwhile.
  resolution_ = 0;
  Map& m = map_;
  if (!m.framebuffer) glGenFramebuffers(1, &m.framebuffer);
  if (!m.depth) glGenTextures(1, &m.depth);
  glBindTexture(GL_TEXTURE_2D, m.depth);
  // 16 bits hold the light's depth range to millimetres, in half the memory and
  // bandwidth of 24.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of a comparison texture gives a 2 x 2 soft edge for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of comparing a reference depth with the stored one, 1 when the
  // reference is no farther from the light, instead of the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.depth, 0);
  // There is only a depth attachment, so colour drawing and reading are both turned off for this
  // framebuffer.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    log_warning("render: the shadow map's framebuffer is incomplete; shadows are off");
    return false;
  }
  resolution_ = resolution;
  return true;
}

bool ShadowPass::prepare(World& world, GpuCache& cache, int screen_width, int screen_height, PassStats& stats) {
  // A map drawn ahead holds the world as the last frame drew it; shadows turned off since
  // are off now.
  const bool ahead = ahead_ && world.service<RenderSettings>().shadows.enabled;
  // The flag serves one frame. If it stayed set, later frames would go on reading the same old map
  // when no new one was drawn ahead.
  ahead_ = false;
  active_ = ahead || draw(world, cache, screen_width, screen_height, stats);
  return active_;
}

void ShadowPass::draw_ahead(World& world, GpuCache& cache, int screen_width, int screen_height, PassStats& stats) {
  ahead_ = draw(world, cache, screen_width, screen_height, stats);
}

// The early exits leave the map's matrix and radius as they were. They are replaced only once the
// target is ready, just before the depth is redrawn.
bool ShadowPass::draw(World& world, GpuCache& cache, int screen_width, int screen_height, PassStats& stats) {
  const ShadowSettings& settings = world.service<RenderSettings>().shadows;
  if (!settings.enabled) return false;
  if (!program_) {
    // Shadows turned on after the start: the depth program is built now, once.
    std::string error;
    // A failed build is remembered, so the error is logged once and the shader is not compiled
    // again every frame.
    if (failed_ || !build(error)) {
      if (!failed_) log_error("render: ", error, "; sun shadows are off");
      failed_ = true;
      return false;
    }
  }
  const Light* light = sun(world);
  Camera* camera = Camera::main(world);
  if (!light || !camera) return false;
  const int resolution = std::clamp(settings.resolution, 256, 4096);
  if (!ensure_target(resolution)) return false;

  const Rect r = camera->pixel_rect();
  const float aspect = r.height > 0 ? r.width / r.height
                                    : static_cast<float>(screen_width) / static_cast<float>(std::max(1, screen_height));
  const ShadowBox box = fit_shadow_box(*camera, aspect, light->direction(), settings.distance, resolution);
  // Clip space to texture space: [-1, 1] to [0, 1] on every axis.
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  Map& target = map_;
  // The bias maps v to 0.5 * v + 0.5, so -1 becomes 0 and 1 becomes 1. It must be applied last,
  // hence its place on the left.
  target.matrix = bias * box.view_projection;
  target.radius = box.radius;

  // Casters: what the main camera draws, inside the box, whose shadow may fall in the
  // view (swept along the light as far as the box reaches).
  const ViewSlice slice = view_slice(*camera, aspect, settings.distance);
  const Vec3 light_direction = light->direction();
  const float reach = 2.0f * box.radius;
  // The renderer pointers are good only for this draw; the list is emptied before it is used again
  // but keeps its capacity.
  items_.clear();
  const uint32_t mask = camera->culling_mask;
  for (const MeshRenderer* mr : world.service<RenderScene>().mesh_renderers()) {
    if (!mr->mesh || !mr->material || mr->mesh->indices().empty()) continue;
    if (!mr->cast_shadows || !mr->material->cast_shadows || mr->material->blend != BlendMode::Opaque) continue;
    // The mask on the layer keeps the shift within 0 to 31, as a 32-bit value needs.
    if (!((mask >> static_cast<uint32_t>(mr->game_object().layer() & 31)) & 1u)) continue;
    const Bounds b = mr->world_bounds();
    const float radius = glm::length(b.extents);
    const Vec4 p = box.view * Vec4(b.center, 1.0f);
    // The light's view has the box's centre at x = y = 0, so these are offsets across the light.
    // With a box radius of 64 and a caster radius of 2, an x of 65 is kept and 67 is dropped.
    if (std::fabs(p.x) > box.radius + radius || std::fabs(p.y) > box.radius + radius) continue;
    if (!shadow_may_fall_in(slice, b.center, radius, light_direction, reach)) continue;
    items_.push_back({mr->mesh->id(), mr});
  }
  // Equal meshes must be neighbours for the runs below. The order within a run does not matter,
  // since only depth is written.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
  instances_.clear();
  // The matrices follow the sorted order, 16 floats each, so item i starts at float i * 16.
  for (const Item& item : items_) {
    const float* m = glm::value_ptr(item.renderer->transform().local_to_world());
    instances_.insert(instances_.end(), m, m + 16);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, resolution, resolution);
  // A scissor left on would limit the clear to its rectangle, and the depth mask must be on for
  // the clear to touch depth at all.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // The clear happens even without casters, so an empty scene leaves a map that shadows nothing
  // inside it instead of the previous one.
  glClear(GL_DEPTH_BUFFER_BIT);
  // Back faces into the map (closed meshes): the lit side never shadows itself. The
  // light's view has no mirror (the cameras' has), so outward faces wind anticlockwise here.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  // Pushes the stored depth slightly away from the light, more on slopes, against surfaces
  // shadowing themselves through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(program_);
  glUniformMatrix4fv(view_proj_location_, 1, GL_FALSE, glm::value_ptr(box.view_projection));
  if (!instances_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    const size_t bytes = instances_.size() * sizeof(float);
    // Grows at least twofold to keep reallocation rare: from 6400 bytes, a need of 7680 gives
    // 12800.
    if (bytes > instance_capacity_) instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
    // Passing no data asks for fresh storage, so the driver need not wait for earlier draws that
    // still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
    for (size_t i = 0; i < items_.size();) {
      size_t n = 1;
      while (i + n < items_.size() && items_[i + n].mesh == items_[i].mesh) ++n;
      const GpuMesh* gpu = cache.mesh(items_[i].renderer->mesh);
      if (gpu) {
        glBindVertexArray(gpu->vao);
        // An attribute pointer records the buffer bound when it is set, and a vertex array does
        // not restore that binding, so the instance buffer is bound again for each mesh.
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        // Each run reads from its own offset: one starting at item 3 begins at byte 192, and each
        // column follows 16 bytes after the last. Only the pointers are set here; enabling the
        // attributes and their per-instance step is left to the mesh's vertex array.
        const size_t base = i * 16 * sizeof(float);
        for (GLuint c = 0; c < 4; ++c)
          glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
        ++stats.draw_calls;
      }
      // Advances past the whole run even when the mesh had no GPU copy, so that mesh is left out
      // and the loop still ends.
      i += n;
    }
    glBindVertexArray(0);
  }
  // Puts back the culling, winding, framebuffer and viewport that the camera passes draw with;
  // depth testing and depth writes stay on.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen_width, screen_height);
  return true;
}

}  // namespace engine::render
