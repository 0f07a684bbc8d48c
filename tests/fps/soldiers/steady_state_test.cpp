// A fight between soldiers allocates nothing once it runs: target searches, shots with
// their flashes, tracers and hits, reloads, poses and blinking all reuse what was made
// up front.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/weapons/impact_effects.h"
#include "tests/fps/soldiers/soldier_scene.h"
#include "tests/support/allocation_counter.h"

namespace {

// Asks the roster for a target every frame and fires whenever the gun is free.
class DuelBrain : public test::TestBrain {
 public:
  engine::Ref<fps::SoldierRoster> roster;
  engine::Ref<fps::SoldierGun> gun;
  float next_shot = 0;

  void update() override {
    if (fps::SoldierRoster* r = roster.get()) r->find_closest_target(*this, transform().position(), 40.0f, factionNum);
    fps::SoldierGun* g = gun.get();
    float now = static_cast<float>(world().time().time);
    if (g && target && !g->reloading && now >= next_shot) {
      next_shot = now + g->fire_rate;
      g->fire_one_shot();
    }
  }
};

class SoldierSteadyState : public test::SoldierScene {};

TEST_F(SoldierSteadyState, TwentySoldiersFightingAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  engine::GameObject& floor = world.create_object("Floor");
  floor.transform().set_position({0, -0.5f, 0});
  floor.add<engine::physics::BoxCollider>().set_size({100, 1, 100});
  world.create_object("ImpactEffects").add<fps::ImpactEffects>();
  player({0, 0.9f, -30});
  for (int i = 0; i < 20; ++i) {
    float a = static_cast<float>(i) / 20.0f * 6.2831853f;
    engine::GameObject& root = world.create_object("Soldier");
    root.transform().set_position({std::cos(a) * 10.0f, 0, std::sin(a) * 10.0f});
    fps::SoldierBodyOptions options;
    options.hit_points = 1e9f;  // nobody dies: the fight goes on at the same size
    options.bullets_per_clip = 6;
    options.reload_time = 0.5f;
    fps::SoldierBody body = fps::build_soldier_body(root, options);
    auto& brain = root.add<DuelBrain>();
    brain.factionNum = i % 2 == 0 ? 1 : 2;
    brain.eyeHeight = body.eye_height;
    brain.roster = *roster;
    brain.gun = *body.gun;
    brain.next_shot = static_cast<float>(i) * 0.02f;
    roster->register_brain(brain);
    body.animator->set_integer(fps::kAnimStateParameter, i % 4);  // every stance
    if (i % 5 == 0) body.health->start_blink();
  }
  frames(120);  // pools filled, paths and caches warm

  long allocations = test::count_allocations(600, [&](int) { world.step(); });
  EXPECT_EQ(allocations, 0);
  int shots = 0;
  for (fps::SoldierGun* g : world.find_all<fps::SoldierGun>()) shots += g->bullets_per_clip - g->bullets_left;
  EXPECT_GT(shots, 0) << "the soldiers did fight";
}

}  // namespace
