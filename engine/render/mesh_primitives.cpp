/*
 * Builds box, sphere, capsule, cylinder, plane and quad meshes in code. A shape function fills a
 * local Builder with vertices, joins them by index into triangles, and hands both arrays to a new
 * Mesh. Curved surfaces and the plane are grids of equally long rows joined by band(), so a row's
 * start index is its number times the row length. Winding and degenerate cells are settled in
 * Builder::triangle, which lets the shape code ignore orientation.
 */
#include "engine/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

struct Builder {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> i;

  uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    v.push_back({p, n, uv});
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Winds the triangle so it faces along its vertices' normals; degenerate ones are dropped.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    Vec3 ab = v[b].position - v[a].position, ac = v[c].position - v[a].position;
    Vec3 cr = glm::cross(ab, ac);
    // Compares the squared sine of the angle at `a` with 1e-12, so the test does not depend on the
    // mesh's scale. Coinciding corners make `cr` zero and are dropped too; their vertices stay in
    // `v`.
    if (glm::dot(cr, cr) <= 1e-12f * glm::dot(ab, ab) * glm::dot(ac, ac)) return;
    if (glm::dot(cr, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
    i.insert(i.end(), {a, b, c});
  }
  // A rectangle seen from outside with `right` and `up` as the viewer sees them.
  void quad(const Vec3& center, const Vec3& right, const Vec3& up, const Vec3& normal) {
    uint32_t bl = vertex(center - right - up, normal, {0, 0});
    uint32_t br = vertex(center + right - up, normal, {1, 0});
    uint32_t tr = vertex(center + right + up, normal, {1, 1});
    uint32_t tl = vertex(center - right + up, normal, {0, 1});
    triangle(bl, tr, br);
    triangle(bl, tl, tr);
  }
  // Joins two rows of `count` vertices starting at r0 and r1.
  void band(uint32_t r0, uint32_t r1, int count) {
    // Both rows must already exist in full. 25 vertices span 24 cells, up to 48 triangles.
    for (int s = 0; s + 1 < count; ++s) {
      uint32_t a = r0 + static_cast<uint32_t>(s), b = a + 1;
      uint32_t c = r1 + static_cast<uint32_t>(s), d = c + 1;
      triangle(a, c, d);
      triangle(a, d, b);
    }
  }
  MeshPtr finish(std::string name) { return std::make_shared<Mesh>(std::move(name), std::move(v), std::move(i)); }
};

// One row of a sphere-like surface at latitude `lat`, lifted by y_offset (capsule halves).
void lat_row(Builder& b, float radius, float lat, float y_offset, int segments, float v) {
  // The last vertex repeats the first one's position with u = 1 instead of 0; sharing it would
  // squeeze the texture backwards into the last cell.
  for (int s = 0; s <= segments; ++s) {
    float u = static_cast<float>(s) / static_cast<float>(segments);
    float lon = u * 2.0f * math::kPi;
    float c = std::cos(lat);
    if (std::abs(c) < 1e-6f) c = 0.0f;  // pole rows collapse exactly, so their slivers are dropped
    Vec3 n(c * std::sin(lon), std::sin(lat), c * std::cos(lon));
    b.vertex(n * radius + Vec3(0, y_offset, 0), n, {u, v});
  }
}

}  // namespace

MeshPtr make_box(const Vec3& size) {
  Builder b;
  Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // The y faces cannot use +y as up, because the cross product below would be zero. They take z
    // with the sign of n.y, which gives right = +x for both.
    Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y) : Vec3(0, 1, 0);
    Vec3 right = glm::cross(n, up);
    b.quad(n * h, right * h, up * h, n);
  }
  return b.finish("Box");
}

MeshPtr make_sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    lat_row(b, radius, (t - 0.5f) * math::kPi, 0.0f, segments, t);
  }
  for (int r = 0; r < rings; ++r)
    b.band(static_cast<uint32_t>(r * (segments + 1)), static_cast<uint32_t>((r + 1) * (segments + 1)), segments + 1);
  return b.finish("Sphere");
}

MeshPtr make_capsule(float radius, float height, int segments, int cap_rings) {
  segments = std::max(3, segments);
  cap_rings = std::max(1, cap_rings);
  Builder b;
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below the
  // diameter clamps to 0, leaving a sphere.
  float half = std::max(0.0f, height * 0.5f - radius);
  float total = 2.0f * (half + radius);
  int rows = 0;
  for (int hemi = 0; hemi < 2; ++hemi)
    for (int r = 0; r <= cap_rings; ++r) {
      float t = static_cast<float>(r) / static_cast<float>(cap_rings);  // 0 at a pole side
      // The lower half climbs from pole to equator, the upper from equator to pole. The two
      // equator rows sit at -half and +half, so the band between them forms the straight side.
      float lat = hemi == 0 ? (t - 1.0f) * 0.5f * math::kPi : t * 0.5f * math::kPi;
      float y = hemi == 0 ? -half : half;
      // v is the share of the full height: with the defaults the equator rows get 0.25 and 0.75.
      float v = (y + radius * std::sin(lat) + half + radius) / total;
      lat_row(b, radius, lat, y, segments, v);
      ++rows;
    }
  for (int r = 0; r + 1 < rows; ++r)
    b.band(static_cast<uint32_t>(r * (segments + 1)), static_cast<uint32_t>((r + 1) * (segments + 1)), segments + 1);
  return b.finish("Capsule");
}

MeshPtr make_cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Builder b;
  float h = height * 0.5f;
  for (int ring = 0; ring < 2; ++ring) {
    float y = ring == 0 ? -h : h;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = u * 2.0f * math::kPi;
      Vec3 n(std::sin(a), 0, std::cos(a));
      b.vertex(n * radius + Vec3(0, y, 0), n, {u, static_cast<float>(ring)});
    }
  }
  b.band(0, static_cast<uint32_t>(segments + 1), segments + 1);
  // Caps get their own vertices because the rim needs a vertical normal here and a horizontal one
  // on the side.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? -h : h;
    Vec3 n(0, cap == 0 ? -1.0f : 1.0f, 0);
    uint32_t center = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * math::kPi;
      b.vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The rim runs the same way round on both caps; triangle() flips the one that would face
    // inwards.
    for (int s = 0; s < segments; ++s)
      b.triangle(center, center + 1 + static_cast<uint32_t>(s), center + 2 + static_cast<uint32_t>(s));
  }
  return b.finish("Cylinder");
}

MeshPtr make_plane(const Vec2& size, int subdivisions) {
  subdivisions = std::max(1, subdivisions);
  Builder b;
  int n = subdivisions;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(n), v = static_cast<float>(z) / static_cast<float>(n);
      b.vertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
    }
  for (int z = 0; z < n; ++z)
    b.band(static_cast<uint32_t>(z * (n + 1)), static_cast<uint32_t>((z + 1) * (n + 1)), n + 1);
  return b.finish("Plane");
}

MeshPtr make_quad() {
  Builder b;
  b.quad({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return b.finish("Quad");
}

}  // namespace engine::render
