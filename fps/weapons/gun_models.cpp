/*
 * Assembles each view model from scaled copies of three primitive meshes. build_gun_model makes
 * the root and hands it to a ModelBuilder, and the function for the chosen kind then adds parts,
 * hands and a muzzle point through it. Part positions are relative to the root, with z running
 * forward to the muzzle, y up and negative z back toward the shoulder. Meshes and materials come
 * from one palette that is made on first use and shared by the models.
 */
#include "fps/weapons/gun_models.h"

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "fps/layers.h"

namespace fps {

using engine::Vec3;
using engine::render::MaterialPtr;
using engine::render::MeshPtr;

namespace {

// Shared by every view model: one material per surface, one mesh per primitive.
struct Palette {
  // Models hold these same pointers, so changing a material's colour at run time shows on each
  // part that uses it.
  MaterialPtr skin, sleeve, metal, dark, wood, polymer, olive, steel, lens;
  MeshPtr box, cylinder, sphere;
};

MaterialPtr material(const char* name, engine::Color c) {
  auto m = std::make_shared<engine::render::Material>(name);
  m->color = c;
  return m;
}

// The static is built on the first call and lives until the program ends, which is why
// ModelBuilder can keep a plain reference to it.
const Palette& palette() {
  static const Palette p = [] {
    Palette q;
    q.skin = material("vm_skin", {0.78f, 0.6f, 0.46f, 1});
    q.sleeve = material("vm_sleeve", {0.3f, 0.34f, 0.22f, 1});
    q.metal = material("vm_metal", {0.2f, 0.2f, 0.22f, 1});
    q.dark = material("vm_dark", {0.09f, 0.09f, 0.1f, 1});
    q.wood = material("vm_wood", {0.45f, 0.28f, 0.14f, 1});
    q.polymer = material("vm_polymer", {0.26f, 0.25f, 0.22f, 1});
    q.olive = material("vm_olive", {0.3f, 0.34f, 0.2f, 1});
    q.steel = material("vm_steel", {0.76f, 0.78f, 0.8f, 1});
    q.lens = material("vm_lens", {0.12f, 0.22f, 0.38f, 1});
    q.box = engine::render::make_box();
    // Radius 0.5 and height 2, so a scale of 1 means diameter 1 but length 2; tube makes up for
    // that by halving the length.
    q.cylinder = engine::render::make_cylinder(0.5f, 2.0f, 12);
    q.sphere = engine::render::make_sphere(0.5f, 12, 8);
    return q;
  }();
  return p;
}

class ModelBuilder {
 public:
  // Holds references only, so the root must outlive the builder.
  ModelBuilder(engine::GameObject& root) : root_(root), world_(root.world()), p_(palette()) {}

  engine::GameObject& node(const char* name, engine::GameObject* parent, const Vec3& at, const Vec3& euler = Vec3(0.0f)) {
    // A null parent means the root. Angles are in degrees and, like the position, relative to the
    // parent.
    engine::GameObject& o = world_.create_object(name, parent ? parent : &root_);
    o.set_layer(kLayerViewModel);
    o.transform().set_local_position(at);
    o.transform().set_local_euler_angles(euler);
    return o;
  }
  // A box of full size `size` centred at `at`.
  engine::GameObject& box(const char* name, const MaterialPtr& m, const Vec3& at, const Vec3& size,
                          const Vec3& euler = Vec3(0.0f), engine::GameObject* parent = nullptr) {
    engine::GameObject& o = node(name, parent, at, euler);
    // The size is carried by the part's own scale over a unit box, so an object parented to a box
    // would be stretched with it.
    o.transform().set_local_scale(size);
    o.add<engine::render::MeshRenderer>(p_.box, m);
    return o;
  }
  // A cylinder along z from its centre `at`, `length` long.
  engine::GameObject& tube(const char* name, const MaterialPtr& m, const Vec3& at, float diameter, float length,
                           engine::GameObject* parent = nullptr) {
    // The mesh stands along y; a quarter turn about x lays it along z. The scale applies before
    // that turn, so the length goes into y: a barrel 0.64 long gets a y scale of 0.32, and 0.32
    // times the mesh height of 2 is 0.64 again.
    engine::GameObject& o = node(name, parent, at, Vec3(90.0f, 0.0f, 0.0f));
    o.transform().set_local_scale(Vec3(diameter, length * 0.5f, diameter));
    o.add<engine::render::MeshRenderer>(p_.cylinder, m);
    return o;
  }
  engine::GameObject& ball(const char* name, const MaterialPtr& m, const Vec3& at, float diameter) {
    engine::GameObject& o = node(name, nullptr, at);
    // The sphere mesh has radius 0.5, so the scale equals the diameter.
    o.transform().set_local_scale(Vec3(diameter));
    o.add<engine::render::MeshRenderer>(p_.sphere, m);
    return o;
  }

  // The right hand round the grip and its forearm reaching back to the shoulder.
  void right_hand(const Vec3& grip) {
    // The guns pass the same point here as for their "Grip" box, so a grip that is moved needs its
    // right_hand call moved too. The offsets set the hand slightly below and behind that point.
    box("RightHand", p_.skin, grip + Vec3(0.0f, -0.01f, -0.005f), {0.055f, 0.085f, 0.095f}, {15.0f, 0, 0});
    box("RightForearm", p_.sleeve, grip + Vec3(0.04f, -0.07f, -0.2f), {0.075f, 0.075f, 0.32f}, {-12.0f, -12.0f, 0});
  }
  // The left hand under the fore-end, its forearm reaching back and to the left.
  void left_hand(const Vec3& hold) {
    box("LeftHand", p_.skin, hold + Vec3(0.0f, -0.03f, 0.0f), {0.07f, 0.05f, 0.1f});
    box("LeftForearm", p_.sleeve, hold + Vec3(-0.09f, -0.1f, -0.16f), {0.075f, 0.075f, 0.32f}, {-20.0f, 28.0f, 0});
  }
  // An empty node that draws nothing. Its name is what callers look for, so it must stay "Muzzle".
  void muzzle(const Vec3& at) { node("Muzzle", nullptr, at); }

  const Palette& p() const { return p_; }

 private:
  engine::GameObject& root_;
  engine::World& world_;
  const Palette& p_;
};

// The slide ends at z 0.155 and the barrel at 0.16, so the barrel shows 0.005 in front of it; the
// muzzle point lies another 0.005 ahead.
void pistol(ModelBuilder& b) {
  const Palette& p = b.p();
  b.box("Slide", p.metal, {0, 0.05f, 0.06f}, {0.034f, 0.038f, 0.19f});
  b.box("Frame", p.polymer, {0, 0.022f, 0.045f}, {0.031f, 0.022f, 0.15f});
  b.box("Grip", p.polymer, {0, -0.035f, -0.005f}, {0.03f, 0.1f, 0.045f}, {-15.0f, 0, 0});
  b.box("TriggerGuard", p.polymer, {0, 0.0f, 0.04f}, {0.008f, 0.02f, 0.04f});
  b.box("FrontSight", p.dark, {0, 0.073f, 0.145f}, {0.006f, 0.01f, 0.01f});
  b.tube("Barrel", p.dark, {0, 0.05f, 0.155f}, 0.014f, 0.01f);
  b.right_hand({0, -0.035f, -0.005f});
  // Two-handed hold: the left hand cups the right under the grip.
  b.box("LeftHand", p.skin, {-0.035f, -0.06f, 0.005f}, {0.05f, 0.07f, 0.09f}, {0, 0, 20.0f});
  // This hold does not use left_hand, whose offsets suit a fore-end and would place the hand under
  // the gun instead of beside the grip.
  b.box("LeftForearm", p.sleeve, {-0.1f, -0.11f, -0.17f}, {0.075f, 0.075f, 0.32f}, {-15.0f, 25.0f, 0});
  b.muzzle({0, 0.05f, 0.165f});
}

// Neighbouring parts overlap a little so that no gap shows: the receiver ends at z 0.25 and the
// handguard starts at 0.24, while the barrel starts at 0.42 inside a handguard that ends at 0.44.
// The barrel's tip is at 0.58, just short of the muzzle point.
void assault_rifle(ModelBuilder& b) {
  const Palette& p = b.p();
  b.box("Receiver", p.metal, {0, 0.04f, 0.1f}, {0.05f, 0.07f, 0.3f});
  b.box("Handguard", p.polymer, {0, 0.037f, 0.34f}, {0.056f, 0.056f, 0.2f});
  b.tube("Barrel", p.dark, {0, 0.045f, 0.5f}, 0.02f, 0.16f);
  b.box("FrontSight", p.dark, {0, 0.085f, 0.42f}, {0.01f, 0.04f, 0.015f});
  b.box("CarryRail", p.dark, {0, 0.083f, 0.08f}, {0.03f, 0.016f, 0.16f});
  b.box("Magazine", p.dark, {0, -0.06f, 0.16f}, {0.032f, 0.15f, 0.065f}, {-15.0f, 0, 0});
  b.box("Grip", p.polymer, {0, -0.04f, -0.005f}, {0.03f, 0.09f, 0.04f}, {-18.0f, 0, 0});
  b.box("Stock", p.polymer, {0, 0.025f, -0.17f}, {0.04f, 0.075f, 0.24f});
  b.right_hand({0, -0.04f, -0.005f});
  b.left_hand({0, 0.01f, 0.33f});
  b.muzzle({0, 0.045f, 0.585f});
}

// The left hand is placed at z 0.33, the centre of the pump, so the two belong together when
// either is moved. The barrel runs from 0.1 to 0.6 and starts inside the receiver, which ends at
// 0.125.
void shotgun(ModelBuilder& b) {
  const Palette& p = b.p();
  b.box("Receiver", p.metal, {0, 0.04f, 0.03f}, {0.05f, 0.07f, 0.19f});
  b.tube("Barrel", p.metal, {0, 0.055f, 0.35f}, 0.03f, 0.5f);
  b.tube("MagazineTube", p.dark, {0, 0.022f, 0.28f}, 0.026f, 0.4f);
  b.box("Pump", p.wood, {0, 0.02f, 0.33f}, {0.052f, 0.048f, 0.15f});
  b.box("Bead", p.steel, {0, 0.075f, 0.59f}, {0.008f, 0.008f, 0.008f});
  b.box("Grip", p.wood, {0, -0.035f, -0.07f}, {0.032f, 0.08f, 0.05f}, {-25.0f, 0, 0});
  b.box("Stock", p.wood, {0, 0.0f, -0.22f}, {0.045f, 0.085f, 0.26f}, {-5.0f, 0, 0});
  b.right_hand({0, -0.035f, -0.07f});
  b.left_hand({0, 0.0f, 0.33f});
  b.muzzle({0, 0.055f, 0.605f});
}

void sniper_rifle(ModelBuilder& b) {
  const Palette& p = b.p();
  b.box("Receiver", p.metal, {0, 0.04f, 0.08f}, {0.05f, 0.06f, 0.3f});
  b.tube("Barrel", p.dark, {0, 0.045f, 0.55f}, 0.022f, 0.64f);
  b.box("Forestock", p.wood, {0, 0.02f, 0.33f}, {0.052f, 0.05f, 0.26f});
  b.tube("ScopeTube", p.dark, {0, 0.115f, 0.1f}, 0.036f, 0.3f);
  b.tube("ScopeObjective", p.dark, {0, 0.115f, 0.27f}, 0.056f, 0.06f);
  b.tube("ScopeEyepiece", p.dark, {0, 0.115f, -0.07f}, 0.048f, 0.05f);
  // The objective's front face is at z 0.3, and the lens spans 0.299 to 0.303. It has to stand out
  // that little bit, since a disc inside the solid cylinder would be hidden.
  b.tube("ScopeLens", p.lens, {0, 0.115f, 0.301f}, 0.05f, 0.004f);
  // The mounts span y 0.07 to 0.1, from the top of the receiver to just inside the scope tube,
  // whose underside is at 0.097.
  b.box("ScopeMountFront", p.dark, {0, 0.085f, 0.18f}, {0.02f, 0.03f, 0.02f});
  b.box("ScopeMountRear", p.dark, {0, 0.085f, 0.01f}, {0.02f, 0.03f, 0.02f});
  b.box("Bolt", p.steel, {0.035f, 0.05f, 0.0f}, {0.03f, 0.012f, 0.012f});
  b.box("Magazine", p.dark, {0, -0.02f, 0.1f}, {0.03f, 0.06f, 0.07f});
  b.box("Grip", p.wood, {0, -0.035f, -0.08f}, {0.032f, 0.085f, 0.05f}, {-25.0f, 0, 0});
  b.box("Stock", p.wood, {0, 0.0f, -0.25f}, {0.05f, 0.1f, 0.3f}, {-4.0f, 0, 0});
  b.box("CheekRest", p.wood, {0, 0.06f, -0.22f}, {0.045f, 0.03f, 0.16f});
  b.right_hand({0, -0.035f, -0.08f});
  b.left_hand({0, -0.005f, 0.34f});
  b.muzzle({0, 0.045f, 0.875f});
}

void machine_gun(ModelBuilder& b) {
  const Palette& p = b.p();
  b.box("Receiver", p.metal, {0, 0.04f, 0.1f}, {0.08f, 0.1f, 0.42f});
  b.box("FeedCover", p.dark, {0, 0.1f, 0.06f}, {0.075f, 0.025f, 0.2f});
  b.tube("Shroud", p.dark, {0, 0.045f, 0.42f}, 0.06f, 0.24f);
  // Starts at z 0.53, inside the shroud that ends at 0.54, and ends at 0.75.
  b.tube("Barrel", p.metal, {0, 0.045f, 0.64f}, 0.035f, 0.22f);
  b.box("CarryHandle", p.dark, {0, 0.11f, 0.38f}, {0.02f, 0.05f, 0.1f});
  // Hung on the left: its inner side at x -0.035 reaches 0.005 into the receiver, whose side is at
  // -0.04.
  b.box("BoxMagazine", p.olive, {-0.085f, -0.04f, 0.08f}, {0.1f, 0.13f, 0.13f});
  // The two legs mirror each other in x and in their tilt about z, so change them as a pair.
  b.box("BipodLeft", p.dark, {-0.03f, -0.04f, 0.58f}, {0.012f, 0.14f, 0.012f}, {20.0f, 0, -15.0f});
  b.box("BipodRight", p.dark, {0.03f, -0.04f, 0.58f}, {0.012f, 0.14f, 0.012f}, {20.0f, 0, 15.0f});
  b.box("Grip", p.polymer, {0, -0.045f, -0.03f}, {0.035f, 0.1f, 0.045f}, {-18.0f, 0, 0});
  b.box("Stock", p.polymer, {0, 0.02f, -0.24f}, {0.06f, 0.095f, 0.26f});
  b.right_hand({0, -0.045f, -0.03f});
  b.left_hand({0, -0.01f, 0.3f});
  b.muzzle({0, 0.045f, 0.755f});
}

// The body's front is at z 0.065, half its 0.07 diameter ahead of its centre, and the muzzle point
// sits 0.005 beyond.
void grenade(ModelBuilder& b) {
  const Palette& p = b.p();
  b.ball("Body", p.olive, {0, 0.03f, 0.03f}, 0.07f);
  b.box("Fuse", p.metal, {0, 0.07f, 0.03f}, {0.02f, 0.02f, 0.02f});
  b.box("Spoon", p.metal, {0.0f, 0.045f, 0.0f}, {0.012f, 0.06f, 0.008f}, {-20.0f, 0, 0});
  b.tube("PinRing", p.steel, {0.02f, 0.08f, 0.03f}, 0.025f, 0.004f);
  b.right_hand({0, -0.01f, 0.01f});
  b.muzzle({0, 0.03f, 0.07f});
}

void knife(ModelBuilder& b) {
  const Palette& p = b.p();
  b.box("Handle", p.dark, {0, 0.0f, 0.0f}, {0.024f, 0.03f, 0.11f});
  b.box("Guard", p.metal, {0, 0.0f, 0.06f}, {0.012f, 0.06f, 0.012f});
  b.box("Blade", p.steel, {0, 0.004f, 0.15f}, {0.005f, 0.03f, 0.17f});
  // A small square turned 45 degrees about x, so that one corner points forward. Half its diagonal
  // is about 0.014, which puts the point at z 0.25, a little past the blade's end at 0.235.
  b.box("Tip", p.steel, {0, 0.0f, 0.236f}, {0.005f, 0.02f, 0.02f}, {45.0f, 0, 0});
  b.right_hand({0, 0.0f, 0.0f});
  b.muzzle({0, 0.0f, 0.245f});
}

}  // namespace

// Applied to the root alone, so the part coordinates stay in life-size units: the assault rifle's
// muzzle at z 0.585 comes out 0.4212 from the root, measured in the parent's space.
constexpr float kViewModelScale = 0.72f;

engine::GameObject& build_gun_model(engine::GameObject& parent, GunKind kind) {
  engine::World& world = parent.world();
  // Stays in scope until the return, so it spans the creation of the root and its parts.
  engine::World::Batch batch(world);
  engine::GameObject& root = world.create_object(std::string(gun_kind_name(kind)) + "_view_model", &parent);
  root.set_layer(kLayerViewModel);
  // Built at life size, shown a little smaller: at arm's length a life-size rifle fills a
  // third of a phone's screen.
  root.transform().set_local_scale(engine::Vec3(kViewModelScale));
  ModelBuilder b(root);
  // A value that matches no case leaves a bare root without a "Muzzle" child.
  switch (kind) {
    case GunKind::Pistol: pistol(b); break;
    case GunKind::AssaultRifle: assault_rifle(b); break;
    case GunKind::Shotgun: shotgun(b); break;
    case GunKind::SniperRifle: sniper_rifle(b); break;
    case GunKind::MachineGun: machine_gun(b); break;
    case GunKind::Grenade: grenade(b); break;
    case GunKind::Knife: knife(b); break;
  }
  return root;
}

}  // namespace fps
