#pragma once
// A camera: what part of the world is drawn, from where, into which part of the window.
// All conversions work headless against engine::Screen, so aiming and picking behave the
// same with or without a window. Screen points are pixels from the window's lower-left
// corner; a screen point's z is the distance in front of the camera in world units.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class World;
}

namespace engine::render {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

class Camera : public Behaviour {
 public:
  static constexpr int kLayerCount = 32;

  float field_of_view = 60.0f;  // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  bool orthographic = false;
  float orthographic_size = 5.0f;  // half the view height in world units
  // Per layer: objects farther than this are not drawn; 0 means the far clip plane.
  std::array<float, kLayerCount> layer_cull_distances{};
  Color clear_color{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClear clear_flags = CameraClear::SolidColor;
  float depth = 0.0f;  // cameras draw in increasing depth order
  uint32_t culling_mask = 0xFFFFFFFFu;
  Rect rect{0, 0, 1, 1};  // normalised viewport within the window

  // The enabled camera on the active object tagged "MainCamera", or null.
  static Camera* main(World& world);

  void set_layer_cull_distances(const std::vector<float>& distances);  // missing entries become 0
  std::vector<float> layer_cull_distances_list() const;
  float cull_distance(int layer) const;  // the effective distance for a layer

  // The camera's part of the window in pixels, and its aspect ratio.
  Rect pixel_rect() const;
  float aspect() const;

  // Left-handed world to OpenGL eye space (right-handed, looking down -z), and eye to clip.
  Mat4 view_matrix() const;
  Mat4 projection_matrix() const;
  Mat4 projection_matrix(float aspect) const;

  Vec3 world_to_screen_point(const Vec3& world) const;
  Vec3 world_to_viewport_point(const Vec3& world) const;
  Vec3 screen_to_world_point(const Vec3& screen) const;
  Vec3 viewport_to_world_point(const Vec3& viewport) const;
  Vec3 screen_to_viewport_point(const Vec3& screen) const;
  Vec3 viewport_to_screen_point(const Vec3& viewport) const;
  Ray screen_point_to_ray(const Vec3& screen) const;
  Ray viewport_point_to_ray(const Vec3& viewport) const;

  void on_enable() override;
  void on_disable() override;

  static void reflect(Reflect<Camera>& r);

 private:
  // The point at viewport (x, y) and distance z in front of the camera, in camera space.
  Vec3 viewport_to_camera(const Vec3& viewport) const;
};

}  // namespace engine::render
