#include <gtest/gtest.h>

#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager1.h"
#include "scenes/boot.h"

using engine::prefs::ProfileStore;
using engine::World;
using scenes::BootSequence;

namespace {

// The boot scene between stand-ins for the scenes it hands over to.
struct Boot : ::testing::Test {
  // Declared before the world, so it is destroyed after it.
  ProfileStore store{":memory:"};
  ProfileStore* previous_store = nullptr;
  World world;

  void SetUp() override {
    previous_store = ProfileStore::current();
    ProfileStore::set_current(&store);
    GameManager1::reset_shared_state();
    world.scenes().add("boot", scenes::build_boot);
    world.scenes().add("range", [](World& w) { w.create_object("Range"); });
  }
  void TearDown() override {
    ProfileStore::set_current(previous_store);
    GameManager1::reset_shared_state();
  }
  // Kept out of SetUp() so that a test can leave scene "1" unregistered.
  void add_mission_scene() {
    world.scenes().add("1", [](World& w) { w.create_object("Mission"); });
  }
  // The scene is only built here; writing and hand-over wait for step(). Use the returned
  // reference before that, because step() replaces the scene.
  BootSequence& load_boot() {
    EXPECT_TRUE(world.load_scene("boot"));
    return *world.find("Boot")->get<BootSequence>();
  }
};

}  // namespace

TEST_F(Boot, FreshProfileGetsItsDefaultsAndTheSharedVolumesFollow) {
  add_mission_scene();
  // Any value other than 0.5 will do: it shows that the boot step changed the volumes.
  GameManager1::sound_volume = 1.0f;
  GameManager1::music_volume = 1.0f;
  BootSequence& boot = load_boot();
  boot.coin_seed = 999999;  // as scene data or the console would set it before the first frame
  boot.can_show_direct_rate_us = true;
  world.step();

  EXPECT_EQ(store.get_int(keys::total_coins), 999999);
  EXPECT_EQ(store.get_int(keys::yes_no_rate_us), 1);
  EXPECT_EQ(store.get_int(keys::weapons_unlocked(1)), 1);
  EXPECT_EQ(GameManager1::sound_volume, 0.5f);
  EXPECT_EQ(GameManager1::music_volume, 0.5f);
  EXPECT_EQ(world.active_scene_name(), "1");
  EXPECT_NE(world.find("Mission"), nullptr);
}

TEST_F(Boot, StoredVolumesLeaveTheSharedVolumesAlone) {
  add_mission_scene();
  store.set_float(keys::sound_value, 0.2f);
  store.set_int(keys::total_coins, 500);
  GameManager1::sound_volume = 0.8f;
  GameManager1::music_volume = 0.8f;
  load_boot();
  world.step();

  EXPECT_EQ(GameManager1::sound_volume, 0.8f) << "sound_value was already stored";
  EXPECT_EQ(GameManager1::music_volume, 0.5f) << "music_value was written this start";
  EXPECT_EQ(store.get_float(keys::sound_value), 0.2f);
  EXPECT_EQ(store.get_int(keys::total_coins), 500);
}

TEST_F(Boot, HandsOverToTheRangeUntilTheMissionSceneIsRegistered) {
  load_boot();
  world.step();
  EXPECT_EQ(world.active_scene_name(), "range");
  EXPECT_EQ(store.get_int(keys::total_coins), 10) << "the defaults are written before any hand-over";
}
