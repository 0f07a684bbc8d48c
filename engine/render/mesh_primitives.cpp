/*
 * Generates simple solids and flat grids as indexed triangle meshes. Each factory fills a local
 * Builder with vertices, joins them by index and ends with finish(), which gives up both arrays to
 * a Mesh. Round shapes write rows of segments + 1 vertices and stitch neighbouring rows with
 * band(); flat-sided ones add separate vertices per face, so normals stay hard at the edges. All
 * triangles pass through Builder::triangle, so callers may list corners in either direction but
 * must supply outward normals.
 */
#include "engine/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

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
    // The right side scales with both edges, so this drops angles whose sine is about 1e-6 or less
    // at any mesh size. The <= matters for a zero-length edge, where both sides are 0.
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
    // Each gap between neighbours gives two triangles sharing the diagonal a-d. Rows don't wrap,
    // so a closed ring has to repeat its first vertex at the end.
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
  // Runs to s == segments inclusive: the last vertex repeats the first one's position with u = 1
  // instead of 0, so the texture closes without running backwards.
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
    // A face across y can't use y as up, so it takes z, signed like the normal; right then comes
    // out as +x for both top and bottom.
    Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y) : Vec3(0, 1, 0);
    Vec3 right = glm::cross(n, up);
    b.quad(n * h, right * h, up * h, n);
  }
  return b.finish("Box");
}

namespace {

// Texture coordinates by projection along the normal's main axis, in [0, 1] over `h`.
Vec2 projected_uv(const Vec3& p, const Vec3& n, const Vec3& h) {
  // Maps -h..h to 0..1: with h.x = 0.5, x = 0.25 gives (0.5 + 1) * 0.5 = 0.75. The floor avoids
  // dividing by zero on a flat side.
  Vec3 t = (p / glm::max(h, Vec3(1e-6f)) + Vec3(1.0f)) * 0.5f;
  t = glm::clamp(t, Vec3(0.0f), Vec3(1.0f));
  const Vec3 a = glm::abs(n);
  if (a.x >= a.y && a.x >= a.z) return {t.z, t.y};
  if (a.y >= a.z) return {t.x, t.z};
  return {t.x, t.y};
}

// Builds a fan from the first point, so the points must go round a convex outline in order. Four
// points give triangles 0-1-2 and 0-2-3.
void flat_polygon(Builder& b, std::initializer_list<Vec3> points, const Vec3& normal, const Vec3& h) {
  const uint32_t first = static_cast<uint32_t>(b.v.size());
  for (const Vec3& p : points) b.vertex(p, normal, projected_uv(p, normal, h));
  for (uint32_t k = 1; k + 1 < points.size(); ++k) b.triangle(first, first + k, first + k + 1);
}

}  // namespace

MeshPtr make_bevel_box(const Vec3& size, float bevel) {
  Builder b;
  const Vec3 h = size * 0.5f;
  // The 0.95 keeps the flat faces from vanishing. For a unit box a bevel of 0.1 leaves k = 0.4,
  // while a bevel of 2 is cut to 0.475 and leaves 0.025.
  const float c = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
  const Vec3 k = h - Vec3(c);  // the flat faces' half extents
  for (int axis = 0; axis < 3; ++axis) {
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      // The face across `axis`.
      Vec3 n(0.0f), p[4];
      n[axis] = s;
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int q = 0; q < 4; ++q) {
        p[q][axis] = s * h[axis];
        p[q][i] = corners[q][0] * k[i];
        p[q][j] = corners[q][1] * k[j];
      }
      flat_polygon(b, {p[0], p[1], p[2], p[3]}, n, h);
      // The chamfers along `axis` where the faces across i and j meet.
      for (float t : {-1.0f, 1.0f}) {
        Vec3 e(0.0f);
        e[i] = s;
        e[j] = t;
        Vec3 q[4];
        for (int m = 0; m < 4; ++m) {
          q[m][axis] = (m < 2 ? -1.0f : 1.0f) * k[axis];
          // Corners 0 and 3 lie on the face across i, 1 and 2 on the face across j. As the sign
          // along axis changes after m = 1, the four run round the rectangle instead of crossing
          // it.
          const bool on_i = m == 0 || m == 3;
          q[m][i] = s * (on_i ? h[i] : k[i]);
          q[m][j] = t * (on_i ? k[j] : h[j]);
        }
        if (c > 0.0f) flat_polygon(b, {q[0], q[1], q[2], q[3]}, glm::normalize(e), h);
      }
    }
  }
  if (c > 0.0f)
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
          flat_polygon(b, {{sx * h.x, sy * k.y, sz * k.z}, {sx * k.x, sy * h.y, sz * k.z}, {sx * k.x, sy * k.y, sz * h.z}},
                       glm::normalize(Vec3(sx, sy, sz)), h);
  return b.finish("BevelBox");
}

MeshPtr make_tapered_box(const Vec2& top, const Vec2& shift) {
  Builder b;
  const Vec3 h(0.5f);
  // Corners: bottom 0..3 then top 4..7, counter-clockwise seen from above.
  const float xz[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Vec3 p[8];
  for (int q = 0; q < 4; ++q) {
    p[q] = {xz[q][0] * 0.5f, -0.5f, xz[q][1] * 0.5f};
    p[q + 4] = {xz[q][0] * 0.5f * top.x + shift.x, 0.5f, xz[q][1] * 0.5f * top.y + shift.y};
  }
  const Vec3 centre(shift.x * 0.5f, 0.0f, shift.y * 0.5f);
  auto face = [&](int a, int c, int d, int e) {
    // Crossing the diagonals still gives a normal when one edge has shrunk to a point, as on the
    // sides below a top pinched to a tip.
    Vec3 n = glm::cross(p[d] - p[a], p[e] - p[c]);
    if (glm::dot(n, n) < 1e-12f) return;  // a side pinched to a line
    n = glm::normalize(n);
    if (glm::dot(n, (p[a] + p[c] + p[d] + p[e]) * 0.25f - centre) < 0.0f) n = -n;
    // Widening the projection by the shift makes room for a moved top: with shift.x = 0.2 and
    // top.x = 1 the far corner at 0.7 maps to exactly 1.
    flat_polygon(b, {p[a], p[c], p[d], p[e]}, n, glm::max(h, glm::abs(Vec3(shift.x, 0, shift.y)) + h));
  };
  face(0, 1, 2, 3);  // bottom
  face(4, 5, 6, 7);  // top
  for (int q = 0; q < 4; ++q) face(q, (q + 1) % 4, (q + 1) % 4 + 4, q + 4);
  return b.finish("TaperedBox");
}

MeshPtr make_sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Builder b;
  // Rows run from the bottom pole to the top one. The defaults give 17 rows of 25 vertices, and
  // each pole band keeps one triangle per segment instead of two.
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
  // Half the length of the straight part, 0.5 by default. A height below twice the radius gives 0,
  // and the shape becomes a sphere.
  float half = std::max(0.0f, height * 0.5f - radius);
  float total = 2.0f * (half + radius);
  int rows = 0;
  for (int hemi = 0; hemi < 2; ++hemi)
    for (int r = 0; r <= cap_rings; ++r) {
      float t = static_cast<float>(r) / static_cast<float>(cap_rings);  // 0 at a pole side
      // Latitude 0 is written twice, at -half and at half; the band between those two rows is the
      // straight side. When half is 0 they coincide and its triangles are dropped.
      float lat = hemi == 0 ? (t - 1.0f) * 0.5f * math::kPi : t * 0.5f * math::kPi;
      float y = hemi == 0 ? -half : half;
      // v follows height, not row number: by default the lower equator gets (-0.5 + 0 + 0.5 + 0.5)
      // / 2 = 0.25 and the upper one 0.75.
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
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? -h : h;
    Vec3 n(0, cap == 0 ? -1.0f : 1.0f, 0);
    uint32_t center = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * math::kPi;
      b.vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // Rim vertices directly follow their cap's centre, hence the + 1 and + 2. Both caps use the
    // same order and leave the flip to triangle().
    for (int s = 0; s < segments; ++s)
      b.triangle(center, center + 1 + static_cast<uint32_t>(s), center + 2 + static_cast<uint32_t>(s));
  }
  return b.finish("Cylinder");
}

MeshPtr make_plane(const Vec2& size, int subdivisions) {
  subdivisions = std::max(1, subdivisions);
  Builder b;
  int n = subdivisions;
  // Stores (n + 1) * (n + 1) vertices, 121 by default, row by row along x.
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
