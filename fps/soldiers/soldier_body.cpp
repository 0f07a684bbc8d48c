/*
 * Turns an existing root object into a complete soldier and returns pointers to the parts. The
 * order follows the dependencies: the pose supplies the joints and the rifle, the rifle's muzzle
 * carries the gun's sound, health takes the gun and the finished model's renderers, and the hit
 * boxes refer to health. Soldiers share one animation state machine, but each gets its own pair of
 * blink materials, since one of them takes the uniform's colour. The brain is not added here, so
 * the gun has to find it later.
 */
#include "fps/soldiers/soldier_body.h"

#include <array>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/soldiers/hit_location.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_pose.h"

namespace fps {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kDesignHeight = 1.8f;
constexpr float kEyeHeight = 1.66f;  // of the 1.8 m model
constexpr float kAgentRadius = 0.4f;

// The position of a name is the "AnimState" value that selects it, so 2 means run. Reordering the
// array changes what the brains' numbers do.
constexpr std::array<const char*, 4> kStateNames = {"idle", "walk", "run", "shoot"};

// Makes the object and its HitLocation but no collider; the caller adds the shape. The centre is
// in the joint's own space.
GameObject& hit_box(GameObject& joint, const char* name, SoldierHealth& health, BodyPart part, Vec3 center) {
  GameObject& o = joint.world().create_object(name, &joint);
  o.set_layer(kLayerSoldier);
  o.transform().set_local_position(center);
  HitLocation& h = o.add<HitLocation>();
  h.health = health;
  h.part = part;
  return o;
}

GameObject& box_hit(GameObject& joint, const char* name, SoldierHealth& health, BodyPart part, Vec3 center,
                    Vec3 size) {
  GameObject& o = hit_box(joint, name, health, part, center);
  o.add<engine::physics::BoxCollider>().set_size(size);
  return o;
}

// For sounds started by code at a place in the world. Volume falls linearly between 1 and
// max_distance, so at the distances used below a shot (80) carries further than a death cry (30).
void configure_3d(engine::audio::AudioSource& s, float max_distance) {
  s.set_play_on_awake(false);
  s.set_spatial_blend(1.0f);
  s.set_doppler_level(0.0f);
  s.set_rolloff_mode(engine::audio::RolloffMode::Linear);
  s.set_min_distance(1.0f);
  s.set_max_distance(max_distance);
}

}  // namespace

std::shared_ptr<const engine::anim::AnimatorController> soldier_animator_controller() {
  // Initialised once, on the first call, then shared. Per-soldier state therefore belongs in the
  // Animator, not here.
  static const std::shared_ptr<const engine::anim::AnimatorController> controller = [] {
    using engine::anim::ConditionMode;
    auto c = std::make_shared<engine::anim::AnimatorController>("soldier");
    c->add_int(kAnimStateParameter);
    c->add_trigger(kAttackTrigger);
    c->add_state("idle", 2.4f);
    c->add_state("walk", 1.1f);
    c->add_state("run", 0.7f);
    c->add_state("shoot", 1.0f);
    c->add_state(kFireStateName, 0.3f, false);
    // Direct transitions between the four, not any-state ones, so "fire" plays out.
    for (size_t from = 0; from < kStateNames.size(); ++from)
      for (size_t to = 0; to < kStateNames.size(); ++to)
        if (from != to)
          c->add_transition(kStateNames[from], kStateNames[to])
              .when(kAnimStateParameter, ConditionMode::Equals, static_cast<float>(to))
              .duration(0.15f);
    // An attack can interrupt any state, and the self-transition lets a new one restart "fire"
    // while the last is still playing.
    c->add_any_state_transition(kFireStateName).when(kAttackTrigger, ConditionMode::Trigger).can_transition_to_self(true);
    // The way out is chosen by "AnimState" when "fire" ends, not when it began: a soldier told to
    // run in mid-shot goes straight to run. The exit time of 1 holds these back until the state
    // has played through.
    for (size_t to = 0; to < kStateNames.size(); ++to)
      c->add_transition(kFireStateName, kStateNames[to])
          .when(kAnimStateParameter, ConditionMode::Equals, static_cast<float>(to))
          .exit_time(1.0f)
          .duration(0.1f);
    // Has no condition besides the exit time, so it comes after the numbered ones; taken before
    // them, it would send value 2 to idle instead of run. A value such as 7 matches none of 0 to 3
    // and leaves "fire" here.
    c->add_transition(kFireStateName, "idle").exit_time(1.0f).duration(0.1f);  // an unknown "AnimState"
    return std::shared_ptr<const engine::anim::AnimatorController>(std::move(c));
  }();
  return controller;
}

SoldierBody build_soldier_body(GameObject& root, const SoldierBodyOptions& o) {
  engine::World& world = root.world();
  engine::World::Batch batch(world);
  SoldierBody body;
  body.root = &root;
  root.set_tag("Flesh");
  // A look height of zero or less means the design height. A height of 0.9 gives a scale of 0.5
  // and eyes at 0.83; a height of 0 gives scale 1 and eyes at 1.66.
  float scale = o.look.height > 0 ? o.look.height / kDesignHeight : 1.0f;
  body.eye_height = kEyeHeight * scale;

  auto& animator = root.add<engine::anim::Animator>();
  animator.set_controller(soldier_animator_controller());
  body.animator = &animator;

  SoldierPose& pose = build_soldier_model(root, o.look);
  pose.animator = animator;
  body.pose = &pose;
  body.model = &pose.game_object();

  auto& agent = root.add<engine::nav::NavAgent>();
  agent.set_radius(kAgentRadius);
  // Same fallback as for the scale, so the agent and the eye height describe the same soldier. The
  // radius is not scaled.
  agent.set_height(o.look.height > 0 ? o.look.height : kDesignHeight);
  body.agent = &agent;

  // The rifle.
  body.muzzle = pose.rifle ? pose.rifle->find_child("Muzzle") : nullptr;
  // Without a rifle or a "Muzzle" child the sound goes on the root. gun.muzzle stays null in that
  // case, and the gun then works from a fixed height above its origin.
  GameObject& muzzle = body.muzzle ? *body.muzzle : root;
  auto& gun_audio = muzzle.add<engine::audio::AudioSource>();
  configure_3d(gun_audio, 80.0f);
  body.gun_audio = &gun_audio;
  // gun.brain is left unset, as the brain joins the root only after this function; the gun looks
  // it up when it starts or fires.
  SoldierGun& gun = root.add<SoldierGun>();
  gun.muzzle = body.muzzle;
  gun.audio = gun_audio;
  gun.fire_sound = o.fire_sound;
  gun.reload_sound = o.reload_sound;
  gun.damage = o.damage;
  gun.fire_rate = o.fire_rate;
  gun.bullets_per_clip = o.bullets_per_clip;
  gun.bullets_left = o.bullets_per_clip;
  gun.reload_time = o.reload_time;
  gun.near_hit_chance = o.near_hit_chance;
  gun.near_distance = o.near_distance;
  gun.far_hit_chance = o.far_hit_chance;
  gun.far_distance = o.far_distance;
  body.gun = &gun;

  // Health, with every part of the model listed for blinking.
  SoldierHealth& health = root.add<SoldierHealth>();
  health.hit_points = o.hit_points;
  health.initial_hit_points = o.hit_points;
  health.is_companion = o.companion;
  health.is_sniper = o.sniper;
  health.remove_after = o.remove_after;
  health.gun = gun;
  health.model = body.model;
  // A snapshot of the model as it is now: a mesh added later is not in the list and would not
  // blink with the rest.
  for (auto* r : body.model->get_all_in_children<engine::render::MeshRenderer>(true)) health.renderers.emplace_back(r);
  // The flash is unlit, so it shows plain white whatever the scene's lighting. The ghost keeps the
  // uniform's colour at 0.3 alpha, which needs the transparent blend mode to have an effect.
  auto flash = std::make_shared<engine::render::Material>("soldier blink flash");
  flash->color = {1.0f, 1.0f, 1.0f, 1.0f};
  flash->lit = false;
  auto ghost = std::make_shared<engine::render::Material>("soldier blink ghost");
  ghost->color = {o.look.uniform.r, o.look.uniform.g, o.look.uniform.b, 0.3f};
  ghost->blend = engine::render::BlendMode::Transparent;
  health.blink_material_a = flash;
  health.blink_material_b = ghost;
  body.health = &health;

  // Hit boxes ride on the joints, so they follow the pose and the fall.
  using P = BodyPart;
  body.head_box = &hit_box(*pose.head, "HeadHitBox", health, P::Head, {0, 0.12f, 0});
  body.head_box->add<engine::physics::SphereCollider>().set_radius(0.14f);
  body.torso_box = &box_hit(*pose.torso, "TorsoHitBox", health, P::Torso, {0, 0.2f, 0}, {0.44f, 0.7f, 0.3f});
  // Starts at 2 for the head and torso. Each limb adds one, and one more if it has a knee or
  // elbow: 2 + 4 + 4 = 10 for a fully jointed model, 6 for one without.
  int count = 2;
  // Both legs must exist in the pose, as must both arms below; only the knee and elbow are
  // optional.
  for (GameObject* leg : {pose.left_leg.get(), pose.right_leg.get()}) {
    box_hit(*leg, "UpperLegHitBox", health, P::Limb, {0, -0.21f, 0}, {0.18f, 0.45f, 0.2f});
    // The comma in the next line keeps the extra count inside this condition, so a leg without a
    // knee counts once.
    if (GameObject* knee = leg->find_child("Knee"))
      box_hit(*knee, "LowerLegHitBox", health, P::Limb, {0, -0.22f, 0.02f}, {0.16f, 0.45f, 0.2f}), ++count;
    ++count;
  }
  for (GameObject* arm : {pose.left_arm.get(), pose.right_arm.get()}) {
    box_hit(*arm, "UpperArmHitBox", health, P::Limb, {0, -0.14f, 0}, {0.13f, 0.32f, 0.13f});
    if (GameObject* elbow = arm->find_child("Elbow"))
      box_hit(*elbow, "ForearmHitBox", health, P::Limb, {0, -0.14f, 0}, {0.12f, 0.3f, 0.12f}), ++count;
    ++count;
  }
  body.hit_box_count = count;

  // Where the game's death cry lives; the soldier's death handling plays the first
  // DeathSound found among its children.
  GameObject& cry = world.create_object("DeathSound", &root);
  configure_3d(cry.add<engine::audio::AudioSource>(), 30.0f);
  body.death_sound_slot = &cry;
  return body;
}

}  // namespace fps
