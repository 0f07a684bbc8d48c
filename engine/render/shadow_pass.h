#pragma once
// Renders the sun's shadow map: the depth of every opaque, shadow-casting mesh the main
// camera could see, from the directional light, into a depth texture that the mesh
// shaders compare against. Internal to the renderer; needs the GL context current.
//
// The map a frame's surfaces read is drawn at the end of the frame before, once it is
// presented: a software rasteriser fills it while the next frame is stepped, instead of
// stopping that frame's drawing until it is done (a map drawn just before the surfaces
// that read it), and one map is enough. Shadows are one frame behind their casters (a
// sixtieth of a second); a frame with none drawn ahead (the first) draws its own.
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
  // Before the cameras draw: the map drawn ahead for this frame, else one drawn now. False
  // (and the surfaces unshadowed) when shadows are off, there is no sun or no main camera.
  // Leaves the default framebuffer bound.
  bool prepare(World& world, GpuCache& cache, int screen_width, int screen_height, PassStats& stats);
  // After a frame is presented: draws the map for the next one.
  void draw_ahead(World& world, GpuCache& cache, int screen_width, int screen_height, PassStats& stats);

  bool active() const { return active_; }
  // The map the surfaces read this frame.
  uint32_t texture() const { return map_.depth; }
  // World to shadow-map coordinates of that map: x, y in [0, 1] across it, z the depth to
  // compare.
  const Mat4& shadow_matrix() const { return map_.matrix; }
  float texel() const { return resolution_ > 0 ? 1.0f / static_cast<float>(resolution_) : 0.0f; }
  // A texel's size in the world, across the light.
  float texel_world() const {
    return resolution_ > 0 ? 2.0f * map_.radius / static_cast<float>(resolution_) : 0.0f;
  }

 private:
  struct Item {
    uint32_t mesh;
    const MeshRenderer* renderer;
  };
  bool ensure_target(int resolution);
  bool build(std::string& error);
  // Draws the map; false (nothing drawn, the map out of date) when there are no shadows.
  bool draw(World& world, GpuCache& cache, int screen_width, int screen_height, PassStats& stats);

  bool gles_ = false, failed_ = false;
  uint32_t program_ = 0;
  int view_proj_location_ = -1;
  struct Map {
    uint32_t framebuffer = 0, depth = 0;
    Mat4 matrix{1.0f};
    float radius = 0.0f;
  };
  Map map_;
  bool ahead_ = false;  // drawn after the last frame was presented, not yet read
  int resolution_ = 0;
  uint32_t instance_buffer_ = 0;
  size_t instance_capacity_ = 0;
  bool active_ = false;
  std::vector<Item> items_;
  std::vector<float> instances_;
};

}  // namespace engine::render
