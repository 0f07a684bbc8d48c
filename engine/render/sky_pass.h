#pragma once
// Draws the sky dome behind a camera's picture: one full-screen triangle whose pixels
// look up their direction in the world, for the gradient, the sun and the clouds.
// Internal to the renderer; needs the GL context current.
#include <cstdint>
#include <string>

#include "engine/math.h"

namespace engine {
class World;
}

namespace engine::render {

class Camera;

class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool init(bool gles, std::string& error);
  // Fills the camera's viewport (already set) with the sky when the world has one.
  void draw(World& world, const Camera& camera, const Mat4& view_proj);

 private:
  uint32_t program_ = 0, vao_ = 0, clouds_ = 0;
  int inverse_view_proj_ = -1, camera_position_ = -1, zenith_ = -1, horizon_ = -1, ground_ = -1, sun_ = -1,
      sun_direction_ = -1, sun_size_ = -1, cloud_ = -1, cloud_cover_ = -1, cloud_offset_ = -1, cloud_texture_ = -1;
};

}  // namespace engine::render
