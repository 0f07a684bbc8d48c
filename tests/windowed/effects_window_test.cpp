// A fight at the high quality in a window allocates nothing per frame: soldiers shoot at
// the player (their muzzle flashes and its light, casings, hits), shots land on the ground
// round him (puffs, bullet holes) and explosions go off (fire, smoke, their light), with
// sun shadows and the sky drawn every frame.
#include <cmath>

#include "ai/ai.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "fps/player/player_avatar.h"
#include "fps/weapons/impact_effects.h"
#include "hud/in_game_gui.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "tests/support/allocation_counter.h"
#include "tests/windowed/window_fixture.h"
#include "view/camera_control.h"

namespace {

class EffectsWindow : public test::WindowTest {
 protected:
  void SetUp() override {
    previous_ = engine::render::quality();
    engine::render::set_quality(engine::render::Quality::High);
    engine::prefs::ProfileStore::set_current(&store);
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    world.make_current();
    GameManager::ModeNum = 0;
    GameManager::level_no = 30;
    engine::Random::global().seed_with(7);
    open("1", 2);
  }
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
    engine::render::set_quality(previous_);
  }
  engine::render::Quality previous_ = engine::render::Quality::High;
  engine::prefs::ProfileStore store{":memory:"};
};

TEST_F(EffectsWindow, AFightWithEffectsAllocatesNothingPerFrame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocation counting is meaningless under the address sanitizer";
#endif
  ASSERT_EQ(run("click /StartPanel/Card/StartButton"), "1\n");
  frames(30);
  auto* avatar = world.find_first<fps::PlayerAvatar>();
  auto* effects = fps::ImpactEffects::find(world);
  engine::render::Camera* camera = engine::render::Camera::main(world);
  ASSERT_TRUE(avatar && effects && camera);
  // He takes every hit and lives, so the frames stay those of one fight.
  avatar->maximum_hit_points = avatar->hit_points = 1e7f;
  for (AI* ai : world.find_all<AI>()) {
    ai->huntPlayer = true;
    ai->IsAllowToAttack = true;
  }
  for (CameraControl* c : world.find_all<CameraControl>()) c->set_enabled(false);
  const engine::Vec3 eye = camera->transform().position();

  int frame = 0;
  auto step = [&](int) {
    // Looking down at the ground a few metres ahead, turning slowly.
    const float yaw = static_cast<float>(frame) * 3.0f;
    camera->transform().set_position(eye);
    camera->transform().set_euler_angles({35, yaw, 0});
    // The scripted effects draw sparks from the game's generator; it is put back after
    // them, so the soldiers fight exactly as in the headless steady-state test.
    const engine::Random saved = engine::Random::global();
    const float a = static_cast<float>(frame) * 0.7f;
    if (frame % 6 == 0) effects->impact(eye + engine::Vec3(std::sin(a) * 4, -1.6f, std::cos(a) * 4), {0, 1, 0},
                                        frame % 12 ? fps::ImpactKind::Dirt : fps::ImpactKind::Hard);
    if (frame % 60 == 0)
      effects->explosion(eye + engine::Vec3(std::sin(yaw * 0.0174f) * 12, 0, std::cos(yaw * 0.0174f) * 12));
    engine::Random::global() = saved;
    ++frame;
    frames(1);
  };
  // Warm up until the soldiers have closed in, without drawing (that is the slow part
  // here); then draw two full turns of the camera, so every buffer of the renderer is at
  // its size, and every effects pool has been used round.
  camera->set_enabled(false);
  for (int i = 0; i < 60 * 40; ++i) step(i);
  camera->set_enabled(true);
  for (int i = 0; i < 240; ++i) step(i);
  const int live = effects->live_effects();
  EXPECT_GT(live, 10) << "flashes, casings, puffs, holes, fire and smoke are live";
  EXPECT_EQ(test::count_allocations(300, step), 0);
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_FALSE(world.find_first<InGameGUI>()->is_game_ended);
  save(capture(), test::window_out_dir("effects") / "fight_high.png");
}

}  // namespace
