/*
 * Builds the first-person model of each gun kind under a holder object and checks its structure
 * and the exact places of its named parts. One test walks each model's whole object tree, gathers
 * a summary and compares the summaries between kinds. The other looks parts up by name and
 * compares their local positions with a table. Changing a model's layout therefore means changing
 * the table here and whatever relies on those places.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/weapons/gun_models.h"

using engine::Vec3;
using fps::GunKind;

namespace {

// What one walk over a model gathers. The starting values suit the walk: the layer flag begins
// true and can only fall, the skin flag begins false and can only rise.
struct Shape {
  int parts = 0;
  bool all_view_model_layer = true;
  float muzzle_z = 0;
  bool has_skin = false;  // hands
};

Shape inspect(engine::GameObject& model) {
  Shape s;
  // A std::function held by reference lets the lambda call itself for the children.
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
    s.all_view_model_layer = s.all_view_model_layer && o.layer() == fps::kLayerViewModel;
    if (auto* r = o.get<engine::render::MeshRenderer>()) {
      // Only objects with a mesh count as parts; empty ones such as pure markers are still checked
      // for their layer.
      ++s.parts;
      if (r->material && r->material->name() == "vm_skin") s.has_skin = true;
    }
    for (engine::GameObject* c : o.children()) walk(*c);
  };
  walk(model);
  // A model without a muzzle would leave muzzle_z at 0, so the caller asserts that the muzzle
  // exists before it inspects.
  if (engine::GameObject* m = model.find_child("Muzzle")) s.muzzle_z = m->transform().local_position().z;
  return s;
}

TEST(GunModels, EveryKindIsHandsAndAGunOnTheViewModelLayer) {
  engine::World world;
  engine::GameObject& holder = world.create_object("Weapons");
  std::map<GunKind, Shape> shapes;
  for (GunKind kind : {GunKind::Pistol, GunKind::AssaultRifle, GunKind::Shotgun, GunKind::SniperRifle,
                       GunKind::MachineGun, GunKind::Grenade, GunKind::Knife}) {
    SCOPED_TRACE(fps::gun_kind_name(kind));
    engine::GameObject& model = fps::build_gun_model(holder, kind);
    EXPECT_EQ(model.parent(), &holder);
    ASSERT_NE(model.find_child("Muzzle"), nullptr);
    Shape s = inspect(model);
    EXPECT_TRUE(s.all_view_model_layer);
    EXPECT_TRUE(s.has_skin);
    EXPECT_GE(s.parts, 5);
    EXPECT_GT(s.muzzle_z, 0);  // in front of the grip
    // Kept past the loop because the length comparisons need several kinds at once.
    shapes[kind] = s;
  }
  // Told apart by their length: short pistol, long sniper barrel.
  EXPECT_LT(shapes[GunKind::Pistol].muzzle_z, shapes[GunKind::AssaultRifle].muzzle_z);
  EXPECT_LT(shapes[GunKind::AssaultRifle].muzzle_z, shapes[GunKind::SniperRifle].muzzle_z);
  EXPECT_LT(shapes[GunKind::MachineGun].muzzle_z, shapes[GunKind::SniperRifle].muzzle_z);
  EXPECT_GT(shapes[GunKind::MachineGun].parts, shapes[GunKind::Pistol].parts);
  // The parts that make each one recognisable.
  engine::GameObject* models[7] = {};
  // Children come in the order they were built, so index i matches the kind list above: 1 is the
  // assault rifle, 6 the knife. The bound of 7 protects the array if the holder ever has more
  // children.
  for (size_t i = 0; i < holder.children().size() && i < 7; ++i) models[i] = holder.children()[i];
  EXPECT_NE(models[1]->find_child("Magazine"), nullptr);
  EXPECT_NE(models[2]->find_child("Pump"), nullptr);
  EXPECT_NE(models[3]->find_child("ScopeTube"), nullptr);
  EXPECT_NE(models[4]->find_child("BoxMagazine"), nullptr);
  EXPECT_NE(models[6]->find_child("Blade"), nullptr);
}

// The parts other code and the sight picture rely on keep their names and places: the
// muzzle (flash, tracers), the sights that line up when aimed, and the scope's lens.
TEST(GunModels, SightsMuzzlesAndNamedPartsStayWhereTheAimDependsOnThem) {
  struct Named {
    const char* name;
    Vec3 at;
  };
  struct Case {
    GunKind kind;
    std::vector<Named> parts;
  };
  // Positions are local, with z pointing along the barrel. The sniper's tube, lens and eyepiece
  // share x = 0 and y = 0.115, so they lie on one line from z = -0.07 to 0.301; moving one alone
  // would bend the sight line.
  const Case cases[] = {
      {GunKind::Pistol, {{"Muzzle", {0, 0.05f, 0.165f}}, {"FrontSight", {0, 0.073f, 0.145f}}, {"Slide", {0, 0.05f, 0.06f}}}},
      {GunKind::AssaultRifle,
       {{"Muzzle", {0, 0.045f, 0.585f}}, {"FrontSight", {0, 0.085f, 0.42f}}, {"CarryRail", {0, 0.083f, 0.08f}},
        {"Magazine", {0, -0.06f, 0.16f}}}},
      {GunKind::Shotgun, {{"Muzzle", {0, 0.055f, 0.605f}}, {"Bead", {0, 0.075f, 0.59f}}, {"Pump", {0, 0.02f, 0.33f}}}},
      {GunKind::SniperRifle,
       {{"Muzzle", {0, 0.045f, 0.875f}}, {"ScopeTube", {0, 0.115f, 0.1f}}, {"ScopeLens", {0, 0.115f, 0.301f}},
        {"ScopeEyepiece", {0, 0.115f, -0.07f}}}},
      {GunKind::MachineGun, {{"Muzzle", {0, 0.045f, 0.755f}}, {"BoxMagazine", {-0.085f, -0.04f, 0.08f}}}},
      {GunKind::Grenade, {{"Muzzle", {0, 0.03f, 0.07f}}, {"Body", {0, 0.03f, 0.03f}}}},
      {GunKind::Knife, {{"Muzzle", {0, 0.0f, 0.245f}}, {"Blade", {0, 0.004f, 0.15f}}}},
  };
  engine::World world;
  engine::GameObject& holder = world.create_object("Weapons");
  for (const Case& c : cases) {
    SCOPED_TRACE(fps::gun_kind_name(c.kind));
    engine::GameObject& model = fps::build_gun_model(holder, c.kind);
    for (const Named& n : c.parts) {
      SCOPED_TRACE(n.name);
      // All models hang under one holder and each has a "Muzzle", so the search starts at this
      // model and not at the holder.
      engine::GameObject* o = model.find_child(n.name);
      ASSERT_NE(o, nullptr);
      const Vec3 at = o->transform().local_position();
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(at[a], n.at[a], 1e-5f);
    }
  }
}

}  // namespace
