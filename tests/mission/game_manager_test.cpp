// The shared mission state, the player's death (failure or replay and respawn) and the
// end requests.
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect.h"
#include "frontend/profile_keys.h"
#include "tests/mission/mission_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using mission_test::MissionFixture;

// Adds to the mission fixture a way to choose which enemy counts as attacking when the player
// dies.
class GameManagerTest : public MissionFixture {
 protected:
  // One soldier of the first wave attacks; it is the one the replay follows.
  GameObject& attacker() {
    // Needs a started mission, because front() on an empty list is undefined. Call it before
    // kill_player: the manager's AttackingEnemies holds the flagged soldiers at the death, and
    // stays empty if none is flagged.
    GameObject* s = living().front();
    brain(s).AmAttacking = true;
    return *s;
  }
};

TEST(GameManagerState, StartsWithTheValuesOfAFreshProgramAndIsReachableByName) {
  // The fields are static and shared by the whole test program, so values left by an earlier test
  // have to be cleared before the defaults can be checked.
  GameManager::reset_shared_state();
  (void)engine::class_info_of<GameManager>();
  (void)engine::class_info_of<GameManager1>();
  auto& statics = engine::StaticFields::instance();
  const struct {
    const char* name;
    engine::Value value;
  } cases[] = {
      {"GameManager.level_no", 1},
      {"GameManager.ModeNum", 0},
      {"GameManager.EnemiesTdm", 40},
      {"GameManager.soldier_killed", 0},
      {"GameManager.player_killed", 0},
      {"GameManager.SoldiersKilledByPlayerTDM", 0},
      {"GameManager.head_shot_count", 0},
      {"GameManager.humvee_destroyed", 0},
      {"GameManager.heli_destroyed", 0},
      {"GameManager.weapon_upgrade_no", 0},
      {"GameManager.MapSelected", 0},
      {"GameManager.PlayerSpeed", 19.0f},
      {"GameManager1.isMusicMute", false},
      {"GameManager1.isSoundMute", false},
      {"GameManager1.music_volume", 0.0f},
      {"GameManager1.sound_volume", 0.0f},
      {"GameManager1.make_weapon_selection", false},
  };
  for (const auto& c : cases) {
    const auto* entry = statics.find(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->get(), c.value) << c.name;
  }
  // A write through the name must reach the C++ static itself, which shows that the entry is a
  // live view and not a copy.
  ASSERT_TRUE(statics.find("GameManager.level_no")->set(7));
  EXPECT_EQ(GameManager::level_no, 7);
  // Puts level 7 back to the default so that it does not leak into later tests.
  GameManager::reset_shared_state();
}

TEST_F(GameManagerTest, KillCountersStartFromZeroWhileLevelAndModeCarryOver) {
  level = 1;
  // The counters are made non-zero before the build, so the zeros below can only come from the
  // mission's own start.
  GameManager::soldier_killed = 5;
  GameManager::player_killed = 3;
  GameManager::SoldiersKilledByPlayerTDM = 2;
  GameManager::head_shot_count = 4;
  GameManager::humvee_destroyed = 1;
  GameManager::heli_destroyed = 1;
  GameManager::PlayerSpeed = 12;
  GameManager::MapSelected = 2;
  build();
  step();
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_EQ(GameManager::player_killed, 0);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);
  EXPECT_EQ(GameManager::head_shot_count, 0);
  EXPECT_EQ(GameManager::humvee_destroyed, 0);
  EXPECT_EQ(GameManager::heli_destroyed, 0);
  EXPECT_EQ(GameManager::level_no, 1);
  EXPECT_EQ(GameManager::PlayerSpeed, 12.0f);
  EXPECT_EQ(GameManager::MapSelected, 2);
  EXPECT_FALSE(manager->GameEndedStopShooting);
  // The walker's base speed is the shared one.
  EXPECT_EQ(rig.mover->base_speed(), 12.0f);
}

TEST_F(GameManagerTest, CampaignWithOneLifeEndsLostAtTheFirstDeath) {
  build_and_start();
  // The life is taken before the check: in the campaign 1 becomes 0 and the mission is lost, while
  // 2 becomes 1 and the replay runs.
  rig.avatar->lives = 1;
  attacker();
  // Confirms that the enemies could attack beforehand, so the false after the death is a real
  // change.
  for (GameObject* s : living()) ASSERT_TRUE(brain(s).IsAllowToAttack);

  kill_player();
  EXPECT_EQ(rig.avatar->lives, 0);
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_FALSE(result->game_status);
  for (GameObject* s : living()) EXPECT_FALSE(brain(s).IsAllowToAttack);
  // There is an attacker to follow, yet a final death skips the replay: its camera stays off and
  // the player's canvas stays on.
  EXPECT_FALSE(manager->AllowMoveDeathCam);
  EXPECT_FALSE(rig.death_replay_camera->active_self());
  EXPECT_TRUE(player_canvas->active_self());
  // Three seconds is longer than the 20 replay frames and the respawn wait of about two seconds
  // together, so a respawn would have shown by now.
  run(3.0f);
  EXPECT_EQ(GameManager::player_killed, 0);  // no respawn
  EXPECT_TRUE(rig.avatar->dead);
}

TEST_F(GameManagerTest, CampaignWithTwoLivesReplaysTwentyFramesTowardTheAttacker) {
  build_and_start();
  rig.avatar->lives = 2;
  GameObject& enemy = attacker();
  // Both ends of the flight are read before the death, so InitalPos and DestPos are compared with
  // values taken independently of the replay.
  const Vec3 goal = brain(&enemy).PlayerDeathCamTargetPoint->transform().position();
  const Vec3 start = rig.death_cam_start->transform().position();

  kill_player();
  EXPECT_EQ(rig.avatar->lives, 1);
  EXPECT_FALSE(result->is_game_ended);
  EXPECT_FALSE(player_canvas->active_self());
  for (GameObject* s : living()) EXPECT_FALSE(brain(s).IsAllowToAttack);
  ASSERT_EQ(manager->AttackingEnemies.size(), 1u);
  EXPECT_EQ(manager->SelectedEnemy.get(), &enemy);
  EXPECT_EQ(manager->Cam.get(), rig.death_replay_camera);
  // The camera hangs under the attacker during the replay, which is why the checks below compare
  // world positions.
  EXPECT_EQ(rig.death_replay_camera->parent(), &enemy);
  EXPECT_TRUE(rig.death_replay_camera->active_self());
  EXPECT_TRUE(camera->thirdPersonActive);
  EXPECT_TRUE(manager->AllowMoveDeathCam);
  EXPECT_NEAR(engine::math::distance(manager->InitalPos, start), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::math::distance(manager->DestPos, goal), 0.0f, 1e-4f);

  // The same float steps the replay takes: placed 19 times, 0.05 .. 0.95.
  float t = 1.0f / 20.0f;
  int placements = 0;
  for (int frame = 1; frame <= 19; ++frame) {
    step();
    ASSERT_TRUE(manager->AllowMoveDeathCam) << "frame " << frame;
    const Vec3 expected = engine::math::lerp(manager->InitalPos, manager->DestPos, t);
    EXPECT_NEAR(engine::math::distance(rig.death_replay_camera->transform().position(), expected), 0.0f, 1e-3f)
        << "frame " << frame;
    t += 1.0f / 20.0f;
    ++placements;
  }
  EXPECT_EQ(placements, 19);
  // Adding 0.05 as a float ends slightly above 1, so after the 19th placement the factor is
  // already past the end. The last placement is therefore at 0.95 of the way, and the camera is
  // never put on DestPos itself.
  EXPECT_GT(manager->time_Fac, 1.0f);
  const Vec3 last = rig.death_replay_camera->transform().position();

  step();  // the 20th frame ends the replay
  EXPECT_FALSE(manager->AllowMoveDeathCam);
  EXPECT_FALSE(camera->thirdPersonActive);
  EXPECT_EQ(rig.death_replay_camera->parent(), nullptr);
  // Leaving the parent must not shift the camera: its world position is still that of the 19th
  // placement.
  EXPECT_NEAR(engine::math::distance(rig.death_replay_camera->transform().position(), last), 0.0f, 1e-4f);
  // The camera looks at the soldier, two units above its feet.
  const Vec3 look = engine::math::normalized(enemy.transform().position() + Vec3(0, 2, 0) - last);
  // Both vectors have unit length, so a dot product above 0.999 means the camera is within about
  // 2.6 degrees of the target direction.
  EXPECT_GT(engine::math::dot(rig.death_replay_camera->transform().forward(), look), 0.999f);
  EXPECT_EQ(GameManager::player_killed, 1);  // the respawn sequence started
  EXPECT_EQ(manager->running_routine_count(), 1u);
}

TEST_F(GameManagerTest, CampaignRespawnReleasesTheEnemiesAndKeepsTheHeading) {
  build_and_start();
  rig.avatar->lives = 3;
  // Turns the player away from his starting heading; otherwise a respawn that reset the view could
  // pass the last check unnoticed.
  rig.look->yaw += 37.0f;  // the player had turned before he fell
  step(5);
  const float yaw_before = heading(rig.look->yaw);
  attacker();

  kill_player();
  step(20);
  ASSERT_FALSE(manager->AllowMoveDeathCam);
  // Stops just short of the two-second wait. The loop below then allows at most 14 more frames, so
  // the respawn has to come before about 2.15 seconds. Its cap of 30 keeps a missing respawn from
  // hanging the test.
  run(1.9f);
  EXPECT_TRUE(rig.avatar->dead);
  for (GameObject* s : living()) EXPECT_FALSE(brain(s).IsAllowToAttack);
  int frames = 0;
  while (rig.avatar->dead && frames < 30) {
    step();
    ++frames;
  }
  EXPECT_LT(frames, 15);

  EXPECT_FALSE(rig.avatar->dead);
  EXPECT_EQ(rig.avatar->lives, 2);
  for (GameObject* s : living()) EXPECT_TRUE(brain(s).IsAllowToAttack);
  EXPECT_TRUE(player_canvas->active_self());
  EXPECT_FALSE(rig.death_replay_camera->active_self());
  EXPECT_TRUE(at_one_of(rig.root->transform().position(), starter->SpawningPoints));
  // The root is moved to a spawning point, and the body under it must return to its own offset, so
  // this compares the local position.
  EXPECT_NEAR(engine::math::distance(rig.body->transform().local_position(), Vec3(0, 1.355f, 0)), 0.0f, 0.05f);
  step(10);
  // Uses the angle difference because plain subtraction would fail when the two headings lie on
  // either side of the wrap, such as 359.9 and 0.1.
  EXPECT_NEAR(engine::math::delta_angle(yaw_before, rig.look->yaw), 0.0f, 0.5f);
}

// Nobody attacking at the death: no replay camera, the frames still pass, then the
// respawn, in both modes.
class NoAttackerTest : public GameManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoAttackerTest, DeathRespawnsWithoutAReplayCamera) {
  mode = GetParam();
  build_and_start();
  rig.avatar->lives = 2;
  // Guards the premise of the test: with an attacker present the replay camera would be used.
  for (GameObject* s : living()) ASSERT_FALSE(brain(s).AmAttacking);
  kill_player();
  EXPECT_TRUE(manager->AttackingEnemies.empty());
  EXPECT_FALSE(manager->SelectedEnemy);
  EXPECT_FALSE(rig.death_replay_camera->active_self());
  EXPECT_FALSE(camera->thirdPersonActive);
  EXPECT_FALSE(player_canvas->active_self());
  // The replay state lasts the same 20 frames with nobody to follow, so the respawn timing does
  // not depend on an attacker. The camera meanwhile stays inactive under the player's body.
  step(19);
  EXPECT_TRUE(manager->AllowMoveDeathCam);
  EXPECT_EQ(rig.death_replay_camera->parent(), rig.body);
  EXPECT_FALSE(rig.death_replay_camera->active_self());
  EXPECT_FALSE(camera->thirdPersonActive);
  step();
  EXPECT_FALSE(manager->AllowMoveDeathCam);
  EXPECT_EQ(GameManager::player_killed, 1);
  run(2.1f);
  EXPECT_FALSE(rig.avatar->dead);
  EXPECT_FALSE(result->is_game_ended);
}

INSTANTIATE_TEST_SUITE_P(BothModes, NoAttackerTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                           // These become part of the test names, where GoogleTest accepts only
                           // letters, digits and underscores.
                           return i.param == 0 ? "Campaign" : "TeamDeathmatch";
                         });

TEST_F(GameManagerTest, TeamDeathmatchDeathsNeverEndTheMissionBeforeTheLimit) {
  mode = 1;
  build_and_start();
  rig.avatar->lives = 1;
  for (GameObject* s : living()) ASSERT_TRUE(brain(s).IsAllowToAttack);
  GameObject* first = living().front();
  brain(first).AmAttacking = true;

  kill_player();
  // The same count that loses a campaign. Here lives still go down, even below zero, but do not
  // decide the end.
  EXPECT_EQ(rig.avatar->lives, 0);
  EXPECT_FALSE(result->is_game_ended);
  for (GameObject* s : living()) EXPECT_TRUE(brain(s).IsAllowToAttack);  // the enemies fight on
  ASSERT_EQ(manager->AttackingEnemies.size(), 1u);
  EXPECT_EQ(manager->SelectedEnemy.get(), first);
  step(20);
  run(2.1f);
  EXPECT_FALSE(rig.avatar->dead);
  EXPECT_EQ(GameManager::player_killed, 1);

  // Dying again with no lives left still respawns; the 40th death on the player's side
  // ends the mission, counted when the respawn starts.
  GameManager::player_killed = 38;
  // The counter was set to 38, so this death makes it 39, one short of the limit, and the player
  // still comes back.
  kill_player();
  EXPECT_EQ(rig.avatar->lives, -1);
  step(20);
  run(2.1f);
  EXPECT_FALSE(rig.avatar->dead);
  EXPECT_EQ(GameManager::player_killed, 39);
  EXPECT_FALSE(result->is_game_ended);

  kill_player();
  step(20);
  // Checked after the 20 replay frames and not right after the kill, since the count rises only
  // when the respawn sequence starts.
  EXPECT_EQ(GameManager::player_killed, 40);
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_FALSE(result->game_status);
  for (GameObject* s : living()) EXPECT_FALSE(brain(s).IsAllowToAttack);
  run(2.5f);
  EXPECT_TRUE(rig.avatar->dead);  // no respawn after the loss
}

TEST_F(GameManagerTest, TheFirstEndRequestDecidesTheOutcome) {
  struct Case {
    const char* first;
    const char* second;
    const char* line;
    bool won;
  };
  const Case cases[] = {
      {"game_won_called", "player_dead", "play_mission_accomplished", true},
      {"game_won_called", "game_lost_called", "play_mission_accomplished", true},
      {"player_dead", "game_won_called", "play_generic_mission_fail", false},
  };
  // One mission serves all the cases, so each round first clears the end flags and the recorded
  // voice lines. Without that, the first request of the next case would count as a late one.
  build_and_start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    manager->game_end_called = false;
    result->is_game_ended = false;
    voice->lines.clear();
    const float t0 = now();
    // The assertion also requires that the message found a receiver; a misspelled name would
    // otherwise look like a request that was ignored.
    ASSERT_TRUE(hud_object->send_message(c.first));
    EXPECT_TRUE(manager->is_game_ended());
    // The second request must fall inside the 0.4 second delay between the announcement and the
    // end message, when the outcome could still be overwritten.
    run(0.2f);
    ASSERT_TRUE(hud_object->send_message(c.second));
    EXPECT_EQ(manager->is_game_status, c.won) << "a later request changes nothing";
    ASSERT_EQ(voice->lines.size(), 1u);
    EXPECT_EQ(voice->lines[0], c.line);

    // 0.2 + 0.15 = 0.35 seconds is before the delay runs out, and the next 0.1 brings it to 0.45,
    // just after.
    run(0.15f);
    EXPECT_FALSE(result->is_game_ended);
    run(0.1f);
    EXPECT_TRUE(result->is_game_ended);
    EXPECT_EQ(result->game_status, c.won) << "the message carries the announced outcome";
    // The end can only arrive on a frame, so the tolerance is one and a half frames at 60 a
    // second.
    EXPECT_NEAR(result->ended_at - t0, 0.4f, 1.5f / 60.0f);
    EXPECT_EQ(voice->lines.size(), 1u);
  }
}

TEST_F(GameManagerTest, EndRequestsOfEitherOutcome) {
  struct Case {
    const char* name;
    const char* line;
    bool won;
  };
  const Case cases[] = {
      {"game_won_called", "play_mission_accomplished", true},
      {"game_lost_called", "play_generic_mission_fail", false},
      {"player_dead", "play_generic_mission_fail", false},
  };
  build_and_start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->game_end_called = false;
    result->is_game_ended = false;
    voice->lines.clear();
    ASSERT_TRUE(hud_object->send_message(c.name));  // the scene-bound entry points
    ASSERT_EQ(voice->lines.size(), 1u);
    EXPECT_EQ(voice->lines[0], c.line);
    // Longer than the 0.4 second delay, so the end message has arrived.
    run(0.5f);
    EXPECT_TRUE(result->is_game_ended);
    EXPECT_EQ(result->game_status, c.won);
  }
}

TEST_F(GameManagerTest, WithoutAnAnnouncerTheEndMessageStillArrives) {
  // Set before the build, so the mission is put together without the announcer.
  with_voice = false;
  build_and_start();
  manager->game_won_called();
  run(0.5f);
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_TRUE(result->game_status);
}

TEST_F(GameManagerTest, CallGameWonEndsAtOnce) {
  build_and_start();
  // No time is run before the checks: this path skips both the announcement and its delay.
  manager->CallGameWon();
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_TRUE(result->game_status);
  EXPECT_FALSE(manager->is_game_ended());  // not an announced end
}

TEST_F(GameManagerTest, MissionFieldsAndOperationsAreReachableByName) {
  build_and_start();
  const engine::ClassInfo& info = manager->class_info();
  for (const char* m : {"CallGameFail", "MoveDeathReplayCam", "CallGameWon", "player_dead", "game_lost_called",
                        "game_won_called", "call_game_end", "send_msg_for_game_end", "is_game_ended"})
    EXPECT_NE(info.find_method(m), nullptr) << m;
  for (const char* f : {"WaveSystem", "PlayerCanvas", "MyPlayer", "frames", "time_Fac", "game_end_called"})
    EXPECT_NE(info.find_field(f), nullptr) << f;
  // The console's call: a message that ends the mission.
  EXPECT_TRUE(hud_object->send_message("game_won_called"));
  // This method returns a value, unlike the usual message handler, and must still be accepted as a
  // message.
  EXPECT_TRUE(hud_object->send_message("is_game_ended"));
  run(0.5f);
  EXPECT_TRUE(result->is_game_ended);
}

TEST(GameManager1Test, MuteFlagsComeFromTheProfile) {
  struct Case {
    const char* music;  // nullptr: absent
    const char* sound;
    bool music_mute, sound_mute;
  };
  // Only the exact lower-case "yes" mutes. An absent key, "YES" and "1" all leave the sound on.
  const Case cases[] = {
      {nullptr, nullptr, false, false}, {"yes", "no", true, false}, {"no", "yes", false, true},
      {"yes", "yes", true, true},       {"YES", "1", false, false},
  };
  for (const Case& c : cases) {
    engine::World world;
    engine::prefs::ProfileStore store(":memory:");
    engine::prefs::ProfileStore::set_current(&store);
    // Starts each flag at the opposite of the expected value, so the component has to write it
    // even when the answer is false.
    GameManager1::isMusicMute = !c.music_mute;
    GameManager1::isSoundMute = !c.sound_mute;
    if (c.music) store.set_string(keys::Music, c.music);
    if (c.sound) store.set_string(keys::Sound, c.sound);
    // Adding the component is enough to read the profile, with no frame run, so the store must be
    // current and filled before this.
    world.create_object("Audio").add<GameManager1>();
    EXPECT_EQ(GameManager1::isMusicMute, c.music_mute) << (c.music ? c.music : "absent");
    EXPECT_EQ(GameManager1::isSoundMute, c.sound_mute) << (c.sound ? c.sound : "absent");
    // The store is local to this round, so the global pointer is cleared before the store is
    // destroyed and the pointer would dangle.
    engine::prefs::ProfileStore::set_current(nullptr);
  }
  GameManager1::reset_shared_state();
}

}  // namespace
