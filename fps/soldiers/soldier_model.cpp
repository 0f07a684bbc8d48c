/*
 * Assembles a soldier from primitive meshes as a tree of game objects and puts a SoldierPose on
 * its root. Below the root the tree has two kinds of node: unscaled joints, which turn or move,
 * and scaled mesh parts that hang from them as leaves. Meshes and materials come from
 * function-local caches that last until the program ends. Joint offsets and the names Elbow and
 * Knee are a contract with SoldierPose, which reads rest positions, looks those names up and
 * solves the arms with fixed bone lengths.
 */
#include "fps/soldiers/soldier_model.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <memory>
#include <utility>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/texture_synth.h"
#include "engine/texture.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_pose.h"

namespace fps {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::MaterialPtr;
using engine::render::MeshPtr;

// The model is laid out for a 1.8 m soldier and scaled to the look's height.
constexpr float kDesignHeight = 1.8f;

// Shared by every soldier: a handful of low-poly primitives, sized by the part's scale.
const MeshPtr& unit_box() {
  static const MeshPtr mesh = engine::render::make_box();
  return mesh;
}
const MeshPtr& unit_sphere() {
  static const MeshPtr mesh = engine::render::make_sphere(0.5f, 10, 7);
  return mesh;
}
// Radius 0.5 but height 2, so a part's y scale is half its length: the barrel's 0.17 gives 0.34,
// reaching from z 0.23 to 0.57 once turned.
const MeshPtr& unit_cylinder() {
  static const MeshPtr mesh = engine::render::make_cylinder(0.5f, 2.0f, 8);
  return mesh;
}
// Rounded-off boxes for the body and kit: the chamfers catch the light on every edge.
const MeshPtr& unit_bevel() {
  static const MeshPtr mesh = engine::render::make_bevel_box(Vec3(1.0f), 0.2f);
  return mesh;
}
const MeshPtr& unit_taper() {
  static const MeshPtr mesh = engine::render::make_tapered_box({0.8f, 0.8f});
  return mesh;
}
// Capsules keep round caps only at their own proportions, so each size gets its mesh.
MeshPtr capsule(float radius, float height) {
  static std::map<std::pair<float, float>, MeshPtr> cache;
  auto& slot = cache[{radius, height}];
  if (!slot) slot = engine::render::make_capsule(radius, height, 8, 3);
  return slot;
}

// One material per name and colour for every soldier, so a squad draws in a few batches.
// Where surfaces are textured, a camouflage of `color` (with `trim` blotches) or a weave.
MaterialPtr material(const char* name, engine::Color color, bool textured = false,
                     engine::render::Pattern pattern = engine::render::Pattern::Grain, engine::Color trim = {}) {
  // Colours are cut to whole 255ths, so 0.33 becomes 84 and nearly equal looks share the first
  // one's material. Pattern and alpha are not in the key: a name has to keep to one pattern, or a
  // later call gets the earlier picture.
  auto key = std::make_tuple(std::string(name), textured, int(color.r * 255), int(color.g * 255), int(color.b * 255),
                             int(trim.r * 255), int(trim.g * 255), int(trim.b * 255));
  static std::map<decltype(key), MaterialPtr> cache;
  MaterialPtr& m = cache[key];
  if (m) return m;
  m = std::make_shared<engine::render::Material>(name);
  m->color = color;
  if (textured) {
    engine::render::PatternSpec spec;
    spec.pattern = pattern;
    spec.size = 128;
    spec.seed = 71;
    spec.scale = 0.75f;
    if (pattern == engine::render::Pattern::Camo) {
      spec.colors[0] = color;
      spec.colors[1] = engine::math::lerp(color, trim, 0.6f);
      spec.colors[2] = engine::math::lerp(color, engine::Color{0.9f, 0.86f, 0.7f, 1}, 0.25f);
      spec.colors[3] = engine::math::lerp(trim, engine::Color{0, 0, 0, 1}, 0.3f);
      spec.contrast = 1.0f;
    }
    auto t = std::make_shared<engine::Texture>(engine::render::synthesize(spec), std::string(name) + "_tex");
    // Drawn again if asked for: the GPU's copy is the only one once uploaded.
    t->set_pixel_source([spec] { return engine::render::synthesize(spec); });
    t->wrap = engine::TextureWrap::Repeat;
    t->filter = engine::TextureFilter::Trilinear;
    if (pattern == engine::render::Pattern::Camo) {
      m->color = engine::Color::white();  // the picture carries the colours
    } else {
      // The tint multiplies the picture, so it is raised by the picture's mean: a mean of 0.8
      // gives a lift of 1.25 and the surface averages back to the asked colour. The 0.5 floor
      // limits the lift to 2. This reads t, so it has to come before the move below.
      const float lift = 1.0f / std::max(0.5f, engine::render::mean_brightness(t->image()));
      m->color = {color.r * lift, color.g * lift, color.b * lift, color.a};
    }
    m->texture = std::move(t);
  }
  return m;
}

GameObject& joint(GameObject& parent, const char* name, Vec3 position) {
  GameObject& o = parent.world().create_object(name, &parent);
  o.transform().set_local_position(position);
  return o;
}

// Nothing is parented to a part, so its uneven scale cannot skew a child when a joint turns. The
// position is the mesh's centre in the joint's space, and angles are in degrees.
GameObject& part(GameObject& parent, const char* name, const MeshPtr& mesh, const MaterialPtr& mat, Vec3 position,
                 Vec3 scale = Vec3(1.0f), Vec3 angles = Vec3(0.0f)) {
  GameObject& o = joint(parent, name, position);
  o.transform().set_local_scale(scale);
  if (angles != Vec3(0.0f)) o.transform().set_local_euler_angles(angles);
  o.add<engine::render::MeshRenderer>(mesh, mat);
  return o;
}

struct Materials {
  MaterialPtr uniform, trim, skin, vest, metal, glove, sole, strap, helmet;
};

void build_leg(GameObject& leg, const Materials& m) {
  part(leg, "Thigh", capsule(0.085f, 0.46f), m.uniform, {0, -0.21f, 0});
  part(leg, "ThighPocket", unit_bevel(), m.vest, {-0.07f, -0.24f, 0.0f}, {0.04f, 0.12f, 0.1f});
  GameObject& knee = joint(leg, "Knee", {0, -0.43f, 0});
  part(knee, "KneePad", unit_sphere(), m.trim, {0, -0.01f, 0.06f}, {0.12f, 0.12f, 0.06f});
  part(knee, "Shin", capsule(0.07f, 0.42f), m.uniform, {0, -0.2f, 0});
  part(knee, "Boot", unit_bevel(), m.trim, {0, -0.385f, 0.04f}, {0.13f, 0.12f, 0.27f});
  part(knee, "BootTop", capsule(0.072f, 0.16f), m.trim, {0, -0.33f, 0});
  part(knee, "Sole", unit_box(), m.sole, {0, -0.445f, 0.04f}, {0.135f, 0.02f, 0.28f});
}

// The elbow's drop of 0.29 and the hand's of 0.27 match kUpperArm and kForearm in
// soldier_pose.cpp. Change them together, or the solved arms no longer bring the hands to the
// rifle.
void build_arm(GameObject& arm, const Materials& m) {
  part(arm, "Shoulder", unit_sphere(), m.uniform, {0, 0, 0}, Vec3(0.15f));
  part(arm, "UpperArm", capsule(0.065f, 0.32f), m.uniform, {0, -0.14f, 0});
  GameObject& elbow = joint(arm, "Elbow", {0, -0.29f, 0});
  part(elbow, "Forearm", capsule(0.055f, 0.28f), m.uniform, {0, -0.12f, 0});
  part(elbow, "Cuff", unit_cylinder(), m.trim, {0, -0.22f, 0}, {0.1f, 0.02f, 0.1f});
  part(elbow, "Hand", unit_sphere(), m.glove, {0, -0.27f, 0}, {0.09f, 0.11f, 0.1f});
}

// Laid out along +z. The pose sends the hands to (0, -0.09, -0.04) at the grip and (0, -0.03,
// 0.28) under the handguard, so moving either part means moving its grip constant as well.
void build_rifle(GameObject& rifle, const Materials& m) {
  part(rifle, "Receiver", unit_bevel(), m.metal, {0, 0, 0.04f}, {0.06f, 0.1f, 0.38f});
  part(rifle, "Handguard", unit_bevel(), m.metal, {0, 0, 0.3f}, {0.065f, 0.07f, 0.2f});
  part(rifle, "Barrel", unit_cylinder(), m.metal, {0, 0.02f, 0.4f}, {0.03f, 0.17f, 0.03f}, {90, 0, 0});
  part(rifle, "FlashHider", unit_cylinder(), m.metal, {0, 0.02f, 0.56f}, {0.04f, 0.02f, 0.04f}, {90, 0, 0});
  part(rifle, "Stock", unit_taper(), m.trim, {0, -0.03f, -0.22f}, {0.05f, 0.11f, 0.2f}, {180, 0, 0});
  part(rifle, "Grip", unit_taper(), m.metal, {0, -0.08f, -0.04f}, {0.04f, 0.09f, 0.05f}, {165, 0, 0});
  part(rifle, "Magazine", unit_taper(), m.metal, {0, -0.11f, 0.1f}, {0.045f, 0.15f, 0.07f}, {190, 0, 0});
  part(rifle, "Sight", unit_box(), m.metal, {0, 0.065f, 0}, {0.02f, 0.035f, 0.1f});
  part(rifle, "FrontSight", unit_box(), m.metal, {0, 0.06f, 0.36f}, {0.012f, 0.05f, 0.015f});
  part(rifle, "Sling", unit_box(), m.trim, {0, -0.06f, 0.12f}, {0.01f, 0.02f, 0.3f}, {-8, 0, 0});
  // A bare marker at the front of the flash hider: its centre at 0.56 plus half its 0.04 length.
  joint(rifle, "Muzzle", {0, 0.02f, 0.58f});
}

}  // namespace

SoldierPose& build_soldier_model(GameObject& parent, const SoldierLook& look) {
  engine::World& world = parent.world();
  engine::World::Batch batch(world);

  using engine::render::Pattern;
  const bool textured = engine::render::textured_surfaces(world);
  Materials m;
  m.uniform = material("soldier uniform", look.uniform, textured, Pattern::Camo, look.trim);
  m.trim = material("soldier trim", look.trim, textured, Pattern::Grain);
  m.skin = material("soldier skin", look.skin);
  // Just over halfway from uniform to trim: with the default look, red goes from 0.33 to about
  // 0.26, which sets the vest apart from both.
  m.vest = material("soldier vest", engine::math::lerp(look.uniform, look.trim, 0.55f), textured, Pattern::Weave);
  m.metal = material("soldier rifle", {0.12f, 0.12f, 0.13f, 1}, textured, Pattern::Brushed);
  m.glove = material("soldier glove", engine::math::lerp(look.trim, look.skin, 0.25f));
  m.helmet = material("soldier helmet", engine::math::lerp(look.trim, look.uniform, 0.35f), textured, Pattern::Grain);
  m.sole = material("soldier sole", {0.07f, 0.07f, 0.07f, 1});
  m.strap = material("soldier strap", engine::math::lerp(look.trim, engine::Color{0, 0, 0, 1}, 0.35f));

  GameObject& root = joint(parent, "SoldierModel", {0, 0, 0});
  // A height of 1.62 gives a scale of 0.9. Zero or a negative height falls back to full size,
  // since it would otherwise flatten or invert the model.
  float scale = look.height > 0 ? look.height / kDesignHeight : 1.0f;
  root.transform().set_local_scale(Vec3(scale));

  GameObject& hips = joint(root, "Hips", {0, 0.95f, 0});
  part(hips, "Pelvis", unit_bevel(), m.uniform, {0, -0.02f, 0}, {0.34f, 0.18f, 0.22f});
  part(hips, "Belt", unit_bevel(), m.trim, {0, 0.07f, 0}, {0.36f, 0.05f, 0.24f});
  part(hips, "Buckle", unit_box(), m.metal, {0, 0.07f, 0.122f}, {0.05f, 0.035f, 0.01f});
  part(hips, "HipPouch", unit_bevel(), m.vest, {0.17f, 0.03f, -0.06f}, {0.06f, 0.1f, 0.1f});
  GameObject& left_leg = joint(hips, "LeftLeg", {-0.11f, -0.06f, 0});
  GameObject& right_leg = joint(hips, "RightLeg", {0.11f, -0.06f, 0});
  build_leg(left_leg, m);
  build_leg(right_leg, m);

  GameObject& torso = joint(hips, "Torso", {0, 0.08f, 0});
  part(torso, "Waist", unit_taper(), m.uniform, {0, 0.26f, 0}, {0.36f, 0.5f, 0.24f}, {180, 0, 0});
  part(torso, "Chest", unit_bevel(), m.uniform, {0, 0.33f, 0}, {0.4f, 0.3f, 0.24f});
  part(torso, "Vest", unit_bevel(), m.vest, {0, 0.25f, 0}, {0.44f, 0.36f, 0.29f});
  part(torso, "Collar", capsule(0.06f, 0.3f), m.uniform, {0, 0.5f, 0}, Vec3(1.0f), {0, 0, 90});
  // The vest's front is at z 0.145 and the pouches start at 0.135, so they sink in slightly and
  // leave no gap. All three share one name, so a lookup by name cannot tell them apart.
  for (float x : {-0.1f, 0.0f, 0.1f})
    part(torso, "Pouches", unit_bevel(), m.trim, {x, 0.13f, 0.165f}, {0.085f, 0.1f, 0.06f});
  for (float x : {-0.13f, 0.13f})
    part(torso, "Strap", unit_box(), m.strap, {x, 0.36f, 0.0f}, {0.05f, 0.02f, 0.3f});
  part(torso, "Pack", unit_bevel(), m.trim, {0, 0.3f, -0.19f}, {0.3f, 0.3f, 0.12f});
  part(torso, "Bedroll", unit_cylinder(), m.vest, {0, 0.47f, -0.19f}, {0.1f, 0.15f, 0.1f}, {0, 0, 90});

  // Stacked up, 0.95 + 0.08 + 0.53 + 0.17 and half the helmet's 0.16 put the top at 1.81, which is
  // what kDesignHeight stands for.
  GameObject& head = joint(torso, "Head", {0, 0.53f, 0});
  part(head, "Neck", capsule(0.055f, 0.14f), m.skin, {0, 0.03f, 0});
  part(head, "Face", unit_sphere(), m.skin, {0, 0.11f, 0.01f}, {0.2f, 0.23f, 0.22f});
  part(head, "Nose", unit_sphere(), m.skin, {0, 0.1f, 0.115f}, {0.04f, 0.05f, 0.04f});
  // One flattened sphere makes both ears: at 0.23 wide it shows 0.015 beyond each side of the 0.2
  // face.
  part(head, "Ears", unit_sphere(), m.skin, {0, 0.11f, 0.0f}, {0.23f, 0.07f, 0.05f});
  part(head, "Helmet", unit_sphere(), m.helmet, {0, 0.17f, -0.005f}, {0.27f, 0.16f, 0.29f});
  part(head, "Brim", unit_cylinder(), m.helmet, {0, 0.14f, 0}, {0.3f, 0.012f, 0.32f});
  part(head, "HelmetBand", unit_cylinder(), m.strap, {0, 0.165f, -0.005f}, {0.275f, 0.012f, 0.295f});
  part(head, "ChinStrap", unit_box(), m.strap, {0, 0.05f, 0.0f}, {0.205f, 0.015f, 0.02f}, {-10, 0, 0});

  GameObject& left_arm = joint(torso, "LeftArm", {-0.26f, 0.47f, 0});
  GameObject& right_arm = joint(torso, "RightArm", {0.26f, 0.47f, 0});
  build_arm(left_arm, m);
  build_arm(right_arm, m);

  // Hangs from the torso, not from a hand: the pose places the rifle first and then bends the arms
  // to reach it. This offset equals the pose's low-ready position.
  GameObject& rifle = joint(torso, "Rifle", {0.04f, 0.22f, 0.2f});
  build_rifle(rifle, m);

  // Sits on the root because a fall moves and turns the component's own transform, leaving the
  // parent where it is. Knees and elbows are not assigned below, as the pose finds them by name on
  // its first late_update. The animator stays unset here, and without one the pose reads
  // anim_state.
  SoldierPose& pose = root.add<SoldierPose>();
  pose.hips = hips;
  pose.torso = torso;
  pose.head = head;
  pose.left_arm = left_arm;
  pose.right_arm = right_arm;
  pose.left_leg = left_leg;
  pose.right_leg = right_leg;
  pose.rifle = rifle;
  return pose;
}

}  // namespace fps
