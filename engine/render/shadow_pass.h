#pragma once
// Renders the sun's shadow map: the depth of every opaque, shadow-casting mesh the main
// camera could see, from the directional light, into a depth texture that the mesh
// shaders compare against. Internal to the renderer; needs the GL context current.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/shadow_fit.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;
class GpuCache;
class MeshRenderer;
struct PassStats;

class ShadowPass {
 public:
  ShadowPass() = default;
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  bool init(bool gles, std::string& error);
  // Draws the map for this frame; false (and nothing drawn) when shadows are off, there
  // is no sun or no main camera. Leaves the default framebuffer bound.
  bool render(World& world, GpuCache& cache, int screen_width, int screen_height, PassStats& stats);

  bool active() const { return active_; }
  uint32_t texture() const { return depth_texture_; }
  // World to shadow-map coordinates: x, y in [0, 1] across the map, z the depth to compare.
  const Mat4& shadow_matrix() const { return shadow_matrix_; }
  float texel() const { return resolution_ > 0 ? 1.0f / static_cast<float>(resolution_) : 0.0f; }
  // A texel's size in the world, across the light.
  float texel_world() const { return resolution_ > 0 ? 2.0f * radius_ / static_cast<float>(resolution_) : 0.0f; }

 private:
  struct Item {
    uint32_t mesh;
    const MeshRenderer* renderer;
  };
  bool ensure_target(int resolution);

  uint32_t program_ = 0;
  int view_proj_location_ = -1;
  uint32_t framebuffer_ = 0, depth_texture_ = 0;
  int resolution_ = 0;
  uint32_t instance_buffer_ = 0;
  size_t instance_capacity_ = 0;
  bool active_ = false;
  float radius_ = 0.0f;
  Mat4 shadow_matrix_{1.0f};
  std::vector<Item> items_;
  std::vector<float> instances_;
};

}  // namespace engine::render
