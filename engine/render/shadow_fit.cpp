#include "engine/render/shadow_fit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"
#include "engine/render/camera.h"

namespace engine::render {

ShadowBox fit_shadow_box(const Camera& camera, float aspect, const Vec3& light_direction, float distance,
                         int resolution, float caster_reach) {
  ShadowBox box;
  const Transform& t = camera.transform();
  const float near = camera.near_clip;
  const float far = std::max(near + 0.01f, std::min(camera.far_clip, distance));
  const float tan_y = std::tan(glm::radians(camera.field_of_view) * 0.5f);
  const float tan_x = tan_y * std::max(aspect, 1e-3f);
  // The bounding sphere of the frustum slice [near, far]: its centre lies on the view
  // axis where the nearest and farthest corners are equally far.
  const float k = tan_x * tan_x + tan_y * tan_y;
  float z = 0.5f * (near + far) * (1.0f + k);
  z = std::min(z, far);
  const float r_near = std::sqrt((z - near) * (z - near) + near * near * k);
  const float r_far = std::sqrt((far - z) * (far - z) + far * far * k);
  box.radius = std::max(r_near, r_far);
  Vec3 center = t.position() + math::normalized(t.forward()) * z;

  Vec3 dir = math::normalized(light_direction);
  if (glm::length(dir) < 0.5f) dir = Vec3(0, -1, 0);
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // Move the centre in whole texels of the map, measured across the light.
  const Mat4 axes = glm::lookAtRH(Vec3(0.0f), dir, up);
  const float texel = 2.0f * box.radius / static_cast<float>(std::max(1, resolution));
  Vec4 c = axes * Vec4(center, 1.0f);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  center = Vec3(glm::inverse(axes) * c);
  box.center = center;

  const float back = box.radius + caster_reach;
  const Vec3 eye = center - dir * back;
  box.view = glm::lookAtRH(eye, center, up);
  box.projection = glm::orthoRH_NO(-box.radius, box.radius, -box.radius, box.radius, 0.0f, back + box.radius);
  box.view_projection = box.projection * box.view;
  return box;
}

}  // namespace engine::render
