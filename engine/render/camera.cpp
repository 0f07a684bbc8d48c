/*
 * Converts points between world, viewport and window pixels, and builds the matrices used for
 * drawing. Screen conversions pass through viewport coordinates, where 0 to 1 spans the camera's
 * pixel_rect, and then through camera space using the object's position and rotation. The point
 * conversions and the projection matrix share the same field-of-view clamp and aspect, so a change
 * to one must be matched in the other or picking drifts from the picture. Enabling and disabling
 * the component keeps RenderScene's camera list current, and main searches that list.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"
#include "engine/render/render_scene.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine::render {

// With several tagged cameras, the first in RenderScene's list wins.
Camera* Camera::main(World& world) {
  for (Camera* c : world.service<RenderScene>().cameras())
    if (c->game_object().compare_tag("MainCamera")) return c;
  return nullptr;
}

void Camera::on_enable() { world().service<RenderScene>().add(this); }
void Camera::on_disable() { world().service<RenderScene>().remove(this); }

void Camera::set_layer_cull_distances(const std::vector<float>& distances) {
  for (int i = 0; i < kLayerCount; ++i) {
    float d = i < static_cast<int>(distances.size()) ? distances[static_cast<size_t>(i)] : 0.0f;
    // Negative, infinite and NaN distances are stored as 0, so they fall back to the far plane.
    layer_cull_distances[static_cast<size_t>(i)] = std::isfinite(d) && d > 0.0f ? d : 0.0f;
  }
}

std::vector<float> Camera::layer_cull_distances_list() const {
  return {layer_cull_distances.begin(), layer_cull_distances.end()};
}

float Camera::cull_distance(int layer) const {
  // An out-of-range layer gets the far plane instead of indexing past the array. A layer distance
  // can only shorten the view: 1500 with far_clip 1000 gives 1000.
  float d = layer >= 0 && layer < kLayerCount ? layer_cull_distances[static_cast<size_t>(layer)] : 0.0f;
  return d > 0.0f ? std::min(d, far_clip) : far_clip;
}

// Clips the normalised rect to the window before scaling. In an 800 by 600 window, a rect starting
// at x 0.5 with width 0.5 and full height gives x 400, width 400, height 600. Both sizes are at
// least one pixel, so aspect and screen_to_viewport_point never divide by zero.
Rect Camera::pixel_rect() const {
  const Screen& s = world().service<Screen>();
  float w = static_cast<float>(std::max(1, s.width));
  float h = static_cast<float>(std::max(1, s.height));
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x_max(), 0.0f, 1.0f), y1 = std::clamp(rect.y_max(), 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(1.0f, (x1 - x0) * w), std::max(1.0f, (y1 - y0) * h)};
}

float Camera::aspect() const {
  Rect r = pixel_rect();
  return r.width / r.height;
}

// Inverts the camera's pose and then flips z, so a point 5 units straight ahead ends up at eye z =
// -5.
Mat4 Camera::view_matrix() const {
  // Scale on the camera's object must not distort the view, so only position and rotation count.
  const Transform& t = transform();
  Mat4 camera_to_world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Mirroring z turns the left-handed eye space (looking down +z) into OpenGL's.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(camera_to_world);
}

Mat4 Camera::projection_matrix() const { return projection_matrix(aspect()); }

Mat4 Camera::projection_matrix(float aspect) const {
  // Keeps near above zero, which the perspective divide needs, and pushes far beyond near so that
  // the depth range does not collapse.
  float n = std::max(near_clip, 1e-4f);
  float f = std::max(far_clip, n + 1e-3f);
  if (orthographic) {
    float h = orthographic_size, w = orthographic_size * aspect;
    return glm::orthoRH_NO(-w, w, -h, h, n, f);
  }
  float fov = std::clamp(field_of_view, 0.01f, 179.0f);
  return glm::perspectiveRH_NO(glm::radians(fov), aspect, n, f);
}

Vec3 Camera::world_to_viewport_point(const Vec3& world) const {
  // Undoes the camera's rotation and position but not its scale, matching view_matrix.
  Vec3 local = math::rotate(math::inverse(transform().rotation()), world - transform().position());
  float z = local.z;
  float half_h, half_w;
  if (orthographic) {
    half_h = orthographic_size;
    half_w = half_h * aspect();
    return {0.5f + 0.5f * local.x / half_w, 0.5f + 0.5f * local.y / half_h, z};
  }
  float t = std::tan(glm::radians(std::clamp(field_of_view, 0.01f, 179.0f)) * 0.5f);
  half_h = t;
  half_w = t * aspect();
  // A point exactly in the camera plane has no projection; keep the result finite.
  float d = std::abs(z) > 1e-6f ? z : 1e-6f;
  // Behind the camera z is negative and the divide mirrors x and y, so callers should check the
  // sign of z before using the point.
  return {0.5f + 0.5f * local.x / (d * half_w), 0.5f + 0.5f * local.y / (d * half_h), z};
}

Vec3 Camera::viewport_to_screen_point(const Vec3& v) const {
  Rect r = pixel_rect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screen_to_viewport_point(const Vec3& s) const {
  Rect r = pixel_rect();
  return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vec3 Camera::world_to_screen_point(const Vec3& world) const {
  return viewport_to_screen_point(world_to_viewport_point(world));
}

Vec3 Camera::viewport_to_camera(const Vec3& v) const {
  float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  if (orthographic) return {nx * orthographic_size * aspect(), ny * orthographic_size, v.z};
  float t = std::tan(glm::radians(std::clamp(field_of_view, 0.01f, 179.0f)) * 0.5f);
  return {nx * t * aspect() * v.z, ny * t * v.z, v.z};
}

Vec3 Camera::viewport_to_world_point(const Vec3& v) const {
  return transform().position() + math::rotate(transform().rotation(), viewport_to_camera(v));
}

Vec3 Camera::screen_to_world_point(const Vec3& s) const {
  return viewport_to_world_point(screen_to_viewport_point(s));
}

Ray Camera::viewport_point_to_ray(const Vec3& v) const {
  Ray ray;
  // The ray starts on the near plane, so distances along it are measured from there and not from
  // the camera's position.
  Vec3 on_near = viewport_to_camera({v.x, v.y, near_clip});
  // Orthographic rays are parallel and differ only in origin; perspective rays fan out from the
  // camera's position.
  Vec3 dir = orthographic ? Vec3(0, 0, 1) : glm::normalize(on_near);
  ray.origin = transform().position() + math::rotate(transform().rotation(), on_near);
  ray.direction = math::rotate(transform().rotation(), dir);
  return ray;
}

Ray Camera::screen_point_to_ray(const Vec3& s) const { return viewport_point_to_ray(screen_to_viewport_point(s)); }

void Camera::reflect(Reflect<Camera>& r) {
  r.name("Camera");
  r.field("fieldOfView", &Camera::field_of_view);
  r.field("nearClipPlane", &Camera::near_clip);
  r.field("farClipPlane", &Camera::far_clip);
  r.field("orthographic", &Camera::orthographic);
  r.field("orthographicSize", &Camera::orthographic_size);
  r.field("backgroundColor", &Camera::clear_color);
  r.field("clearFlags", &Camera::clear_flags);
  r.field("depth", &Camera::depth);
  // The mask is exposed as a signed int, so all 32 layers enabled reads as -1. The casts keep the
  // bit pattern both ways.
  r.property<int>(
      "cullingMask", [](Camera& c) { return static_cast<int>(c.culling_mask); },
      [](Camera& c, int m) { c.culling_mask = static_cast<uint32_t>(m); });
  // Writes go through the setter, so values set by name get the same clean-up and padding to 32
  // layers.
  r.property<std::vector<float>>(
      "layerCullDistances", [](Camera& c) { return c.layer_cull_distances_list(); },
      [](Camera& c, std::vector<float> d) { c.set_layer_cull_distances(d); });
}

}  // namespace engine::render
