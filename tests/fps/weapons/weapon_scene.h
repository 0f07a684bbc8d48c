#pragma once
// Small weapon scenes built in code: a main camera at the origin looking along +z, a
// weapon holder with its rack and a scripted input map, the effects pool, guns made from
// specs, and stand-in soldiers (head, torso and legs boxes with hit locations and a
// health) to shoot at.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/profile_store.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "fps/layers.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/rig_animations.h"
#include "fps/soldiers/hit_location.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/gun_models.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/impact_effects.h"
#include "fps/weapons/weapon_catalog.h"
#include "fps/weapons/weapon_rack.h"

namespace test {

// A gun that always hits where it points, fires every frame and needs no warming up.
inline fps::WeaponSpec plain_gun(fps::GunKind kind = fps::GunKind::AssaultRifle) {
  fps::WeaponSpec s;
  s.name = fps::gun_kind_name(kind);
  s.kind = kind;
  s.bullets_per_clip = 30;
  s.ammo = 90;
  s.max_ammo = 300;
  s.automatic = true;
  s.fire_rate = 0.01f;
  s.spread = 0;
  s.zoom_spread = 0;
  s.damage = 10;
  s.ready_time = 0;
  s.reload_time = 0.5f;
  return s;
}

struct Dummy {
  engine::GameObject* root = nullptr;
  fps::SoldierHealth* health = nullptr;
};

class WeaponScene : public ::testing::Test {
 protected:
  WeaponScene() : previous_store_(engine::prefs::ProfileStore::current()) {
    engine::prefs::ProfileStore::set_current(&store);
    physics = &world.service<engine::physics::PhysicsWorld>();
    camera_object = &world.create_object("MainCamera");
    camera_object->set_tag("MainCamera");
    camera = &camera_object->add<engine::render::Camera>();
    effects = &world.create_object("Effects").add<fps::ImpactEffects>();
    engine::GameObject& controls = world.create_object("Controls");
    input = &controls.add<fps::InputMap>();
    input->scripted = true;
    holder = &world.create_object("Weapons");
    holder->set_tag("gun");
    rack = &holder->add<fps::WeaponRack>();
    rack->input_map = input;
  }
  ~WeaponScene() override { engine::prefs::ProfileStore::set_current(previous_store_); }

  fps::GunUnit& add_gun(const fps::WeaponSpec& spec) {
    engine::World::Batch batch(world);
    engine::GameObject& o = world.create_object(spec.name, holder);
    auto& gun = o.add<fps::GunUnit>();
    fps::apply_spec(spec, gun);
    gun.rack = rack;
    gun.weapon_number = static_cast<int>(rack->weapons.size());
    engine::GameObject& model = fps::build_gun_model(o, spec.kind);
    gun.view_model = model;
    gun.muzzle = model.find_child("Muzzle");
    rack->weapons.push_back(engine::Ref<fps::GunUnit>(gun));
    return gun;
  }

  // The shipped guns with their order and upgrade records.
  void add_catalog_guns() {
    const fps::WeaponCatalog& c = fps::default_weapon_catalog();
    for (const fps::WeaponSpec& s : c.weapons) add_gun(s);
    rack->weapon_order = c.weapon_order;
    rack->inventory = c.inventory;
    rack->grenade_slot = c.slot_of(fps::GunKind::Grenade);
    rack->knife_slot = c.slot_of(fps::GunKind::Knife);
  }

  // A stand-in soldier with its feet at `feet`: legs up to 0.9, torso to 1.45, head above.
  Dummy dummy(engine::Vec3 feet, float hit_points = 1000) {
    engine::World::Batch batch(world);
    Dummy d;
    d.root = &world.create_object("Dummy");
    d.root->set_tag("Flesh");
    d.root->transform().set_position(feet);
    d.health = &d.root->add<fps::SoldierHealth>();
    d.health->hit_points = hit_points;
    box(*d.root, "Legs", {0, 0.45f, 0}, {0.4f, 0.9f, 0.3f}, fps::BodyPart::Limb, d.health);
    box(*d.root, "Torso", {0, 1.175f, 0}, {0.5f, 0.55f, 0.3f}, fps::BodyPart::Torso, d.health);
    box(*d.root, "Head", {0, 1.6f, 0}, {0.26f, 0.3f, 0.26f}, fps::BodyPart::Head, d.health);
    return d;
  }

  // The player: an avatar whose camera is the scene's, and a look input with the rig
  // animation on its object, all wired to the rack.
  fps::PlayerAvatar& add_avatar() {
    engine::World::Batch batch(world);
    engine::GameObject& body = world.create_object("FpsPlayer");
    body.set_tag("Player");
    engine::GameObject& rig = world.create_object("CameraRig", &body);
    look = &rig.add<fps::LookInput>();
    look->input_map = input;
    animations = &rig.add<fps::RigAnimations>();
    avatar = &body.add<fps::PlayerAvatar>();
    avatar->input_map = input;
    avatar->weapon_rack = rack;
    avatar->look_input = look;
    avatar->camera_object = camera_object;
    avatar->weapon_holder = holder;
    rack->avatar = avatar;
    return *avatar;
  }

  engine::GameObject& wall(engine::Vec3 centre, engine::Vec3 size, int layer = fps::kLayerDefault) {
    engine::GameObject& o = world.create_object("Wall");
    o.set_layer(layer);
    o.transform().set_position(centre);
    o.add<engine::physics::BoxCollider>().set_size(size);
    return o;
  }

  void aim_from(engine::Vec3 eye, engine::Vec3 forward = {0, 0, 1}) {
    camera_object->transform().set_position(eye);
    camera_object->transform().set_forward(forward);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  // One frame with the fire control pressed (and held), then released.
  void tap_fire() {
    input->fire_pressed = input->fire_held = true;
    world.step();
    input->fire_pressed = input->fire_held = false;
  }
  // One frame with the edges `set` writes, cleared afterwards.
  template <class F>
  void press(F&& set) {
    set(*input);
    world.step();
    input->fire_pressed = input->reload_pressed = input->grenade_pressed = false;
    input->melee_pressed = input->next_weapon_pressed = false;
    input->select_weapon = -1;
  }

  engine::prefs::ProfileStore store{":memory:"};
  engine::World world;
  engine::physics::PhysicsWorld* physics = nullptr;
  engine::GameObject* camera_object = nullptr;
  engine::render::Camera* camera = nullptr;
  fps::ImpactEffects* effects = nullptr;
  fps::InputMap* input = nullptr;
  engine::GameObject* holder = nullptr;
  fps::WeaponRack* rack = nullptr;
  fps::PlayerAvatar* avatar = nullptr;
  fps::LookInput* look = nullptr;
  fps::RigAnimations* animations = nullptr;

 private:
  static void box(engine::GameObject& root, const char* name, engine::Vec3 at, engine::Vec3 size, fps::BodyPart part,
                  fps::SoldierHealth* health) {
    engine::GameObject& o = root.world().create_object(name, &root);
    o.set_layer(fps::kLayerSoldier);
    o.transform().set_local_position(at);
    o.add<engine::physics::BoxCollider>().set_size(size);
    auto& location = o.add<fps::HitLocation>();
    location.part = part;
    location.health = health;
  }

  engine::prefs::ProfileStore* previous_store_;
};

}  // namespace test
