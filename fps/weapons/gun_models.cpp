/*
 * Builds the first-person model of each weapon, with the hands that hold it, out of simple shapes
 * placed by hand-written coordinates. build_gun_model() makes a scaled root and gives it to a
 * ModelBuilder, and one function per weapon then calls the builder to hang parts under that root.
 * Meshes and materials come from a palette shared by the models, textured or plain, while bevelled
 * boxes come from a cache keyed by size. Coordinates are in metres before the root's scale, with x
 * to the right, y up and z forward to the muzzle. Each weapon function also leaves an empty node
 * called Muzzle at its front end.
 */
#include "fps/weapons/gun_models.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/texture_synth.h"
#include "engine/texture.h"
#include "engine/world.h"
#include "fps/layers.h"

namespace fps {

using engine::Vec3;
using engine::render::MaterialPtr;
using engine::render::MeshPtr;

namespace {

// Shared by every view model: one material per surface, one mesh per primitive; the
// bevelled parts get a mesh per size so their chamfers keep the same depth.
struct Palette {
  // Shared between the models, so a change to one of these at run time shows on each part that
  // uses it.
  MaterialPtr skin, sleeve, cuff, metal, dark, wood, polymer, olive, steel, lens, brass;
  // Drawn at different sizes through the object's scale, unlike the bevelled boxes.
  MeshPtr box, cylinder, sphere, taper_grip, taper_mag, taper_stock, taper_blade;
};

// Gun metal gets fine brushed streaks and wood its grain where surfaces are textured;
// otherwise (headless, low quality) each part is its plain colour.
MaterialPtr material(const char* name, engine::Color c, bool textured, engine::render::Pattern pattern,
                     float contrast, uint32_t seed) {
  auto m = std::make_shared<engine::render::Material>(name);
  m->color = c;
  if (textured) {
    // Copied into the pixel source below, which lives on with the texture after this function's
    // locals are gone.
    engine::render::PatternSpec spec;
    spec.pattern = pattern;
    spec.size = 128;
    spec.seed = seed;
    spec.contrast = contrast;
    auto t = std::make_shared<engine::Texture>(engine::render::synthesize(spec), std::string(name) + "_tex");
    // Drawn again if asked for: the GPU's copy is the only one once uploaded.
    t->set_pixel_source([spec] { return engine::render::synthesize(spec); });
    t->wrap = engine::TextureWrap::Repeat;
    t->filter = engine::TextureFilter::Trilinear;
    // Lifted so the textured part keeps the plain colour's tone.
    const float lift = 1.0f / std::max(0.5f, engine::render::mean_brightness(t->image()));
    // A pattern of mean brightness 0.8 gives a lift of 1.25: metal's 0.2 becomes 0.25, and the
    // texture brings it back to 0.2 on average. The floor of 0.5 holds the lift to 2, so a very
    // dark pattern stays somewhat darker than the plain colour. Alpha is not lifted.
    m->color = {c.r * lift, c.g * lift, c.b * lift, c.a};
    m->texture = std::move(t);
  }
  return m;
}

// Each of the two palettes is built the first time it is asked for and then kept until the program
// ends, so builders can hold on to the reference.
const Palette& palette(bool textured) {
  using engine::render::Pattern;
  auto make = [](bool tx) {
    Palette q;
    // Skin, cuff, lens and brass pass false and stay plain in both palettes; the pattern, contrast
    // and seed given for them are not used.
    q.skin = material("vm_skin", {0.78f, 0.6f, 0.46f, 1}, false, Pattern::Grain, 0, 0);
    q.sleeve = material("vm_sleeve", {0.3f, 0.34f, 0.22f, 1}, tx, Pattern::Weave, 1.2f, 41);
    q.cuff = material("vm_cuff", {0.16f, 0.15f, 0.12f, 1}, false, Pattern::Grain, 0, 0);
    q.metal = material("vm_metal", {0.2f, 0.2f, 0.22f, 1}, tx, Pattern::Brushed, 1.4f, 42);
    q.dark = material("vm_dark", {0.09f, 0.09f, 0.1f, 1}, tx, Pattern::Brushed, 1.0f, 43);
    q.wood = material("vm_wood", {0.45f, 0.28f, 0.14f, 1}, tx, Pattern::Planks, 0.8f, 44);
    q.polymer = material("vm_polymer", {0.26f, 0.25f, 0.22f, 1}, tx, Pattern::Grain, 0.8f, 45);
    q.olive = material("vm_olive", {0.3f, 0.34f, 0.2f, 1}, tx, Pattern::Grain, 1.0f, 46);
    q.steel = material("vm_steel", {0.76f, 0.78f, 0.8f, 1}, tx, Pattern::Brushed, 0.8f, 47);
    q.lens = material("vm_lens", {0.12f, 0.22f, 0.38f, 1}, false, Pattern::Grain, 0, 0);
    q.brass = material("vm_brass", {0.78f, 0.6f, 0.26f, 1}, false, Pattern::Grain, 0, 0);
    q.box = engine::render::make_box();
    // Radius 0.5 and height 2: the diameter can be used as the scale directly, but a length has to
    // be halved, as tube() and post() do.
    q.cylinder = engine::render::make_cylinder(0.5f, 2.0f, 14);
    q.sphere = engine::render::make_sphere(0.5f, 14, 10);
    q.taper_grip = engine::render::make_tapered_box({0.9f, 0.8f}, {0.0f, 0.08f});
    q.taper_mag = engine::render::make_tapered_box({1.0f, 0.85f}, {0.0f, -0.25f});
    // The grip, magazine, stock and blade boxes narrow towards one end. The weapons turn them by
    // about half a turn around x to bring that end underneath.
    q.taper_stock = engine::render::make_tapered_box({0.85f, 1.0f});
    q.taper_blade = engine::render::make_tapered_box({0.3f, 1.0f});
    return q;
  };
  // Two separate statics, so a program that only ever asks for one kind never makes the other's
  // textures.
  if (textured) {
    static const Palette p = make(true);
    return p;
  }
  static const Palette p = make(false);
  return p;
}

// Makes a mesh the first time a size and bevel are seen and hands out the same one afterwards, so
// building a weapon again adds no meshes. The returned reference stays good while the cache grows,
// because a std::map does not move its entries.
const MeshPtr& bevel_mesh(const Vec3& size, float bevel) {
  static std::map<std::tuple<int, int, int, int>, MeshPtr> cache;
  // Whole tenths of a millimetre, as floats make poor keys: 0.034 becomes 340. Sizes that round to
  // the same numbers share the mesh made for the first of them.
  auto mm = [](float f) { return static_cast<int>(std::lround(f * 10000.0f)); };
  // A new key starts with a null pointer, which the next line takes as not made yet.
  MeshPtr& slot = cache[{mm(size.x), mm(size.y), mm(size.z), mm(bevel)}];
  if (!slot) slot = engine::render::make_bevel_box(size, bevel);
  return slot;
}

// Turns a weapon's list of parts into objects under one root. It keeps references only, so the
// root and its world have to outlive it; build_gun_model() uses one as a local and drops it when
// the model is done.
class ModelBuilder {
 public:
  ModelBuilder(engine::GameObject& root, bool textured)
      : root_(root), world_(root.world()), p_(palette(textured)) {}

  // The base of the other part functions: an object on the view model layer, placed relative to
  // its parent, or to the root when that is null. It sets no scale and draws nothing by itself,
  // which is what muzzle() relies on.
  engine::GameObject& node(const char* name, engine::GameObject* parent, const Vec3& at, const Vec3& euler = Vec3(0.0f)) {
    engine::GameObject& o = world_.create_object(name, parent ? parent : &root_);
    o.set_layer(kLayerViewModel);
    o.transform().set_local_position(at);
    o.transform().set_local_euler_angles(euler);
    return o;
  }
  // A box of full size `size` centred at `at`.
  engine::GameObject& box(const char* name, const MaterialPtr& m, const Vec3& at, const Vec3& size,
                          const Vec3& euler = Vec3(0.0f), engine::GameObject* parent = nullptr) {
    return shaped(name, p_.box, m, at, size, euler, parent);
  }
  // A box with its edges cut `bevel` deep (a fifth of its thinnest side by default).
  engine::GameObject& bevel(const char* name, const MaterialPtr& m, const Vec3& at, const Vec3& size,
                            const Vec3& euler = Vec3(0.0f), float depth = -1.0f) {
    // A negative depth asks for the default: a part of 0.05 by 0.04 by 0.3 gets 0.008. Zero is
    // taken as given and cuts nothing.
    const float d = depth >= 0.0f ? depth : std::min({size.x, size.y, size.z}) * 0.2f;
    // The size is already in the mesh, so the scale is left at one; scaling here would stretch the
    // chamfers along with the part.
    engine::GameObject& o = node(name, nullptr, at, euler);
    o.add<engine::render::MeshRenderer>(bevel_mesh(size, d), m);
    return o;
  }
  // Stretches a unit mesh to `size`. A part made this way and passed on as a parent would stretch
  // its children as well.
  engine::GameObject& shaped(const char* name, const MeshPtr& mesh, const MaterialPtr& m, const Vec3& at,
                             const Vec3& size, const Vec3& euler = Vec3(0.0f), engine::GameObject* parent = nullptr) {
    engine::GameObject& o = node(name, parent, at, euler);
    o.transform().set_local_scale(size);
    o.add<engine::render::MeshRenderer>(mesh, m);
    return o;
  }
  // A cylinder along z from its centre `at`, `length` long.
  engine::GameObject& tube(const char* name, const MaterialPtr& m, const Vec3& at, float diameter, float length,
                           engine::GameObject* parent = nullptr) {
    // The mesh stands along y; a quarter turn around x lays it along z.
    engine::GameObject& o = node(name, parent, at, Vec3(90.0f, 0.0f, 0.0f));
    // Half the length, because the mesh is two units high: a 0.16 barrel is scaled by 0.08.
    o.transform().set_local_scale(Vec3(diameter, length * 0.5f, diameter));
    o.add<engine::render::MeshRenderer>(p_.cylinder, m);
    return o;
  }
  // A cylinder standing along y (turrets, knobs).
  engine::GameObject& post(const char* name, const MaterialPtr& m, const Vec3& at, float diameter, float length,
                           const Vec3& euler = Vec3(0.0f)) {
    // Scaled as in tube() but not laid down. The rotation is open to the caller, and the scope's
    // windage knob uses it to point sideways.
    engine::GameObject& o = node(name, nullptr, at, euler);
    o.transform().set_local_scale(Vec3(diameter, length * 0.5f, diameter));
    o.add<engine::render::MeshRenderer>(p_.cylinder, m);
    return o;
  }
  // Takes a size per axis, so the grenade's body can be taller than it is wide.
  engine::GameObject& ball(const char* name, const MaterialPtr& m, const Vec3& at, const Vec3& size) {
    engine::GameObject& o = node(name, nullptr, at);
    o.transform().set_local_scale(size);
    o.add<engine::render::MeshRenderer>(p_.sphere, m);
    return o;
  }
  engine::GameObject& ball(const char* name, const MaterialPtr& m, const Vec3& at, float diameter) {
    return ball(name, m, at, Vec3(diameter));
  }
  // A trigger in a guard below the receiver, `at` the middle of the guard's floor.
  void trigger(const Vec3& at, float length = 0.05f) {
    // Places its parts from the guard's floor, so a weapon gives one point. Only the guard's
    // length varies; the trigger blade keeps its size and its place near the middle.
    box("TriggerGuard", p_.dark, at, {0.008f, 0.005f, length});
    // Follows the floor's front end: 0.023 ahead of the middle for the default length, 0.019 for
    // the pistol's 0.042.
    box("GuardFront", p_.dark, at + Vec3(0, 0.013f, length * 0.5f - 0.002f), {0.008f, 0.03f, 0.005f}, {-10.0f, 0, 0});
    box("Trigger", p_.steel, at + Vec3(0, 0.016f, -0.004f), {0.005f, 0.022f, 0.006f}, {12.0f, 0, 0});
  }

  // The right hand round the grip and its forearm reaching back to the shoulder.
  void right_hand(const Vec3& grip) {
    // The guns pass the centre of their Grip part here, so a grip that is moved needs the same
    // change in this call or the hand lets go of it. The bevel depths are given by hand, larger
    // for the palm than for fingers and thumb.
    bevel("RightHand", p_.skin, grip + Vec3(0.0f, -0.01f, -0.005f), {0.055f, 0.085f, 0.095f}, {15.0f, 0, 0}, 0.016f);
    bevel("RightFingers", p_.skin, grip + Vec3(0.0f, -0.015f, 0.04f), {0.06f, 0.07f, 0.028f}, {15.0f, 0, 0}, 0.011f);
    bevel("RightThumb", p_.skin, grip + Vec3(-0.028f, 0.025f, 0.01f), {0.02f, 0.022f, 0.06f}, {-10.0f, 10.0f, 0}, 0.008f);
    // The sleeve borrows the stock's tapered mesh, stretched to a forearm.
    engine::GameObject& arm = shaped("RightForearm", p_.taper_stock, p_.sleeve, grip + Vec3(0.04f, -0.07f, -0.2f),
                                     {0.075f, 0.075f, 0.32f}, {-12.0f, -12.0f, 0});
    (void)arm;
    // Covers the join of hand and sleeve, and at 0.082 is a little wider than the 0.075 sleeve so
    // that it shows around it.
    tube("RightCuff", p_.cuff, grip + Vec3(0.012f, -0.035f, -0.055f), 0.082f, 0.03f);
  }
  // The left hand under the fore-end, its forearm reaching back and to the left.
  void left_hand(const Vec3& hold) {
    // `hold` lies near the underside of the fore-end and the palm goes below it. For the assault
    // rifle a hold at 0.01 puts the palm's top at 0.005, just under the handguard's lower face at
    // 0.009.
    bevel("LeftHand", p_.skin, hold + Vec3(0.0f, -0.03f, 0.0f), {0.07f, 0.05f, 0.1f}, Vec3(0.0f), 0.016f);
    bevel("LeftFingers", p_.skin, hold + Vec3(0.03f, 0.0f, 0.005f), {0.018f, 0.05f, 0.085f}, {0, 0, -8.0f}, 0.007f);
    bevel("LeftThumb", p_.skin, hold + Vec3(-0.032f, 0.0f, 0.02f), {0.018f, 0.04f, 0.06f}, {0, 0, 8.0f}, 0.007f);
    shaped("LeftForearm", p_.taper_stock, p_.sleeve, hold + Vec3(-0.09f, -0.1f, -0.16f), {0.075f, 0.075f, 0.32f},
           {-20.0f, 28.0f, 0});
  }
  // Has no mesh; it only marks a point that moves and scales with the model.
  void muzzle(const Vec3& at) { node("Muzzle", nullptr, at); }

  const Palette& p() const { return p_; }

 private:
  // Initialized in this order; the world is the root's own, so new parts always land in the same
  // one.
  engine::GameObject& root_;
  engine::World& world_;
  const Palette& p_;
};

// The one gun that does not call left_hand(): its left hand and forearm are placed here, against
// the grip instead of a fore-end.
void pistol(ModelBuilder& b) {
  const Palette& p = b.p();
  b.bevel("Slide", p.metal, {0, 0.05f, 0.06f}, {0.034f, 0.038f, 0.19f}, Vec3(0.0f), 0.006f);
  // The strips are 0.036 wide on a 0.034 slide, so each stands out by a millimetre on both sides.
  // Faces at the same depth would flicker; vents, grooves and rings on the other weapons are
  // oversized in the same way.
  for (int i = 0; i < 4; ++i)
    b.box("Serration", p.dark, {0, 0.052f, -0.022f + 0.008f * static_cast<float>(i)}, {0.036f, 0.026f, 0.003f});
  b.box("EjectionPort", p.dark, {0.012f, 0.062f, 0.075f}, {0.014f, 0.016f, 0.04f});
  b.bevel("Frame", p.polymer, {0, 0.022f, 0.045f}, {0.031f, 0.022f, 0.15f}, Vec3(0.0f), 0.005f);
  b.box("Rail", p.polymer, {0, 0.009f, 0.1f}, {0.024f, 0.006f, 0.05f});
  // 165 degrees is the -15 of the panel and baseplate plus half a turn: the grip leans as they do,
  // but with its tapered end turned over. The other grips and the rifle's magazine combine lean
  // and half turn likewise.
  b.shaped("Grip", p.taper_grip, p.polymer, {0, -0.035f, -0.005f}, {0.032f, 0.1f, 0.048f}, {165.0f, 0, 0});
  b.box("GripPanel", p.dark, {0, -0.035f, -0.006f}, {0.034f, 0.06f, 0.032f}, {-15.0f, 0, 0});
  b.box("Baseplate", p.dark, {0, -0.086f, -0.019f}, {0.03f, 0.008f, 0.048f}, {-15.0f, 0, 0});
  b.box("Hammer", p.dark, {0, 0.058f, -0.04f}, {0.01f, 0.016f, 0.012f}, {-20.0f, 0, 0});
  b.trigger({0, 0.0f, 0.04f}, 0.042f);
  // The notch the front sight sits in when aimed.
  b.box("RearSightLeft", p.dark, {-0.0085f, 0.073f, -0.02f}, {0.009f, 0.01f, 0.008f});
  // The two blocks leave a gap of 0.008 for a front sight 0.006 wide, so a millimetre shows on
  // each side. The three share the height 0.073 and must be moved together.
  b.box("RearSightRight", p.dark, {0.0085f, 0.073f, -0.02f}, {0.009f, 0.01f, 0.008f});
  b.box("FrontSight", p.dark, {0, 0.073f, 0.145f}, {0.006f, 0.01f, 0.01f});
  // Runs from 0.15 to 0.16 while the slide ends at 0.155, so 5 mm of barrel sticks out.
  b.tube("Barrel", p.dark, {0, 0.05f, 0.155f}, 0.014f, 0.01f);
  b.right_hand({0, -0.035f, -0.005f});
  // Two-handed hold: the left hand cups the right under the grip.
  b.bevel("LeftHand", p.skin, {-0.035f, -0.06f, 0.005f}, {0.05f, 0.07f, 0.09f}, {0, 0, 20.0f}, 0.014f);
  b.shaped("LeftForearm", p.taper_stock, p.sleeve, {-0.1f, -0.11f, -0.17f}, {0.075f, 0.075f, 0.32f}, {-15.0f, 25.0f, 0});
  b.muzzle({0, 0.05f, 0.165f});
}

// Built along a bore at height 0.045, which barrel, flash hider and muzzle point share; a change
// to one needs the same in the others.
void assault_rifle(ModelBuilder& b) {
  const Palette& p = b.p();
  b.bevel("Receiver", p.metal, {0, 0.055f, 0.1f}, {0.05f, 0.04f, 0.3f}, Vec3(0.0f), 0.006f);
  b.bevel("LowerReceiver", p.metal, {0, 0.02f, 0.08f}, {0.046f, 0.036f, 0.2f}, Vec3(0.0f), 0.006f);
  b.box("EjectionPort", p.dark, {0.023f, 0.055f, 0.1f}, {0.006f, 0.018f, 0.06f});
  b.box("ForwardAssist", p.dark, {0.028f, 0.06f, 0.03f}, {0.012f, 0.014f, 0.03f});
  b.box("ChargingHandle", p.dark, {0, 0.078f, -0.045f}, {0.03f, 0.008f, 0.02f});
  b.bevel("Handguard", p.polymer, {0, 0.037f, 0.34f}, {0.056f, 0.056f, 0.2f}, Vec3(0.0f), 0.012f);
  for (int i = 0; i < 4; ++i) {
    // The centres fall at 0.27, 0.315, 0.36 and 0.405, within the handguard's span of 0.24 to
    // 0.44.
    const float z = 0.27f + 0.045f * static_cast<float>(i);
    b.box("Vent", p.dark, {0, 0.04f, z}, {0.058f, 0.012f, 0.022f});
  }
  b.box("TopRail", p.dark, {0, 0.069f, 0.34f}, {0.022f, 0.01f, 0.2f});
  b.tube("Barrel", p.dark, {0, 0.045f, 0.5f}, 0.02f, 0.16f);
  b.box("GasBlock", p.dark, {0, 0.055f, 0.455f}, {0.026f, 0.03f, 0.025f});
  b.tube("FlashHider", p.dark, {0, 0.045f, 0.565f}, 0.026f, 0.04f);
  b.box("FrontSight", p.dark, {0, 0.085f, 0.42f}, {0.01f, 0.04f, 0.015f});
  b.box("SightWingLeft", p.dark, {-0.014f, 0.08f, 0.42f}, {0.005f, 0.03f, 0.016f});
  b.box("SightWingRight", p.dark, {0.014f, 0.08f, 0.42f}, {0.005f, 0.03f, 0.016f});
  b.box("CarryRail", p.dark, {0, 0.083f, 0.08f}, {0.03f, 0.016f, 0.16f});
  // With its partner it leaves a gap of 0.01, as wide as the front sight.
  b.box("RearSightLeft", p.dark, {-0.009f, 0.095f, 0.02f}, {0.008f, 0.01f, 0.014f});
  b.box("RearSightRight", p.dark, {0.009f, 0.095f, 0.02f}, {0.008f, 0.01f, 0.014f});
  b.shaped("Magazine", p.taper_mag, p.dark, {0, -0.06f, 0.16f}, {0.032f, 0.15f, 0.065f}, {165.0f, 0, 0});
  // Wider than the magazine, so it closes round the top where the magazine goes in.
  b.box("MagazineWell", p.metal, {0, 0.0f, 0.15f}, {0.04f, 0.03f, 0.075f});
  b.shaped("Grip", p.taper_grip, p.polymer, {0, -0.04f, -0.005f}, {0.03f, 0.09f, 0.04f}, {162.0f, 0, 0});
  b.trigger({0, -0.005f, 0.055f});
  // Reaches from -0.15 to -0.03, into the stock (front at -0.11) and the receiver (back at -0.05),
  // so no gap opens between them.
  b.tube("BufferTube", p.dark, {0, 0.05f, -0.09f}, 0.03f, 0.12f);
  b.shaped("Stock", p.taper_stock, p.polymer, {0, 0.025f, -0.2f}, {0.04f, 0.075f, 0.18f}, {180.0f, 0, 0});
  b.bevel("ButtPad", p.dark, {0, 0.022f, -0.295f}, {0.042f, 0.085f, 0.014f}, Vec3(0.0f), 0.005f);
  b.right_hand({0, -0.04f, -0.005f});
  b.left_hand({0, 0.01f, 0.33f});
  // The front face of the flash hider: 0.565 plus half of 0.04.
  b.muzzle({0, 0.045f, 0.585f});
}

// Barrel and magazine tube lie one above the other, and the pump encloses the lower one. The
// muzzle point is 5 mm past the barrel's end at 0.6.
void shotgun(ModelBuilder& b) {
  const Palette& p = b.p();
  b.bevel("Receiver", p.metal, {0, 0.04f, 0.03f}, {0.05f, 0.07f, 0.19f}, Vec3(0.0f), 0.008f);
  b.box("EjectionPort", p.dark, {0.024f, 0.05f, 0.05f}, {0.006f, 0.025f, 0.07f});
  b.tube("Barrel", p.metal, {0, 0.055f, 0.35f}, 0.03f, 0.5f);
  // Its lower face at 0.0695 is sunk half a millimetre into the barrel, whose top is at 0.07, so
  // the rib does not float.
  b.box("Rib", p.dark, {0, 0.0715f, 0.36f}, {0.008f, 0.004f, 0.48f});
  b.tube("MagazineTube", p.dark, {0, 0.022f, 0.28f}, 0.026f, 0.4f);
  b.tube("BarrelClamp", p.dark, {0, 0.04f, 0.52f}, 0.018f, 0.02f);
  b.box("ClampBridge", p.dark, {0, 0.038f, 0.52f}, {0.012f, 0.03f, 0.02f});
  b.bevel("Pump", p.wood, {0, 0.02f, 0.33f}, {0.052f, 0.048f, 0.15f}, Vec3(0.0f), 0.012f);
  // Five grooves from 0.28 to 0.38, inside the pump's 0.255 to 0.405.
  for (int i = 0; i < 5; ++i)
    b.box("PumpGroove", p.dark, {0, 0.02f, 0.28f + 0.025f * static_cast<float>(i)}, {0.054f, 0.034f, 0.006f});
  b.box("Bead", p.steel, {0, 0.075f, 0.59f}, {0.008f, 0.008f, 0.008f});
  b.shaped("Grip", p.taper_grip, p.wood, {0, -0.035f, -0.07f}, {0.032f, 0.08f, 0.05f}, {155.0f, 0, 0});
  b.trigger({0, -0.003f, 0.0f});
  b.shaped("Stock", p.taper_stock, p.wood, {0, 0.0f, -0.22f}, {0.045f, 0.085f, 0.26f}, {175.0f, 0, 0});
  // Tilted by -5 degrees to sit square on the stock, whose 175 is the same tilt plus half a turn.
  // The sniper rifle pairs -4 with 176; change such angles together.
  b.bevel("ButtPad", p.dark, {0, -0.012f, -0.352f}, {0.047f, 0.1f, 0.016f}, {-5.0f, 0, 0}, 0.006f);
  b.right_hand({0, -0.035f, -0.07f});
  b.left_hand({0, 0.0f, 0.33f});
  b.muzzle({0, 0.055f, 0.605f});
}

// The scope's tube, bells, rings and lens share one axis at height 0.115, so raising the scope
// means changing them all, along with the mounts and knobs.
void sniper_rifle(ModelBuilder& b) {
  const Palette& p = b.p();
  b.bevel("Receiver", p.metal, {0, 0.04f, 0.08f}, {0.05f, 0.06f, 0.3f}, Vec3(0.0f), 0.01f);
  b.tube("Barrel", p.dark, {0, 0.045f, 0.55f}, 0.022f, 0.64f);
  b.tube("BarrelShank", p.dark, {0, 0.045f, 0.27f}, 0.03f, 0.08f);
  b.tube("MuzzleBrake", p.dark, {0, 0.045f, 0.85f}, 0.034f, 0.05f);
  b.box("BrakePort", p.metal, {0, 0.045f, 0.85f}, {0.036f, 0.012f, 0.012f});
  b.bevel("Forestock", p.wood, {0, 0.02f, 0.33f}, {0.052f, 0.05f, 0.26f}, Vec3(0.0f), 0.014f);
  b.tube("ScopeTube", p.dark, {0, 0.115f, 0.1f}, 0.036f, 0.3f);
  b.tube("ScopeObjective", p.dark, {0, 0.115f, 0.27f}, 0.056f, 0.06f);
  b.tube("ScopeBell", p.dark, {0, 0.115f, 0.23f}, 0.046f, 0.03f);
  b.tube("ScopeEyepiece", p.dark, {0, 0.115f, -0.07f}, 0.048f, 0.05f);
  // Pokes 3 mm out of the objective, which ends at 0.3, or it would be hidden inside. Being 0.05
  // wide in a 0.056 housing, it leaves a dark rim.
  b.tube("ScopeLens", p.lens, {0, 0.115f, 0.301f}, 0.05f, 0.004f);
  b.post("ScopeTurret", p.metal, {0, 0.14f, 0.1f}, 0.022f, 0.012f);
  // Turned by 90 degrees around z to lie along x, starting at the tube's side, 0.018 from its
  // axis.
  b.post("ScopeWindage", p.metal, {0.024f, 0.115f, 0.1f}, 0.022f, 0.012f, {0, 0, 90.0f});
  b.tube("ScopeRingFront", p.metal, {0, 0.115f, 0.18f}, 0.042f, 0.014f);
  b.tube("ScopeRingRear", p.metal, {0, 0.115f, 0.01f}, 0.042f, 0.014f);
  // Spans 0.07 to 0.1 in height, from the receiver's top at 0.07 into the tube, whose underside is
  // at 0.097.
  b.box("ScopeMountFront", p.dark, {0, 0.085f, 0.18f}, {0.02f, 0.03f, 0.02f});
  b.box("ScopeMountRear", p.dark, {0, 0.085f, 0.01f}, {0.02f, 0.03f, 0.02f});
  b.box("Bolt", p.steel, {0.035f, 0.05f, 0.0f}, {0.03f, 0.012f, 0.012f});
  b.ball("BoltKnob", p.steel, {0.054f, 0.047f, 0.0f}, 0.02f);
  b.box("Magazine", p.dark, {0, -0.02f, 0.1f}, {0.03f, 0.06f, 0.07f});
  b.trigger({0, -0.008f, 0.0f});
  b.shaped("Grip", p.taper_grip, p.wood, {0, -0.035f, -0.08f}, {0.032f, 0.085f, 0.05f}, {155.0f, 0, 0});
  b.shaped("Stock", p.taper_stock, p.wood, {0, 0.0f, -0.25f}, {0.05f, 0.1f, 0.3f}, {176.0f, 0, 0});
  b.bevel("CheekRest", p.wood, {0, 0.06f, -0.22f}, {0.045f, 0.03f, 0.16f}, Vec3(0.0f), 0.01f);
  b.bevel("ButtPad", p.dark, {0, -0.01f, -0.405f}, {0.052f, 0.115f, 0.016f}, {-4.0f, 0, 0}, 0.006f);
  b.right_hand({0, -0.035f, -0.08f});
  b.left_hand({0, -0.005f, 0.34f});
  // The front face of the muzzle brake: 0.85 plus half of 0.05.
  b.muzzle({0, 0.045f, 0.875f});
}

// The widest of the models, with the ammunition box hung on its left side. Shroud, barrel, flash
// hider and muzzle point share the axis at height 0.045.
void machine_gun(ModelBuilder& b) {
  const Palette& p = b.p();
  b.bevel("Receiver", p.metal, {0, 0.04f, 0.1f}, {0.08f, 0.1f, 0.42f}, Vec3(0.0f), 0.012f);
  b.bevel("FeedCover", p.dark, {0, 0.1f, 0.06f}, {0.075f, 0.025f, 0.2f}, Vec3(0.0f), 0.006f);
  b.box("RearSight", p.dark, {0, 0.118f, -0.02f}, {0.03f, 0.012f, 0.012f});
  b.box("CockingHandle", p.steel, {0.047f, 0.055f, 0.2f}, {0.016f, 0.012f, 0.022f});
  b.tube("Shroud", p.dark, {0, 0.045f, 0.42f}, 0.06f, 0.24f);
  for (int i = 0; i < 5; ++i)
    b.box("ShroudVent", p.metal, {0, 0.045f, 0.33f + 0.045f * static_cast<float>(i)}, {0.062f, 0.014f, 0.018f});
  b.tube("Barrel", p.metal, {0, 0.045f, 0.64f}, 0.035f, 0.22f);
  b.tube("FlashHider", p.dark, {0, 0.045f, 0.74f}, 0.042f, 0.03f);
  b.box("FrontSight", p.dark, {0, 0.085f, 0.52f}, {0.008f, 0.03f, 0.012f});
  b.box("CarryHandle", p.dark, {0, 0.11f, 0.38f}, {0.02f, 0.05f, 0.1f});
  b.bevel("BoxMagazine", p.olive, {-0.085f, -0.04f, 0.08f}, {0.1f, 0.13f, 0.13f}, Vec3(0.0f), 0.01f);
  // Slightly larger than the box in both directions, so it shows as a lip around it.
  b.bevel("BoxLid", p.olive, {-0.085f, 0.03f, 0.08f}, {0.104f, 0.016f, 0.134f}, Vec3(0.0f), 0.005f);
  b.box("BoxLatch", p.dark, {-0.136f, 0.0f, 0.08f}, {0.006f, 0.03f, 0.03f});
  // Each round is 0.013 further right and 0.006 higher than the one before, a slope of about 25
  // degrees, which is also the tilt of the rounds.
  for (int i = 0; i < 4; ++i)
    b.box("BeltRound", p.brass, {-0.05f + 0.013f * static_cast<float>(i), 0.05f + 0.006f * static_cast<float>(i), 0.08f},
          {0.01f, 0.012f, 0.05f}, {0, 0, 25.0f});
  // The legs mirror each other: x and the roll around z change sign, while the 20 degree pitch
  // stays the same.
  b.box("BipodLeft", p.dark, {-0.03f, -0.04f, 0.58f}, {0.012f, 0.14f, 0.012f}, {20.0f, 0, -15.0f});
  b.box("BipodRight", p.dark, {0.03f, -0.04f, 0.58f}, {0.012f, 0.14f, 0.012f}, {20.0f, 0, 15.0f});
  b.box("BipodClamp", p.dark, {0, 0.02f, 0.6f}, {0.07f, 0.02f, 0.03f});
  b.trigger({0, -0.018f, 0.03f});
  b.shaped("Grip", p.taper_grip, p.polymer, {0, -0.045f, -0.03f}, {0.035f, 0.1f, 0.045f}, {162.0f, 0, 0});
  b.shaped("Stock", p.taper_stock, p.polymer, {0, 0.02f, -0.24f}, {0.06f, 0.095f, 0.26f}, {180.0f, 0, 0});
  b.bevel("ButtPad", p.dark, {0, 0.018f, -0.375f}, {0.062f, 0.1f, 0.014f}, Vec3(0.0f), 0.005f);
  b.right_hand({0, -0.045f, -0.03f});
  b.left_hand({0, -0.01f, 0.3f});
  // The front face of the flash hider: 0.74 plus half of 0.03.
  b.muzzle({0, 0.045f, 0.755f});
}

// Held in the right hand alone. The body is centred at z 0.03, and the bands and fuse repeat that
// value to stay on its vertical axis.
void grenade(ModelBuilder& b) {
  const Palette& p = b.p();
  b.ball("Body", p.olive, {0, 0.03f, 0.03f}, {0.07f, 0.08f, 0.07f});
  for (int i = 0; i < 2; ++i)
    b.post("Band", p.olive, {0, 0.016f + 0.026f * static_cast<float>(i), 0.03f}, 0.072f, 0.006f);
  b.post("Fuse", p.metal, {0, 0.075f, 0.03f}, 0.024f, 0.024f);
  b.bevel("Spoon", p.metal, {0.0f, 0.045f, 0.0f}, {0.012f, 0.06f, 0.008f}, {-20.0f, 0, 0}, 0.002f);
  b.tube("PinRing", p.steel, {0.02f, 0.08f, 0.03f}, 0.025f, 0.004f);
  b.right_hand({0, -0.01f, 0.01f});
  // Nothing is fired from here or from the knife, but the node is there, so a search by this name
  // finds one on each weapon; here it is 5 mm ahead of the body.
  b.muzzle({0, 0.03f, 0.07f});
}

// Laid out forward from the handle's centre at the origin, which is also the point given to the
// right hand.
void knife(ModelBuilder& b) {
  const Palette& p = b.p();
  b.bevel("Handle", p.dark, {0, 0.0f, 0.0f}, {0.024f, 0.03f, 0.11f}, Vec3(0.0f), 0.008f);
  for (int i = 0; i < 3; ++i)
    b.box("HandleRing", p.polymer, {0, 0.0f, -0.03f + 0.03f * static_cast<float>(i)}, {0.026f, 0.032f, 0.006f});
  b.bevel("Pommel", p.metal, {0, 0.0f, -0.06f}, {0.028f, 0.034f, 0.012f}, Vec3(0.0f), 0.004f);
  b.bevel("Guard", p.metal, {0, 0.0f, 0.06f}, {0.012f, 0.06f, 0.012f}, Vec3(0.0f), 0.003f);
  // Thin at the edge (below), thick along the spine.
  b.shaped("Blade", p.taper_blade, p.steel, {0, 0.004f, 0.15f}, {0.005f, 0.03f, 0.17f}, {180.0f, 0, 0});
  // Caps the blade's upper edge: the blade ends at 0.019 and this strip runs from 0.0175 to
  // 0.0195.
  b.box("Spine", p.metal, {0, 0.0185f, 0.14f}, {0.005f, 0.002f, 0.15f});
  // A 0.02 square turned by 45 degrees and centred close to the blade's front end at 0.235, so
  // that one corner juts out about 14 mm as the point.
  b.shaped("Tip", p.taper_blade, p.steel, {0, 0.0f, 0.236f}, {0.005f, 0.02f, 0.02f}, {45.0f, 0, 0});
  b.right_hand({0, 0.0f, 0.0f});
  b.muzzle({0, 0.0f, 0.245f});
}

}  // namespace

// Set on the root, so the Muzzle node moves in with the parts: the assault rifle's, at 0.585, ends
// up about 0.42 from the root.
constexpr float kViewModelScale = 0.72f;

// Returns the root, already attached to `parent`, and each call builds a new set of objects. An
// earlier model is not removed here; that is left to the caller.
engine::GameObject& build_gun_model(engine::GameObject& parent, GunKind kind) {
  engine::World& world = parent.world();
  // A named local, so that it lasts until the return and covers the creation of the root and the
  // parts; an unnamed one would end on this very line.
  engine::World::Batch batch(world);
  engine::GameObject& root = world.create_object(std::string(gun_kind_name(kind)) + "_view_model", &parent);
  root.set_layer(kLayerViewModel);
  // Built at life size, shown a little smaller: at arm's length a life-size rifle fills a
  // third of a phone's screen.
  root.transform().set_local_scale(engine::Vec3(kViewModelScale));
  // Asked once per build: a model keeps the materials it was given, and a later change of quality
  // shows only on models built after it.
  ModelBuilder b(root, engine::render::textured_surfaces(world));
  // There is no default: a kind missing from this list would give a bare root without parts or a
  // Muzzle node, so a new GunKind needs its case here.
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
