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

  // Builds the sky the settings ask for now, with or without clouds; the other is built
  // if a sky turns to it.
  bool init(bool gles, bool clouds, std::string& error);
  // Fills the camera's viewport (already set) with the sky when the world has one.
  void draw(World& world, const Camera& camera, const Mat4& view_proj);

 private:
  // [0] a clear sky, [1] with the cloud layer (and its texture), each built when first
  // needed.
  struct Variant {
    uint32_t program = 0;
    int inverse_view_proj = -1, camera_position = -1, zenith = -1, horizon = -1, ground = -1, sun = -1,
        sun_direction = -1, sun_size = -1, cloud = -1, cloud_cover = -1, cloud_offset = -1, cloud_texture = -1;
  };
  bool build(int variant, std::string& error);
  bool make_clouds();  // false when they cannot be had
  bool make_clear();    // likewise

  Variant variants_[2];
  bool gles_ = false, clouds_failed_ = false, clear_failed_ = false;
  uint32_t vao_ = 0, clouds_ = 0;
};

}  // namespace engine::render
