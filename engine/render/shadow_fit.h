#pragma once
// Where the sun's shadow map looks: an orthographic box along the light that holds the
// part of a camera's view up to a distance. The box is the bounding sphere of that slice
// of the view, so it keeps its size as the camera turns, and its centre moves in whole
// texels, so shadow edges do not crawl as the camera moves. Pure maths, no GL.
#include "engine/math.h"

namespace engine::render {

class Camera;

struct ShadowBox {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 view_projection{1.0f};  // world to the box's clip space, [-1, 1] on every axis inside
  Vec3 center{0.0f};
  float radius = 0.0f;
};

// `light_direction` is where the light travels (unit length); `aspect` the camera's
// width over height; `caster_reach` how far behind the slice (towards the light)
// casters are still taken, for tall buildings and the sky above the view.
ShadowBox fit_shadow_box(const Camera& camera, float aspect, const Vec3& light_direction, float distance,
                         int resolution, float caster_reach = 80.0f);

// The camera's view up to `distance`, as six planes (xyz the inward normal, w the offset).
struct ViewSlice {
  Vec4 planes[6];
};
ViewSlice view_slice(const Camera& camera, float aspect, float distance);

// Whether a caster (a bounding sphere) may throw a shadow into the slice: the sphere swept
// `reach` metres along the light must not lie wholly outside any of its planes. Casters
// behind the camera with the sun in front, most of the box's half behind the view, fail.
bool shadow_may_fall_in(const ViewSlice& slice, const Vec3& center, float radius, const Vec3& light_direction,
                        float reach);

}  // namespace engine::render
