// Firing allocates nothing once the scene runs: rays, hits on soldiers, impacts, tracers,
// muzzle flashes, recoil, sounds and reloads all reuse what was made up front.
#include <gtest/gtest.h>

#include "tests/fps/weapons/weapon_scene.h"
#include "tests/support/allocation_counter.h"

namespace {

class SteadyFire : public test::WeaponScene {};

TEST_F(SteadyFire, HoldingTheTriggerAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  add_avatar();
  fps::WeaponSpec spec = test::plain_gun(fps::GunKind::Shotgun);
  spec.projectile_count = 8;
  spec.spread = 4;
  spec.fire_rate = 0.05f;
  spec.bullets_per_clip = 20;
  spec.ammo = 1000000;
  spec.reload_time = 0.3f;
  spec.damage = 1;
  fps::GunUnit& gun = add_gun(spec);
  wall({0, 0, 15}, {30, 30, 1});
  dummy({0, 0, 6}, 1e9f);
  dummy({0.5f, 0, 8}, 1e9f);
  aim_from({0, 1.3f, 0});
  input->fire_held = true;
  frames(600);  // warm up: pools cycled, voices and render lists at their size
  const int before = gun.ammo;
  const long allocations = test::count_allocations(600, [&](int) { world.step(); });
  EXPECT_LT(gun.ammo, before);  // it kept firing and reloading
  EXPECT_EQ(allocations, 0);
}

}  // namespace
