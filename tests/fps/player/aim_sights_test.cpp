/*
 * Drives a complete player rig through its input map and checks the sights: camera field of view,
 * scope view, gun visibility and sway. SetUp switches the input map to scripted control, so tests
 * write its fields and step frames in place of pressing keys. The usual path is to take a gun,
 * hold zoom, let the view ease for a number of frames and compare it with the gun's own field of
 * view.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "fps/player/aim_sights.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "tests/fps/player/player_fixture.h"

namespace {

class SightsTest : public fps_test::PlayerTest {
 protected:
  fps::PlayerRig rig;
  fps::AimSights* sights = nullptr;
  engine::render::Camera* camera = nullptr;
  int first_scopes = 0;

  void SetUp() override {
    rig = rig_on_floor();
    sights = rig.sights;
    camera = rig.main_camera->get<engine::render::Camera>();
    // Scripted, the map does not read devices and leaves held fields such as zoom_held as the test
    // set them.
    rig.input_map->scripted = true;
    rig.avatar->on_first_scope = [this] { ++first_scopes; };
  }
  // Selects a slot and waits past its ready time.
  fps::GunUnit& take(int slot) {
    // The wait matters because a gun that was just selected refuses to raise its sights.
    rig.rack->select_weapon(slot);
    frames(90);
    return *rig.rack->current();
  }
  int slot_of(fps::GunKind kind) const {
    // The first slot with the kind wins; -1 means that no slot holds it.
    for (int i = 0; i < static_cast<int>(rig.rack->weapons.size()); ++i)
      if (rig.rack->gun(i)->kind == kind) return i;
    return -1;
  }
};

TEST_F(SightsTest, SightsRiseWhileHeldAndTheViewNarrowsToTheGunsZoom) {
  fps::GunUnit& gun = take(slot_of(fps::GunKind::AssaultRifle));
  // The checks on narrowing below would prove nothing if the gun's zoom were not tighter than the
  // default view.
  ASSERT_LT(gun.sight_fov(), sights->default_fov);
  EXPECT_FLOAT_EQ(camera->field_of_view, sights->default_fov);

  rig.input_map->zoom_held = true;
  frames(2);
  // The state flips at once while the field of view is still on its way, so two frames catch it
  // between both ends.
  EXPECT_TRUE(rig.avatar->zoomed);
  EXPECT_LT(camera->field_of_view, sights->default_fov);
  EXPECT_GT(camera->field_of_view, gun.sight_fov()) << "the view eases in";
  frames(120);
  EXPECT_NEAR(camera->field_of_view, gun.sight_fov(), 0.01f);
  EXPECT_FLOAT_EQ(sights->current_fov, camera->field_of_view);

  rig.input_map->zoom_held = false;
  frames(120);
  EXPECT_FALSE(rig.avatar->zoomed);
  EXPECT_NEAR(camera->field_of_view, sights->default_fov, 0.01f);
}

TEST_F(SightsTest, TheScopeFollowsTheDial) {
  const int sniper = slot_of(fps::GunKind::SniperRifle);
  ASSERT_GE(sniper, 0);
  fps::GunUnit& gun = take(sniper);
  ASSERT_TRUE(gun.has_scope);
  // The dial runs against the angle: 100 is full magnification and so the smallest field of view,
  // 0 the largest.
  gun.set_scope_zoom(100);
  rig.input_map->zoom_held = true;
  frames(180);
  EXPECT_NEAR(camera->field_of_view, gun.scope_fov_min, 0.01f);
  gun.set_scope_zoom(0);
  // Zoom is still held, so the view has to follow the dial while the scope is up.
  frames(180);
  EXPECT_NEAR(camera->field_of_view, gun.scope_fov_max, 0.01f);
}

TEST_F(SightsTest, LookingThroughTheScopeHidesTheGunUntilTheScopeDrops) {
  fps::GunUnit& sniper = take(slot_of(fps::GunKind::SniperRifle));
  engine::GameObject* view = sniper.view_model.get();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->active_self());
  rig.input_map->zoom_held = true;
  frames(2);
  // The gun is hidden only once the view has nearly arrived; hiding it earlier would make it
  // vanish during the rise.
  EXPECT_FALSE(sights->scope_view) << "still easing in";
  EXPECT_TRUE(view->active_self());
  frames(120);
  EXPECT_TRUE(sights->scope_view);
  EXPECT_FALSE(view->active_self());
  rig.input_map->zoom_held = false;
  // Two frames are enough here: the scope view ends at the start of the way back, not at its end.
  frames(2);
  EXPECT_FALSE(sights->scope_view);
  EXPECT_TRUE(view->active_self());

  // Iron sights are never a scope view.
  fps::GunUnit& rifle = take(slot_of(fps::GunKind::AssaultRifle));
  rig.input_map->zoom_held = true;
  frames(120);
  EXPECT_FALSE(sights->scope_view);
  EXPECT_TRUE(rifle.view_model->active_self());
}

TEST_F(SightsTest, NoSightsForGrenadeKnifeAReloadOrAGunNotYetReady) {
  for (fps::GunKind kind : {fps::GunKind::Grenade, fps::GunKind::Knife}) {
    SCOPED_TRACE(fps::gun_kind_name(kind));
    // Waits out the ready time, so a refusal below comes from the kind of gun and not from the
    // selection.
    take(slot_of(kind));
    rig.input_map->zoom_held = true;
    frames(10);
    EXPECT_FALSE(rig.avatar->zoomed);
    EXPECT_FLOAT_EQ(camera->field_of_view, sights->default_fov);
    rig.input_map->zoom_held = false;
  }

  const int rifle = slot_of(fps::GunKind::AssaultRifle);
  // Selected directly, without the wait in take, to catch the gun before it is ready.
  rig.rack->select_weapon(rifle);
  rig.input_map->zoom_held = true;
  frames(1);
  EXPECT_FALSE(rig.avatar->zoomed) << "just selected";
  // Zoom was held throughout, so the sights rise by themselves once the gun is ready, without a
  // new press.
  frames(90);
  EXPECT_TRUE(rig.avatar->zoomed);

  fps::GunUnit& gun = *rig.rack->current();
  // An empty magazine gives the reload something to do.
  gun.bullets_left = 0;
  gun.reload();
  frames(1);
  ASSERT_TRUE(gun.reloading);
  // Zoom is still held; the reload overrides it.
  EXPECT_FALSE(rig.avatar->zoomed) << "the sights drop for the reload";
}

TEST_F(SightsTest, TheFirstRiseOfTheSightsIsReportedOnce) {
  take(slot_of(fps::GunKind::Pistol));
  // Three separate rises, each long enough to register, must give a single callback.
  for (int i = 0; i < 3; ++i) {
    rig.input_map->zoom_held = true;
    frames(5);
    rig.input_map->zoom_held = false;
    frames(5);
  }
  EXPECT_EQ(first_scopes, 1);
}

TEST_F(SightsTest, SwayTrailsTheLook) {
  rig.look->smoothing = 0;
  for (int i = 0; i < 10; ++i) {
    // Set again before each step, because a scripted look_delta is used up by the frame that reads
    // it.
    rig.input_map->look_delta = {2, 1};  // turning right and up
    world.step();
  }
  // Both offsets are opposite to the turn: right gives a negative side, up a negative raise.
  EXPECT_LT(sights->side, 0.0f);
  EXPECT_LT(sights->raise, 0.0f);
  // With no further look input the gun settles back to its rest position.
  frames(60);
  EXPECT_NEAR(sights->side, 0.0f, 1e-3f);
  EXPECT_NEAR(sights->raise, 0.0f, 1e-3f);
}

}  // namespace
