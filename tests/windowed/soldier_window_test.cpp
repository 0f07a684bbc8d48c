// Soldiers fighting back, in a window: the autoplay's scripted player takes on a campaign
// mission, and a picture is taken whenever a soldier in the middle of the view is in his
// attack: shooting (the animator's shoot state) at the player with nothing between them.
// The pictures go to the "soldiers" folder of the windowed runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/ai.h"
#include "autoplay/scripted_player.h"
#include "engine/anim/animator.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "fps/layers.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_pose.h"
#include "mission/game_manager.h"
#include "mission/mission_hud.h"
#include "tests/windowed/window_fixture.h"

namespace {

class SoldierWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    GameManager::reset_shared_state();
    world.make_current();
    GameManager::ModeNum = 0;
    GameManager::level_no = 30;  // a few waves of several soldiers each
    engine::Random::global().seed_with(5);
    open("1", 2);
  }
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
  }

  // A soldier shooting at the player who is well inside the view and in plain sight.
  const AI* attacker_in_view(const engine::render::Camera& camera) {
    auto& physics = world.service<engine::physics::PhysicsWorld>();
    const engine::Vec3 eye = camera.transform().position();
    for (const AI* ai : world.find_all<AI>()) {
      const auto* health = ai->game_object().get<fps::SoldierHealth>();
      const auto* animator = ai->game_object().get<engine::anim::Animator>();
      if (!ai->AmAttacking || !health || health->dead || !animator) continue;
      if (animator->get_integer(fps::kAnimStateParameter) != fps::kAnimShoot) continue;
      const engine::Vec3 chest = ai->transform().position() + engine::Vec3(0, 1.3f, 0);
      const engine::Vec3 v = camera.world_to_viewport_point(chest);
      if (v.z < 2 || v.z > 45 || v.x < 0.2f || v.x > 0.8f || v.y < 0.2f || v.y > 0.8f) continue;
      engine::physics::RaycastHit hit;
      bool clear = !physics.linecast(eye, chest, &hit, fps::kBulletMask);
      for (const engine::GameObject* o = clear ? nullptr : hit.object; o; o = o->parent())
        clear = clear || o == &ai->game_object();
      if (clear) return ai;
    }
    return nullptr;
  }

  engine::prefs::ProfileStore store{":memory:"};
};

TEST_F(SoldierWindow, SoldiersInTheirAttackShootBackAtThePlayer) {
  autoplay::ScriptedPlayer player(world);
  auto* hud = world.find_path("/GameManager")->get<MissionHud>();
  ASSERT_NE(hud, nullptr);
  const auto* avatar = world.find_first<fps::PlayerAvatar>(true);
  ASSERT_NE(avatar, nullptr);

  int pictures = 0;
  float lowest_health = avatar->hit_points;
  double next_picture = 0;
  for (int frame = 0; frame < 60 * 90 && pictures < 4 && !hud->is_game_ended; ++frame) {
    player.think();
    frames(1);
    lowest_health = std::min(lowest_health, avatar->hit_points);
    const engine::GameObject* cam_object = world.find_with_tag("MainCamera");
    const auto* camera = cam_object ? cam_object->get<engine::render::Camera>() : nullptr;
    if (!camera || world.time().time < next_picture) continue;
    if (attacker_in_view(*camera)) {
      engine::Image img = capture();
      save(img, test::window_out_dir("soldiers") / ("attack_" + std::to_string(++pictures) + ".png"));
      next_picture = world.time().time + 1.5;  // a series, not one moment many times
    }
  }
  EXPECT_TRUE(player.started());
  EXPECT_GE(pictures, 3) << "soldiers seen in their attack";
  EXPECT_LT(lowest_health, 100.0f) << "their shots hit the player";
}

}  // namespace
