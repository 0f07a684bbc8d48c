#include "scenes/mission1/part_dressing.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "scenes/mission1/map_data.h"

namespace {

using engine::Vec3;
using scenes::mission1::MapPart;
using scenes::mission1::PartLook;

MapPart part(PartLook look, Vec3 size, float yaw) {
  MapPart p;
  p.kind = look == PartLook::Barrel ? scenes::mission1::ShapeKind::Cylinder : scenes::mission1::ShapeKind::Box;
  p.name = "Thing";
  p.base = {10, 0.5f, -4};
  p.size = size;
  p.yaw = yaw;
  p.color = {0.5f, 0.4f, 0.3f, 1};
  p.layer = fps::kLayerCover;
  p.look = look;
  return p;
}

// A look only draws: no colliders (the part's own solid stays the only one), on the
// part's layer, within a hand's breadth of the solid it dresses, with meshes shared
// between copies so the renderer batches them.
TEST(PartDressing, LooksDrawWithinTheirSolidAndCollideNowhere) {
  struct Case {
    PartLook look;
    Vec3 size;
  };
  const Case cases[] = {
      {PartLook::Rounded, {2.0f, 1.0f, 0.8f}}, {PartLook::Bags, {3.2f, 0.9f, 0.9f}},
      {PartLook::Bags, {3.0f, 0.25f, 0.7f}},   {PartLook::Crate, {1.2f, 1.2f, 1.2f}},
      {PartLook::Crown, {2.8f, 2.4f, 2.8f}},   {PartLook::Wheel, {0.35f, 0.9f, 0.9f}},
      {PartLook::Cabin, {1.6f, 0.62f, 2.2f}},  {PartLook::Barrel, {0.64f, 0.95f, 0.64f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.look));
    engine::World world;
    engine::GameObject& holder = world.create_object("Holder");
    std::set<const engine::render::Mesh*> meshes[2];
    for (int copy = 0; copy < 2; ++copy) {
      // Unturned, the solid's bounds are simply its box.
      const MapPart p = part(c.look, c.size, 0);
      engine::GameObject& parent = world.create_object("Copy", &holder);
      scenes::mission1::dress_part(world, parent, p);
      EXPECT_TRUE(parent.get_all_in_children<engine::physics::Collider>(true).empty());
      const auto renderers = parent.get_all_in_children<engine::render::MeshRenderer>(true);
      ASSERT_FALSE(renderers.empty());
      const float margin = 0.1f;
      const Vec3 lo = p.base - Vec3(p.size.x * 0.5f, 0, p.size.z * 0.5f) - Vec3(margin);
      const Vec3 hi = p.base + Vec3(p.size.x * 0.5f, p.size.y, p.size.z * 0.5f) + Vec3(margin);
      for (auto* r : renderers) {
        EXPECT_EQ(r->game_object().layer(), fps::kLayerCover);
        const auto b = r->world_bounds();
        for (int a = 0; a < 3; ++a) {
          EXPECT_GE(b.min()[a], lo[a]) << r->game_object().name();
          EXPECT_LE(b.max()[a], hi[a]) << r->game_object().name();
        }
        meshes[copy].insert(r->mesh.get());
      }
    }
    EXPECT_EQ(meshes[0], meshes[1]);
  }
}

TEST(PartDressing, ALookTurnsWithItsPart) {
  engine::World world;
  engine::GameObject& holder = world.create_object("Holder");
  // A long row of bags turned a quarter: it runs along z.
  scenes::mission1::dress_part(world, holder, part(PartLook::Bags, {3.2f, 0.9f, 0.9f}, 90));
  Vec3 lo(1e9f), hi(-1e9f);
  for (auto* r : holder.get_all_in_children<engine::render::MeshRenderer>(true)) {
    lo = glm::min(lo, r->world_bounds().min());
    hi = glm::max(hi, r->world_bounds().max());
  }
  EXPECT_NEAR(hi.z - lo.z, 3.2f, 0.15f);
  EXPECT_NEAR(hi.x - lo.x, 0.9f, 0.15f);
}

// The shipped map dresses its props; its solids are what they were (map_data_test and
// map_nav_test hold those).
TEST(PartDressing, TheShippedMapDressesItsProps) {
  const auto map = scenes::mission1::load_map(engine::asset_path("maps/mission1.json"));
  std::set<PartLook> used;
  for (const auto& env : map.environments)
    for (const MapPart& p : env.parts) used.insert(p.look);
  for (PartLook l : {PartLook::Bags, PartLook::Crate, PartLook::Crown, PartLook::Wheel, PartLook::Cabin})
    EXPECT_TRUE(used.count(l)) << static_cast<int>(l);
}

}  // namespace
