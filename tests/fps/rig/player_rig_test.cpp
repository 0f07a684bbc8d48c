/*
 * Checks the finished player rig as build_player_rig hands it over: its object tree, tags and
 * layers, its components, the references between them and the guns filled in from the catalogue.
 * Most tests only inspect the result, some without stepping a single frame, so everything they
 * read must be in place when the builder returns. The last two put the rig on a floor and drive it
 * with an injected key, which takes the whole path from device to input map, mover and body.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "fps/player/aim_sights.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_model.h"
#include "fps/player/player_mover.h"
#include "fps/player/rig_animations.h"
#include "fps/player/weapon_bob.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_catalog.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/fps/player/player_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using fps_test::PlayerTest;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class PlayerRigTest : public PlayerTest {};

TEST_F(PlayerRigTest, BuildsTheDocumentedHierarchyWithTagsAndLayers) {
  // A position away from the origin and a heading other than 0 make it visible if either of them
  // is dropped.
  fps::PlayerRig rig = fps::build_player_rig(world, {{3, 0, -2}, 90.0f, nullptr});

  ASSERT_NE(rig.root, nullptr);
  EXPECT_EQ(rig.root->name(), "Player");
  EXPECT_EQ(rig.root->parent(), nullptr);
  EXPECT_EQ(rig.body->name(), "FpsPlayer");
  EXPECT_EQ(rig.body->parent(), rig.root);
  EXPECT_EQ(rig.body->tag(), "Player");
  EXPECT_EQ(rig.body->layer(), fps::kLayerPlayer);
  EXPECT_NEAR(rig.body->transform().local_position().y, 1.355f, 1e-5f);

  // One row for each expected parent link. The lean point, the camera rig and the gun holder are
  // siblings under the body, so the gun does not inherit the camera's motion and has to be placed
  // by code.
  struct Child {
    GameObject* object;
    const char* name;
    GameObject* parent;
  };
  for (const Child& c : {Child{rig.lean_point, "LeanPoint", rig.body}, Child{rig.camera_parent, "CameraRig", rig.body},
                         Child{rig.main_camera, "MainCamera", rig.camera_parent},
                         Child{rig.weapons, "Weapons", rig.body},
                         Child{rig.death_replay_camera, "DeathReplayCamera", rig.body},
                         Child{rig.death_cam_start, "DeathCamStart", rig.body}}) {
    ASSERT_NE(c.object, nullptr) << c.name;
    EXPECT_EQ(c.object->name(), c.name);
    EXPECT_EQ(c.object->parent(), c.parent) << c.name;
  }
  // The object found by name must be the very one that carries the PlayerModel component.
  EXPECT_EQ(rig.body->find_child("PlayerModel"), &rig.player_model->game_object());
  // The visible model may sit at any depth below that object, so this asks for descent and not for
  // a direct parent.
  EXPECT_TRUE(rig.model->is_child_of(rig.player_model->game_object()));

  // Tag lookups return one object, so these also fail if another object is found first under the
  // same tag.
  EXPECT_EQ(world.find_with_tag("Player"), rig.body);
  EXPECT_EQ(world.find_with_tag("MainCamera"), rig.main_camera);
  EXPECT_EQ(world.find_with_tag("gun"), rig.weapons);
  EXPECT_EQ(rig.lean_point->layer(), fps::kLayerPlayer);
  EXPECT_NE(rig.lean_point->get<engine::physics::SphereCollider>(), nullptr);

  // The first behaviour on the body reads the controls.
  EXPECT_EQ(rig.body->behaviours().front().get(), rig.input_map);
  EXPECT_EQ(rig.body->get<fps::PlayerAvatar>(), rig.avatar);
  EXPECT_EQ(rig.body->get<fps::PlayerMover>(), rig.mover);
  EXPECT_EQ(rig.body->get<fps::AimSights>(), rig.sights);
  EXPECT_NE(rig.body->get<engine::physics::CharacterController>(), nullptr);
  EXPECT_EQ(rig.camera_parent->get<fps::LookInput>(), rig.look);
  EXPECT_EQ(rig.camera_parent->get<fps::RigAnimations>(), rig.animations);
  EXPECT_EQ(rig.weapons->get<fps::WeaponRack>(), rig.rack);
  EXPECT_EQ(rig.weapons->get<fps::WeaponBob>(), rig.bob);

  // The root carries the spawn position and heading; the view starts facing it.
  EXPECT_EQ(rig.root->transform().position(), Vec3(3, 0, -2));
  // No frame has run yet, so the builder itself must hand the heading to the look input.
  EXPECT_NEAR(rig.look->yaw, 90.0f, 1e-3f);
}

TEST_F(PlayerRigTest, CamerasAudioAndAnimatorAreInPlace) {
  fps::PlayerRig rig = fps::build_player_rig(world);
  frames(1);

  auto* camera = rig.main_camera->get<engine::render::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(engine::render::Camera::main(world), camera);
  EXPECT_NE(rig.main_camera->get<engine::audio::AudioListener>(), nullptr);
  auto* animator = rig.main_camera->get<engine::anim::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  frames(70);
  // After 71 frames in all the state has played almost to its end or beyond, which shows that
  // stepping the world is enough to drive the animator.
  EXPECT_GT(animator->normalized_time(), 0.99f) << "the camera state plays on with game time";

  // The replay camera waits, off, and never counts as the main camera.
  EXPECT_FALSE(rig.death_replay_camera->active_self());
  EXPECT_NE(rig.death_replay_camera->tag(), "MainCamera");
  ASSERT_NE(rig.death_replay_camera->get<engine::render::Camera>(), nullptr);
  // Switched on for this check only: even while active, the replay camera must not replace the
  // main one, which would change the view during normal play.
  rig.death_replay_camera->set_active(true);
  EXPECT_EQ(engine::render::Camera::main(world), camera);

  // The replay starts behind and above the body.
  const Vec3 start = rig.body->transform().inverse_transform_point(rig.death_cam_start->transform().position());
  EXPECT_GT(start.y, 1.0f);
  EXPECT_LT(start.z, -1.0f);
}

TEST_F(PlayerRigTest, RackHoldsEveryCatalogueGunWithItsViewModel) {
  fps::PlayerRig rig = fps::build_player_rig(world);
  const fps::WeaponCatalog& catalog = fps::default_weapon_catalog();
  // An empty catalogue would let the loop below pass without checking anything.
  ASSERT_FALSE(catalog.weapons.empty());
  // The loop uses a catalogue index as a rack slot, so the sizes must agree before it starts.
  ASSERT_EQ(rig.rack->weapons.size(), catalog.weapons.size());
  EXPECT_EQ(rig.rack->weapon_order, catalog.weapon_order);
  EXPECT_EQ(rig.rack->inventory.size(), catalog.inventory.size());

  for (size_t i = 0; i < catalog.weapons.size(); ++i) {
    const fps::WeaponSpec& spec = catalog.weapons[i];
    fps::GunUnit* gun = rig.rack->gun(static_cast<int>(i));
    // Stops the test here, as the lines below dereference the gun.
    ASSERT_NE(gun, nullptr) << spec.name;
    EXPECT_EQ(gun->game_object().parent(), rig.weapons) << spec.name;
    EXPECT_EQ(gun->display_name, spec.name);
    EXPECT_EQ(gun->kind, spec.kind);
    EXPECT_EQ(gun->weight, spec.weight);
    // Slot, catalogue index and weapon_number are one and the same number. Reordering the
    // catalogue therefore moves the guns in the rack too.
    EXPECT_EQ(gun->weapon_number, static_cast<int>(i));
    EXPECT_EQ(gun->rack.get(), rig.rack);
    ASSERT_TRUE(gun->view_model) << spec.name;
    // The view model belongs below its gun but may be nested deeper than one level.
    EXPECT_TRUE(gun->view_model->is_child_of(gun->game_object()));
    EXPECT_EQ(gun->view_model->layer(), fps::kLayerViewModel);
    ASSERT_TRUE(gun->muzzle) << spec.name;
    EXPECT_EQ(gun->muzzle->name(), "Muzzle");
    // The rack has a single grenade slot and a single knife slot. With two grenades in the
    // catalogue, one of them would fail here.
    if (spec.kind == fps::GunKind::Grenade) {
      EXPECT_EQ(rig.rack->grenade_slot, static_cast<int>(i));
    }
    if (spec.kind == fps::GunKind::Knife) {
      EXPECT_EQ(rig.rack->knife_slot, static_cast<int>(i));
    }
  }
}

// Compares every reference with the object the rig reports, without running a frame. A null or a
// pointer to some other instance fails at the line of the link concerned. A new reference between
// parts needs a line here as well, since a missing link may otherwise show only in play.
TEST_F(PlayerRigTest, EveryPartIsWired) {
  fps::PlayerRig rig = fps::build_player_rig(world);
  const fps::PlayerAvatar& a = *rig.avatar;
  EXPECT_EQ(a.input_map.get(), rig.input_map);
  EXPECT_EQ(a.mover.get(), rig.mover);
  EXPECT_EQ(a.weapon_rack.get(), rig.rack);
  EXPECT_EQ(a.look_input.get(), rig.look);
  // Only its presence can be checked, because the rig is not compared against an audio source of
  // its own here.
  EXPECT_NE(a.audio.get(), nullptr);
  EXPECT_EQ(a.weapon_holder.get(), rig.weapons);
  EXPECT_EQ(a.camera_object.get(), rig.main_camera);
  EXPECT_EQ(a.death_replay_camera.get(), rig.death_replay_camera);
  EXPECT_EQ(a.death_cam_start.get(), rig.death_cam_start);
  EXPECT_FALSE(a.detach_from_root);

  const fps::PlayerMover& m = *rig.mover;
  EXPECT_EQ(m.input_map.get(), rig.input_map);
  EXPECT_EQ(m.look_input.get(), rig.look);
  EXPECT_EQ(m.weapon_rack.get(), rig.rack);
  EXPECT_EQ(m.main_object.get(), rig.root);
  // The rig has no field for the capsule or the lean collider, so the expected objects are fetched
  // from the bodies that carry them.
  EXPECT_EQ(m.capsule.get(), rig.body->get<engine::physics::CharacterController>());
  EXPECT_EQ(m.lean_object.get(), rig.lean_point);
  EXPECT_EQ(m.lean_collider.get(), rig.lean_point->get<engine::physics::SphereCollider>());

  const fps::AimSights& s = *rig.sights;
  EXPECT_EQ(s.input_map.get(), rig.input_map);
  EXPECT_EQ(s.avatar.get(), rig.avatar);
  EXPECT_EQ(s.mover.get(), rig.mover);
  EXPECT_EQ(s.weapon_rack.get(), rig.rack);
  EXPECT_EQ(s.look_input.get(), rig.look);
  EXPECT_EQ(s.main_camera.get(), rig.main_camera);

  EXPECT_EQ(rig.look->input_map.get(), rig.input_map);
  EXPECT_EQ(rig.animations->mover.get(), rig.mover);
  EXPECT_EQ(rig.bob->sights.get(), rig.sights);
  EXPECT_EQ(rig.bob->mover.get(), rig.mover);
  EXPECT_EQ(rig.bob->weapon_rack.get(), rig.rack);
  EXPECT_EQ(rig.bob->avatar.get(), rig.avatar);
  EXPECT_EQ(rig.bob->main_camera.get(), rig.main_camera);
  EXPECT_EQ(rig.player_model->look_input.get(), rig.look);
  EXPECT_EQ(rig.player_model->mover.get(), rig.mover);
  EXPECT_EQ(rig.player_model->avatar.get(), rig.avatar);
  EXPECT_EQ(rig.player_model->model.get(), rig.model);
  // The rack and the avatar point at each other, and so do the rack and the mover, so the builder
  // can set these links only after both ends exist.
  EXPECT_EQ(rig.rack->avatar.get(), rig.avatar);
  EXPECT_EQ(rig.rack->mover.get(), rig.mover);
  EXPECT_EQ(rig.rack->input_map.get(), rig.input_map);
}

TEST_F(PlayerRigTest, WalksForwardOnAFloorUnderTheWKey) {
  // Scripted control stays off, so the injected key has to pass through the input map.
  fps::PlayerRig rig = rig_on_floor({{0, 0, 0}, 0.0f, nullptr});
  EXPECT_TRUE(rig.mover->grounded);
  const Vec3 start = rig.body->transform().position();
  // Standing: the capsule's feet on the floor.
  EXPECT_NEAR(start.y - rig.mover->stand_height * 0.5f, 0.0f, 0.1f);

  // The key counts as held until the matching false below.
  input.inject_key("w", true);
  frames(60);
  const Vec3 walked = rig.body->transform().position();
  // Sixty frames at full walking speed would cover about walk_speed units. The check asks for a
  // quarter of that, which leaves room for getting up to speed.
  EXPECT_GT(walked.z - start.z, 0.5f * rig.mover->walk_speed * 0.5f) << "about a second at walking pace";
  EXPECT_NEAR(walked.x, start.x, 0.05f);
  EXPECT_NEAR(walked.y, start.y, 0.05f);
  EXPECT_TRUE(rig.mover->moving);

  input.inject_key("w", false);
  // Time to slow down: moving has to go false by itself once the key is up.
  frames(60);
  EXPECT_FALSE(rig.mover->moving);
  // The gun travelled with the eye.
  const Vec3 eye = rig.main_camera->transform().position();
  // The gun holder hangs below the body, not the camera, so staying close to the eye shows that it
  // is moved along.
  EXPECT_LT(engine::math::distance(rig.weapons->transform().position(), eye), 0.6f);
}

TEST_F(PlayerRigTest, WalksTheWayTheViewFaces) {
  fps::PlayerRig rig = rig_on_floor({{0, 0, 0}, 90.0f, nullptr});
  const Vec3 start = rig.body->transform().position();
  input.inject_key("w", true);
  frames(45);
  // The difference is in world axes. With a heading of 90 degrees the forward key must therefore
  // show up in x and leave z alone.
  const Vec3 walked = rig.body->transform().position() - start;
  EXPECT_GT(walked.x, 1.0f) << "a heading of 90 degrees faces +x";
  EXPECT_NEAR(walked.z, 0.0f, 0.05f);
}

}  // namespace
