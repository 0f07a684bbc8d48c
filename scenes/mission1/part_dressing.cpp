/*
 * Turns a map part into its drawn look by scaling a few shared unit meshes and hanging them under
 * one pivot per part. dress_part makes a Dresser, whose constructor sets up the pivot, and then
 * hands it to the one function that matches the part's look. That function works only in fractions
 * of the part's size and adds its pieces through Dresser::piece. dress_drum fills in a temporary
 * MapPart and goes the same way. dress_part does not ask dressed() itself, so that choice rests
 * with the caller.
 */
#include "scenes/mission1/part_dressing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "scenes/surfaces.h"

namespace scenes::mission1 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
using engine::render::MaterialPtr;
using engine::render::MeshPtr;

// Every copy of a look shares these, so the renderer draws each kind in one batch.
struct Meshes {
  MeshPtr box = engine::render::make_box();
  MeshPtr rounded = engine::render::make_bevel_box(Vec3(1.0f), 0.08f);
  MeshPtr bag = engine::render::make_sphere(0.5f, 10, 6);
  MeshPtr blob = engine::render::make_sphere(0.5f, 12, 8);
  MeshPtr cylinder = engine::render::make_cylinder(0.5f, 1.0f, 16);
  MeshPtr cabin = engine::render::make_tapered_box({0.86f, 0.66f}, {0.0f, -0.06f});
};
// Built on the first call rather than at program start, then kept for the whole run.
const Meshes& meshes() {
  static const Meshes m;
  return m;
}

// Alpha is kept, and nothing is clamped: a channel of 0.95 at factor 1.08 comes out as 1.026.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

const Color kHubGrey{0.55f, 0.56f, 0.58f, 1};

// Drawn pieces in the part's own frame: x across, y up from its floor, z along.
class Dresser {
 public:
  // The pivot takes the part's base and yaw, so pieces need only local places. The part is held by
  // reference and has to outlive the Dresser.
  Dresser(World& w, GameObject& parent, const MapPart& p) : world_(w), part_(p) {
    pivot_ = &w.create_object(p.name + "Look", &parent);
    pivot_->set_layer(p.layer);
    pivot_->transform().set_position(p.base);
    pivot_->transform().set_euler_angles({0, p.yaw, 0});
  }

  // `at` is the middle of the piece, not its foot: a box of height s.y stands on the floor when
  // placed at s.y * 0.5. The meshes are unit sized, so `size` serves directly as the scale.
  void piece(const char* name, const MeshPtr& mesh, const MaterialPtr& m, const Vec3& at, const Vec3& size,
             const Vec3& euler = Vec3(0.0f)) {
    GameObject& o = world_.create_object(name, pivot_);
    o.set_layer(part_.layer);
    o.transform().set_local_position(at);
    if (euler != Vec3(0.0f)) o.transform().set_local_euler_angles(euler);
    o.transform().set_local_scale(size);
    o.add<engine::render::MeshRenderer>(mesh, m);
  }
  // Surface::Plain here means "no override" and yields the part's own surface; a truly plain
  // material comes from plain().
  MaterialPtr paint(float f = 1.0f, Surface s = Surface::Plain) const {
    return surface_material(world_, shade(part_.color, f), s == Surface::Plain ? part_.surface : s);
  }
  MaterialPtr plain(Color c) const { return surface_material(world_, c, Surface::Plain); }
  const Vec3& size() const { return part_.size; }

 private:
  World& world_;
  const MapPart& part_;
  GameObject* pivot_ = nullptr;
};

// Courses of plump bags, every other course shifted half a bag, over a core that fills
// the gaps between them.
void bags(Dresser& d) {
  const Meshes& m = meshes();
  const Vec3 s = d.size();
  // 0.94 of the height centred at 0.47 keeps the core's foot on the floor, while its top and sides
  // stay just inside the bags.
  d.piece("Core", m.box, d.paint(0.8f), {0, s.y * 0.47f, 0}, s * 0.94f);
  // Counts are rounded and the bags then stretched to fit exactly: a height of 1.0 gives 4 courses
  // of 0.25. The minimum of 1 keeps the divisions below from dividing by zero.
  const int courses = std::max(1, static_cast<int>(std::lround(s.y / 0.24f)));
  const int across = std::max(1, static_cast<int>(std::lround(s.x / 0.62f)));
  const int rows = std::max(1, static_cast<int>(std::lround(s.z / 0.46f)));
  const float h = s.y / static_cast<float>(courses), w = s.x / static_cast<float>(across),
              depth = s.z / static_cast<float>(rows);
  const MaterialPtr tones[2] = {d.paint(1.0f), d.paint(0.9f)};
  for (int c = 0; c < courses; ++c) {
    const bool shifted = c % 2 == 1;
    // A shifted course holds one bag fewer so that it stays within the width. With s.x = 1.8 there
    // are 3 bags of 0.6, centred at -0.6, 0 and 0.6; the shifted course has two, at -0.3 and 0.3.
    // When only one bag fits across, shifted courses are empty and the core shows.
    const int count = shifted ? across - 1 : across;
    for (int i = 0; i < count; ++i)
      for (int r = 0; r < rows; ++r) {
        const float x = -s.x * 0.5f + w * (static_cast<float>(i) + (shifted ? 1.0f : 0.5f));
        const float z = -s.z * 0.5f + depth * (static_cast<float>(r) + 0.5f);
        // The parity of i + r + c alternates the tones between neighbours, and the slight oversize
        // makes bags overlap instead of leaving seams.
        d.piece("Bag", m.bag, tones[(i + r + c) % 2], {x, h * (static_cast<float>(c) + 0.5f), z},
                {w * 1.06f, h * 1.15f, depth * 1.02f});
      }
  }
}

// The boards' box with battens standing proud along all twelve edges.
void crate(Dresser& d) {
  const Meshes& m = meshes();
  const Vec3 s = d.size();
  d.piece("Boards", m.box, d.paint(), {0, s.y * 0.5f, 0}, s);
  // The smallest side sets the thickness, so battens stay slim on a flat or narrow crate.
  const float t = std::min({s.x, s.y, s.z}) * 0.09f, proud = t * 0.35f;
  const MaterialPtr frame = d.paint(0.72f, Surface::Planks);
  // Batten centres, measured from the crate's middle. For a unit cube t is 0.09 and proud 0.0315,
  // so the centre lies at 0.4865 and the outer face at 0.5315, which is proud beyond the boards.
  const Vec3 h = s * 0.5f + Vec3(proud - t * 0.5f);
  for (float a : {-1.0f, 1.0f})
    for (float b : {-1.0f, 1.0f}) {
      // Each of the four sign pairs places one batten per axis, which makes the twelve edges.
      // Heights are offset by s.y * 0.5 because the frame's origin is on the floor.
      d.piece("Batten", m.box, frame, {a * h.x, s.y * 0.5f, b * h.z}, {t, s.y + 2 * proud, t});
      d.piece("Batten", m.box, frame, {a * h.x, s.y * 0.5f + b * h.y, 0}, {t, t, s.z + 2 * proud});
      d.piece("Batten", m.box, frame, {0, s.y * 0.5f + a * h.y, b * h.z}, {s.x + 2 * proud, t, t});
    }
}

// Overlapping round clumps of leaves in two tones instead of one block.
void crown(Dresser& d) {
  const Meshes& m = meshes();
  const Vec3 s = d.size();
  const MaterialPtr light = d.paint(1.08f), dark = d.paint(0.86f);
  d.piece("Clump", m.blob, light, {0, s.y * 0.55f, 0}, {s.x * 0.85f, s.y * 0.9f, s.z * 0.85f});
  // Centres as fractions of the size, y from the floor. With a width of 0.55, the furthest clump
  // reaches 0.22 + 0.275 = 0.495, just within the part's half width.
  const float ring[4][3] = {{0.22f, 0.38f, 0.12f}, {-0.22f, 0.42f, 0.18f}, {0.1f, 0.36f, -0.22f}, {-0.16f, 0.5f, -0.2f}};
  // Iterating by reference matters: &r - ring is the row's index, which alternates light and dark.
  for (const auto& r : ring)
    d.piece("Clump", m.blob, (&r - ring) % 2 ? dark : light, {s.x * r[0], s.y * r[1], s.z * r[2]},
            {s.x * 0.55f, s.y * 0.62f, s.z * 0.55f});
}

// A tyre turned to roll along z, with its hub.
void wheel(Dresser& d) {
  const Meshes& m = meshes();
  const Vec3 s = d.size();
  // The smaller of height and length keeps the tyre round when the two differ.
  const float diameter = std::min(s.y, s.z);
  // The quarter turn about z lays the cylinder's axis along x, so the scale's y entry, s.x,
  // becomes the tyre's width. The hub is 6% wider and so shows on both sides.
  d.piece("Tyre", m.cylinder, d.paint(), {0, s.y * 0.5f, 0}, {diameter, s.x, diameter}, {0, 0, 90});
  d.piece("Hub", m.cylinder, d.plain(kHubGrey), {0, s.y * 0.5f, 0}, {diameter * 0.52f, s.x * 1.06f, diameter * 0.52f},
          {0, 0, 90});
}

// Glass that slopes in towards the roof, front and back.
void cabin(Dresser& d) {
  const Vec3 s = d.size();
  d.piece("Glass", meshes().cabin, d.paint(), {0, s.y * 0.5f, 0}, s);
}

void rounded(Dresser& d) {
  const Vec3 s = d.size();
  d.piece("Rounded", meshes().rounded, d.paint(), {0, s.y * 0.5f, 0}, s);
}

// Rolling hoops and a rim round the lid, drawn over the plain drum.
void drum_rims(Dresser& d, Color color) {
  const Meshes& m = meshes();
  const Vec3 s = d.size();
  d.piece("Drum", m.cylinder, d.plain(color), {0, s.y * 0.5f, 0}, s);
  const MaterialPtr rim = d.plain(shade(color, 0.62f));
  // The end rims sit at 0.02 and 0.98 with a half height of 0.0175, so they stay within the drum's
  // height.
  for (float f : {0.02f, 0.34f, 0.66f, 0.98f})
    d.piece("Rim", m.cylinder, rim, {0, s.y * f, 0}, {s.x * 1.05f, s.y * 0.035f, s.z * 1.05f});
  d.piece("Bung", m.cylinder, rim, {s.x * 0.22f, s.y, s.z * 0.1f}, {s.x * 0.14f, s.y * 0.03f, s.z * 0.14f});
}

}  // namespace

bool dressed(World& world, const MapPart& part) {
  return part.look != PartLook::Plain && engine::render::textured_surfaces(world);
}

// The pivot is made before the look is chosen, so a Plain part still gets an empty object.
void dress_part(World& world, GameObject& parent, const MapPart& part) {
  Dresser d(world, parent, part);
  switch (part.look) {
    case PartLook::Plain: break;
    case PartLook::Rounded: rounded(d); break;
    case PartLook::Bags: bags(d); break;
    case PartLook::Crate: crate(d); break;
    case PartLook::Crown: crown(d); break;
    case PartLook::Wheel: wheel(d); break;
    case PartLook::Cabin: cabin(d); break;
    case PartLook::Barrel: drum_rims(d, part.color); break;
  }
}

void dress_drum(World& world, GameObject& parent, const Vec3& base, float radius, float height, Color color) {
  MapPart drum;
  drum.kind = ShapeKind::Cylinder;
  drum.name = "Drum";
  drum.base = base;
  drum.size = {radius * 2, height, radius * 2};
  drum.color = color;
  drum.layer = fps::kLayerCover;
  drum.look = PartLook::Barrel;
  dress_part(world, parent, drum);
}

}  // namespace scenes::mission1
