/*
 * Fits the sun's orthographic shadow box around the near part of a camera's view and tests which
 * casters can matter to it. The shadow pass fits the box first, then takes the view's planes for
 * the same aspect and distance and tests its casters against them. Nothing is kept between calls:
 * the box depends only on the arguments.
 */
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
  // Keeps the slice at least 0.01 deep, even when the shadow distance is shorter than the near
  // clip.
  const float far = std::max(near + 0.01f, std::min(camera.far_clip, distance));
  const float tan_y = std::tan(glm::radians(camera.field_of_view) * 0.5f);
  const float tan_x = tan_y * std::max(aspect, 1e-3f);
  // The bounding sphere of the frustum slice [near, far]: its centre lies on the view
  // axis where the nearest and farthest corners are equally far.
  const float k = tan_x * tan_x + tan_y * tan_y;
  // Equating the two corner distances gives this z. With near 1, far 9 and k 0.5 it is 7.5, and
  // both radii come to about 6.54. With k 1 it would be 10, beyond the slice, so it is held at 9
  // and the far corners set the radius.
  float z = 0.5f * (near + far) * (1.0f + k);
  z = std::min(z, far);
  const float r_near = std::sqrt((z - near) * (z - near) + near * near * k);
  const float r_far = std::sqrt((far - z) * (far - z) + far * far * k);
  box.radius = std::max(r_near, r_far);
  Vec3 center = t.position() + math::normalized(t.forward()) * z;

  Vec3 dir = math::normalized(light_direction);
  if (glm::length(dir) < 0.5f) dir = Vec3(0, -1, 0);
  // An up vector parallel to the light would leave lookAt without a sideways axis, so a nearly
  // vertical light takes z instead.
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // Move the centre in whole texels of the map, measured across the light.
  const Mat4 axes = glm::lookAtRH(Vec3(0.0f), dir, up);
  const float texel = 2.0f * box.radius / static_cast<float>(std::max(1, resolution));
  // The axes are anchored at the world's origin, not at the camera, so the texel grid stays put
  // while the camera moves. With radius 64 and resolution 1024 a texel is 0.125, and an x of 3.3
  // snaps to 3.25. Depth along the light is left unsnapped.
  Vec4 c = axes * Vec4(center, 1.0f);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  center = Vec3(glm::inverse(axes) * c);
  box.center = center;

  // The eye stands behind the sphere by the casters' reach, with the near plane at the eye itself.
  // Radius 64 and reach 80 put it 144 back and the far plane at 208, the sphere's far side.
  const float back = box.radius + caster_reach;
  const Vec3 eye = center - dir * back;
  box.view = glm::lookAtRH(eye, center, up);
  box.projection = glm::orthoRH_NO(-box.radius, box.radius, -box.radius, box.radius, 0.0f, back + box.radius);
  box.view_projection = box.projection * box.view;
  return box;
}

ViewSlice view_slice(const Camera& camera, float aspect, float distance) {
  ViewSlice s;
  const Mat4 vp = camera.projection_matrix(aspect) * camera.view_matrix();
  // Frustum planes from the rows of the view-projection matrix.
  const Vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]), r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]),
      r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]), r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
  // A point is inside when -w <= x <= w in clip space, so each sum or difference of rows is
  // non-negative there. The order is left, right, bottom, top, near.
  s.planes[0] = r3 + r0;
  s.planes[1] = r3 - r0;
  s.planes[2] = r3 + r1;
  s.planes[3] = r3 - r1;
  s.planes[4] = r3 + r2;
  // Unit normals make the plane values distances in world units, which the comparison with a
  // sphere's radius relies on.
  for (int i = 0; i < 5; ++i) s.planes[i] /= std::max(glm::length(Vec3(s.planes[i])), 1e-12f);
  // The far plane at the shadow distance.
  const Vec3 forward = math::normalized(camera.transform().forward());
  // The value at a point is the distance minus how far ahead of the camera it lies, so it turns
  // negative past the shadow distance.
  s.planes[5] = Vec4(-forward, glm::dot(forward, camera.transform().position()) + distance);
  return s;
}

// Distance to a plane changes linearly along the sweep, so two ends beyond the same plane put the
// whole swept sphere beyond it. A sweep that misses the slice without lying beyond a single plane
// is kept, which costs a draw but loses no shadow.
bool shadow_may_fall_in(const ViewSlice& slice, const Vec3& center, float radius, const Vec3& light_direction,
                        float reach) {
  const Vec3 end = center + math::normalized(light_direction) * reach;
  for (const Vec4& p : slice.planes) {
    const Vec3 n(p);
    if (glm::dot(n, center) + p.w < -radius && glm::dot(n, end) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace engine::render
