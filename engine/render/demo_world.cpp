/*
 * Builds a sample scene under one root object: fog and ambient light, a tagged camera, a sun, a
 * ground plane, a square grid of coloured boxes and a row of six other shapes. The grid's side
 * length is worked out first, because fog, clip distance, camera position, ground size and the
 * shape row all scale with it. Heights and turns come from a hash of the box index, so the same
 * count gives the same layout.
 */
#include "engine/render/demo_world.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/world.h"

namespace engine::render {
namespace {
constexpr float kSpacing = 1.6f;

// Deterministic variety that leaves the game's random sequence untouched.
float hash01(uint32_t i) {
  i ^= i >> 16;
  i *= 0x7feb352du;
  i ^= i >> 15;
  i *= 0x846ca68bu;
  i ^= i >> 16;
  // Keeps the low 24 bits, which a float holds exactly, and divides by their maximum, so 0 and 1
  // can both occur. Input 0 hashes to 0.
  return static_cast<float>(i & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

MaterialPtr material(const std::string& name, Color c) {
  auto m = std::make_shared<Material>(name);
  m->color = c;
  return m;
}
}  // namespace

const std::vector<Color>& demo_palette() {
  static const std::vector<Color> palette = {
      {0.85f, 0.20f, 0.18f}, {0.20f, 0.65f, 0.25f}, {0.20f, 0.40f, 0.85f}, {0.90f, 0.75f, 0.15f},
      {0.65f, 0.25f, 0.75f}, {0.15f, 0.70f, 0.75f}, {0.90f, 0.50f, 0.15f}, {0.80f, 0.80f, 0.80f}};
  return palette;
}

DemoWorld build_demo_world(World& world, int box_count) {
  // A negative count would turn into a huge size in the reserve below and a NaN in the square
  // root.
  box_count = std::max(0, box_count);
  DemoWorld demo;
  // Lives until the function returns, so it spans every object created below.
  World::Batch batch(world);
  GameObject& root = world.create_object("DemoWorld");
  demo.root = &root;

  // Smallest square that holds all boxes: 10 boxes give side 4 and extent 6.4. At least 1, so an
  // empty demo still has a usable extent.
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(box_count)))));
  const float extent = static_cast<float>(side) * kSpacing;

  auto& settings = world.service<RenderSettings>();
  settings.fog = FogMode::Linear;
  settings.fog_color = {0.62f, 0.70f, 0.78f, 1.0f};
  settings.fog_start = 30.0f;
  settings.fog_end = 40.0f + extent * 2.0f;
  settings.ambient_light = {0.38f, 0.38f, 0.42f, 1.0f};

  GameObject& cam = world.create_object("Main Camera", &root);
  cam.set_tag("MainCamera");
  Camera& camera = cam.add<Camera>();
  // Matching the fog colour lets distant objects fade into the background without a visible edge.
  camera.clear_color = settings.fog_color;
  // Stays beyond fog_end at any extent, so geometry is fully fogged before it is clipped. For
  // extent 6.4 the fog ends at 52.8 and the clip plane is at 79.2.
  camera.far_clip = 60.0f + extent * 3.0f;
  cam.transform().set_position({0.0f, 6.0f + extent * 0.30f, -extent * 0.5f - 10.0f});
  cam.transform().look_at(Vec3(0.0f, 0.0f, -extent * 0.1f));
  demo.camera = &cam;

  GameObject& sun = world.create_object("Directional Light", &root);
  Light& light = sun.add<Light>();
  light.color = {1.0f, 0.96f, 0.88f};
  light.intensity = 0.9f;
  sun.transform().set_euler_angles({50.0f, -30.0f, 0.0f});

  GameObject& ground = world.create_object("Ground", &root);
  ground.add<MeshRenderer>(make_plane(), material("Ground", {0.42f, 0.45f, 0.40f}));
  float g = std::max(4.0f, extent * 0.4f);
  ground.transform().set_local_scale({g, 1.0f, g});

  // One mesh and one material per palette colour are shared by all boxes, so changing a material
  // recolours every box that uses it.
  MeshPtr box = make_box();
  std::vector<MaterialPtr> palette;
  for (size_t i = 0; i < demo_palette().size(); ++i)
    palette.push_back(material("Box " + std::to_string(i), demo_palette()[i]));
  demo.boxes.reserve(static_cast<size_t>(box_count));
  for (int i = 0; i < box_count; ++i) {
    GameObject& o = world.create_object("Box " + std::to_string(i), &root);
    o.add<MeshRenderer>(box, palette[static_cast<size_t>(i) % palette.size()]);
    // Heights run from 0.5 to 2.5; box 0 gets exactly 0.5.
    float h = 0.5f + 2.0f * hash01(static_cast<uint32_t>(i));
    int gx = i % side, gz = i / side;
    // Centres the grid on the origin: with side 4, columns sit at x = -2.4, -0.8, 0.8 and 2.4.
    // Raising by half the height rests a unit box, centred on its own origin, on y = 0.
    o.transform().set_position({(static_cast<float>(gx) - (side - 1) * 0.5f) * kSpacing, h * 0.5f,
                                (static_cast<float>(gz) - (side - 1) * 0.5f) * kSpacing});
    o.transform().set_local_scale({1.0f, h, 1.0f});
    // The offset index draws a second hash value, so the turn does not simply follow the height.
    o.transform().set_euler_angles({0.0f, 40.0f * hash01(static_cast<uint32_t>(i) + 7919u), 0.0f});
    demo.boxes.push_back(&o);
  }

  MeshPtr shapes[3] = {make_sphere(), make_capsule(), make_cylinder()};
  MaterialPtr shape_mat = material("Shapes", {0.95f, 0.95f, 0.95f});
  for (int i = 0; i < 6; ++i) {
    GameObject& o = world.create_object("Shape " + std::to_string(i), &root);
    o.add<MeshRenderer>(shapes[i % 3], shape_mat);
    // Spreads the shapes from x = -6.25 to 6.25, in front of the grid and 7 units ahead of the
    // camera along z. Spheres sit lower than capsules and cylinders.
    o.transform().set_position({(static_cast<float>(i) - 2.5f) * 2.5f, i % 3 == 0 ? 0.5f : 1.0f,
                                -extent * 0.5f - 3.0f});
  }
  return demo;
}

}  // namespace engine::render
