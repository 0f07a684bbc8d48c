/*
 * Assembles the player's object tree in one call and returns plain pointers to its parts.
 * Everything but the root hangs below the body, so moving or turning the body carries the camera,
 * guns, lean point and visible model with it. Creation order matters where one part supplies
 * numbers to the next: the mover gives the capsule height and eye height, the sights give the
 * field of view. References between components are set last, because they form cycles, such as the
 * avatar holding the rack and the rack holding the avatar.
 */
#include "fps/rig/player_rig.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/aim_sights.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_model.h"
#include "fps/player/player_mover.h"
#include "fps/player/rig_animations.h"
#include "fps/player/weapon_bob.h"
#include "fps/soldiers/soldier_model.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/weapons/gun_models.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_catalog.h"
#include "fps/weapons/weapon_rack.h"

namespace fps {
namespace {

using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

constexpr Vec3 kBodyOffset{0.0f, 1.355f, 0.0f};    // the body above the root (the capsule's centre)
constexpr Vec3 kDeathCamOffset{0.0f, 1.6f, -3.0f};  // behind and above the body
constexpr float kCapsuleRadius = 0.4f;
constexpr float kLeanRadius = 0.25f;
constexpr float kNearClip = 0.05f;  // the view model sits a few centimetres from the eye

// Reaches only the objects present at the time of the call, so run it after the subtree is
// complete.
void set_layer_recursive(GameObject& o, int layer) {
  o.set_layer(layer);
  for (GameObject* c : o.children()) set_layer_recursive(*c, layer);
}

// Depth-first search: a child's whole subtree is tried before its next sibling, and the first
// match wins. The starting object's own name is not tested. Gives null when nothing matches.
GameObject* find_descendant(GameObject& o, std::string_view name) {
  for (GameObject* c : o.children()) {
    if (c->name() == name) return c;
    if (GameObject* d = find_descendant(*c, name)) return d;
  }
  return nullptr;
}

// One state is enough: the camera controller reads the normalised time of layer 0.
std::shared_ptr<const engine::anim::AnimatorController> camera_controller() {
  // Built on the first call and shared by later ones. It is handed out as const because all the
  // rigs use the same object.
  static const auto controller = [] {
    auto c = std::make_shared<engine::anim::AnimatorController>("player_camera");
    c->add_state("camera_idle", 1.0f, false);
    return std::shared_ptr<const engine::anim::AnimatorController>(c);
  }();
  return controller;
}

// Changes two colours only; the remaining fields, the height among them, keep the SoldierLook
// defaults.
SoldierLook player_look() {
  SoldierLook look;
  look.uniform = {0.26f, 0.3f, 0.36f, 1};  // grey-blue, unlike the olive enemies
  look.trim = {0.14f, 0.15f, 0.17f, 1};
  return look;
}

// Makes one gun object per catalogue entry, in catalogue order. The index in the catalogue, the
// gun's weapon_number and its place in rack.weapons are the same number, and the grenade and knife
// slots use it too. This relies on the rack starting with no weapons.
void fill_rack(engine::World& world, GameObject& holder, WeaponRack& rack, const WeaponCatalog& catalog) {
  rack.weapons.reserve(catalog.weapons.size());
  for (size_t i = 0; i < catalog.weapons.size(); ++i) {
    const WeaponSpec& spec = catalog.weapons[i];
    GameObject& object = world.create_object(spec.name, &holder);
    object.set_layer(kLayerViewModel);
    GunUnit& gun = object.add<GunUnit>();
    apply_spec(spec, gun);
    const int slot = static_cast<int>(i);
    gun.weapon_number = slot;
    gun.rack = rack;
    GameObject& view = build_gun_model(object, spec.kind);
    // The gun object's own layer does not cover the model built beneath it, so the model's parts
    // are set here.
    set_layer_recursive(view, kLayerViewModel);
    gun.view_model = view;
    // Searched at any depth, since the muzzle may sit below another part. Stays null for a model
    // that has none.
    gun.muzzle = find_descendant(view, "Muzzle");
    rack.weapons.emplace_back(gun);
    // The first grenade in the catalogue wins, because a slot is only taken while the number is
    // still negative. With grenades at 3 and 5, grenade_slot stays 3. The knife follows the same
    // rule.
    if (spec.kind == GunKind::Grenade && rack.grenade_slot < 0) rack.grenade_slot = slot;
    if (spec.kind == GunKind::Knife && rack.knife_slot < 0) rack.knife_slot = slot;
  }
  rack.weapon_order = catalog.weapon_order;
  rack.inventory = catalog.inventory;
}

}  // namespace

PlayerRig build_player_rig(engine::World& world, const PlayerRigOptions& options) {
  // Held until the function returns, so the batch spans the wiring at the end as well as the
  // creation of the objects.
  engine::World::Batch batch(world);
  const WeaponCatalog& catalog = options.catalog ? *options.catalog : default_weapon_catalog();
  PlayerRig rig;

  GameObject& root = world.create_object("Player");
  // Yaw is applied to the root alone. The objects below are placed with local offsets and so turn
  // with it.
  root.transform().set_position_and_rotation(options.position, math::angle_axis(options.yaw, math::kUp));
  rig.root = &root;

  // The body. InputMap comes first so every other part reads this frame's controls.
  GameObject& body = world.create_object("FpsPlayer", &root);
  body.set_tag("Player");
  body.set_layer(kLayerPlayer);
  body.transform().set_local_position(kBodyOffset);
  rig.body = &body;
  rig.input_map = &body.add<InputMap>();
  rig.avatar = &body.add<PlayerAvatar>();
  rig.mover = &body.add<PlayerMover>();
  rig.sights = &body.add<AimSights>();
  auto& capsule = body.add<engine::physics::CharacterController>();
  capsule.set_radius(kCapsuleRadius);
  // Read from the mover, which therefore has to be added before the capsule. This keeps the
  // collider and the mover in agreement on the standing height.
  capsule.set_height(rig.mover->stand_height);
  auto& voice = body.add<engine::audio::AudioSource>();
  voice.set_play_on_awake(false);

  // Measured from the body's centre, not from the feet. With the root at height 0, the eye is at
  // 1.355 + stand_eye. The lean point, camera rig and weapons all start at this point.
  const Vec3 eye(0.0f, rig.mover->stand_eye, 0.0f);

  // Has to stay below the body: when a soldier's gun targets this point, it finds the PlayerAvatar
  // by searching up through the parents.
  GameObject& lean = world.create_object("LeanPoint", &body);
  lean.set_layer(kLayerPlayer);
  lean.transform().set_local_position(eye);
  auto& lean_collider = lean.add<engine::physics::SphereCollider>();
  lean_collider.set_radius(kLeanRadius);
  rig.lean_point = &lean;

  GameObject& camera_parent = world.create_object("CameraRig", &body);
  camera_parent.transform().set_local_position(eye);
  rig.camera_parent = &camera_parent;
  rig.look = &camera_parent.add<LookInput>();
  rig.animations = &camera_parent.add<RigAnimations>();

  GameObject& main_camera = world.create_object("MainCamera", &camera_parent);
  main_camera.set_tag("MainCamera");
  auto& camera = main_camera.add<engine::render::Camera>();
  camera.near_clip = kNearClip;
  camera.field_of_view = rig.sights->default_fov;
  main_camera.add<engine::audio::AudioListener>();
  main_camera.add<engine::anim::Animator>().set_controller(camera_controller());
  rig.main_camera = &main_camera;

  // A sibling of the camera rig, not its child, so the guns do not inherit the camera's movement.
  // WeaponBob is given the camera as a reference instead.
  GameObject& weapons = world.create_object("Weapons", &body);
  weapons.set_tag("gun");
  weapons.transform().set_local_position(eye);
  rig.weapons = &weapons;
  rig.rack = &weapons.add<WeaponRack>();
  rig.bob = &weapons.add<WeaponBob>();
  fill_rack(world, weapons, *rig.rack, catalog);

  GameObject& model_holder = world.create_object("PlayerModel", &body);
  rig.player_model = &model_holder.add<PlayerModel>();
  // Built under its own holder, so the layer can be set on the whole third-person model without
  // touching the body's other children.
  SoldierPose& pose = build_soldier_model(model_holder, player_look());
  // On the player's layer: the player's own bullets and the third-person camera pass it.
  set_layer_recursive(model_holder, kLayerPlayer);
  rig.model = &pose.game_object();

  GameObject& replay = world.create_object("DeathReplayCamera", &body);
  auto& replay_camera = replay.add<engine::render::Camera>();
  replay_camera.depth = 1.0f;  // drawn over the main view while the replay shows it
  replay_camera.field_of_view = rig.sights->default_fov;
  // It starts switched off, as its depth would otherwise put it over the main view from the first
  // frame.
  replay.set_active(false);
  rig.death_replay_camera = &replay;

  GameObject& cam_start = world.create_object("DeathCamStart", &body);
  // Relative to the body: with the root at the origin and yaw 0, the start point is at (0, 2.955,
  // -3).
  cam_start.transform().set_local_position(kDeathCamOffset);
  rig.death_cam_start = &cam_start;

  // Wiring.
  PlayerAvatar& avatar = *rig.avatar;
  avatar.input_map = rig.input_map;
  avatar.mover = rig.mover;
  avatar.weapon_rack = rig.rack;
  avatar.look_input = rig.look;
  avatar.audio = voice;
  avatar.weapon_holder = weapons;
  avatar.camera_object = main_camera;
  avatar.death_replay_camera = replay;
  avatar.death_cam_start = cam_start;

  PlayerMover& mover = *rig.mover;
  mover.input_map = rig.input_map;
  mover.look_input = rig.look;
  mover.weapon_rack = rig.rack;
  mover.main_object = root;
  mover.capsule = capsule;
  mover.lean_object = lean;
  mover.lean_collider = lean_collider;

  AimSights& sights = *rig.sights;
  sights.input_map = rig.input_map;
  sights.avatar = rig.avatar;
  sights.mover = rig.mover;
  sights.weapon_rack = rig.rack;
  sights.look_input = rig.look;
  sights.main_camera = main_camera;
  // Starts equal to the field of view given to the main camera above, so the sights and the camera
  // agree before the first update.
  sights.current_fov = sights.default_fov;

  rig.look->input_map = rig.input_map;
  rig.animations->mover = rig.mover;

  WeaponBob& bob = *rig.bob;
  bob.sights = rig.sights;
  bob.mover = rig.mover;
  bob.weapon_rack = rig.rack;
  bob.avatar = rig.avatar;
  bob.main_camera = main_camera;

  PlayerModel& model = *rig.player_model;
  model.look_input = rig.look;
  model.mover = rig.mover;
  model.avatar = rig.avatar;
  // This is the visible soldier below the holder, not the holder that carries PlayerModel itself.
  model.model = pose.game_object();

  WeaponRack& rack = *rig.rack;
  rack.avatar = rig.avatar;
  rack.mover = rig.mover;
  rack.input_map = rig.input_map;
  // The result keeps nothing alive: its pointers are good only as long as the objects exist in the
  // world.
  return rig;
}

}  // namespace fps
