#pragma once
// Procedural meshes with the usual game-engine sizes: a unit box, a sphere of diameter 1,
// a capsule and a cylinder 2 tall with radius 0.5 (both along y), a 10 x 10 plane facing up.
#include "engine/render/mesh.h"

namespace engine::render {

MeshPtr make_box(const Vec3& size = Vec3(1.0f));
// A box of `size` with its edges and corners cut at 45 degrees, `bevel` deep (clamped to
// just under half the smallest side): flat faces that catch a highlight on every edge.
MeshPtr make_bevel_box(const Vec3& size = Vec3(1.0f), float bevel = 0.1f);
// A box 1 wide, 1 tall and 1 deep at its bottom face whose top face is `top` (x, z) as
// wide and moved by `shift` (x, z): cabins, stocks, grips and magazines that narrow.
MeshPtr make_tapered_box(const Vec2& top, const Vec2& shift = Vec2(0.0f));
MeshPtr make_sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// `height` includes both caps; `cap_rings` rings per hemisphere.
MeshPtr make_capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int cap_rings = 8);
MeshPtr make_cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshPtr make_plane(const Vec2& size = Vec2(10.0f), int subdivisions = 10);
// A 1 x 1 quad in the xy plane facing -z (towards a camera looking down +z).
MeshPtr make_quad();

}  // namespace engine::render
