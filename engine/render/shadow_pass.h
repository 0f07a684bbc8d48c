#pragma once
// Renders the sun's shadow map: the depth of every opaque, shadow-casting mesh the main
// camera could see, from the directional light, into a depth texture that the mesh
// shaders compare against. Internal to the renderer; needs the GL context current.
//
// Two maps take turns: a frame draws one and its surfaces read the one drawn the frame
// before, so a software rasteriser fills the new map while the frame's meshes are being
// set up instead of stopping the frame until it is done. Shadows are one frame behind
// their casters (a sixtieth of a second); the first frame reads the map it draws.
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

  // Builds the depth program now when `shadows` (the settings ask for them), else when
  // shadows are first drawn.
  bool init(bool gles, bool shadows, std::string& error);
  // Draws the map for this frame; false (and nothing drawn) when shadows are off, there
  // is no sun or no main camera. Leaves the default framebuffer bound.
  bool render(World& world, GpuCache& cache, int screen_width, int screen_height, PassStats& stats);

  bool active() const { return active_; }
  // The map the surfaces read this frame.
  uint32_t texture() const { return maps_[read_].depth; }
  // World to shadow-map coordinates of that map: x, y in [0, 1] across it, z the depth to
  // compare.
  const Mat4& shadow_matrix() const { return maps_[read_].matrix; }
  float texel() const { return resolution_ > 0 ? 1.0f / static_cast<float>(resolution_) : 0.0f; }
  // A texel's size in the world, across the light.
  float texel_world() const {
    return resolution_ > 0 ? 2.0f * maps_[read_].radius / static_cast<float>(resolution_) : 0.0f;
  }

 private:
  struct Item {
    uint32_t mesh;
    const MeshRenderer* renderer;
  };
  bool ensure_target(int resolution);
  bool build(std::string& error);

  bool gles_ = false, failed_ = false;
  uint32_t program_ = 0;
  int view_proj_location_ = -1;
  struct Map {
    uint32_t framebuffer = 0, depth = 0;
    Mat4 matrix{1.0f};
    float radius = 0.0f;
    bool drawn = false;  // holds a frame's depths
  };
  Map maps_[2];
  int write_ = 0, read_ = 0;
  int resolution_ = 0;
  uint32_t instance_buffer_ = 0;
  size_t instance_capacity_ = 0;
  bool active_ = false;
  std::vector<Item> items_;
  std::vector<float> instances_;
};

}  // namespace engine::render
