// Mission start: ads at load, the environment, the player's placement, the frozen start,
// the start button, the respawn and the companions of team deathmatch.
#include <gtest/gtest.h>

#include <set>

#include "frontend/profile_keys.h"
#include "tests/mission/mission_fixture.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using mission_test::MissionFixture;

// Tests of the mission's start and respawn, with a heading taken from the camera itself, so that
// what the player sees can be checked apart from the stored look angles.
class StarterTest : public MissionFixture {
 protected:
  // The view's heading across the ground, in degrees.
  float view_heading() const {
    // Only x and z are used below, so looking up or down does not change the heading.
    const Vec3 f = rig.main_camera->transform().forward();
    // atan2(x, z) measures from +z toward +x: a forward of (1, 0, 0) gives 90. Negative angles are
    // wrapped, so -90 becomes 270.
    return engine::math::repeat(std::atan2(f.x, f.z) * engine::math::kRad2Deg, 360.0f);
  }
};

TEST_F(StarterTest, AdsAtLoadDependOnTheLevel) {
  struct Case {
    int level;
    bool interstitial;
  };
  for (const Case c : {Case{1, false}, Case{2, true}, Case{5, true}}) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    // Each case gets a world of its own, so the recorder sees the calls of one starter only.
    engine::World w;
    // The level is set before the starter exists, because the ads are requested while it is
    // created.
    GameManager::level_no = c.level;
    GameObject& service = w.create_object("AdService");
    service.set_tag("ads_obj");
    auto& recorder = service.add<mission_test::RecordingAds>();
    GameObject& holder = w.create_object("game_starter");
    // The object stays inactive until the component has been added and disabled. Activating it
    // then runs the creation step, but not the start that would need the rest of the scene.
    holder.set_active(false);
    auto& s = holder.add<game_starter>();
    s.set_enabled(false);  // creation only
    holder.set_active(true);
    EXPECT_EQ(s.ads_obj.get(), &service);
    EXPECT_EQ(recorder.count("banner 1"), 1u);
    EXPECT_EQ(recorder.count("interstitial 2"), c.interstitial ? 1u : 0u);
    // The total catches a request of some other kind, which the two counts above would miss.
    EXPECT_EQ(recorder.calls.size(), c.interstitial ? 2u : 1u);
  }
  GameManager::reset_shared_state();
}

TEST_F(StarterTest, CreationHidesTheHudShowsTheStartPanelAndRequestsTheBanner) {
  level = 2;
  build();
  EXPECT_FALSE(gameplay_canvas->active_self());
  EXPECT_TRUE(start_panel->active_self());
  // Comparing the whole list also fixes the order: the banner comes before the interstitial.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"banner 1", "interstitial 2"}));

  step();
  starter->start_the_game();
  EXPECT_EQ(ads->count("hide banner"), 1u);
  starter->show_ad_with_date_checker(INTERSTITIALTYPE::PauseInterstitial);
  // The suffix shows that the request went through the variant with the date check.
  EXPECT_EQ(ads->calls.back(), "interstitial 3 checked");
}

TEST_F(StarterTest, WithoutTheServiceObjectTheAdStepsAreSkipped) {
  with_ads = false;
  // Level 3 would ask for a banner and an interstitial at load, so both steps meet the absent
  // service here.
  level = 3;
  build_and_start();
  EXPECT_FALSE(starter->ads_obj);
  starter->Show_Banner(BANNERTYPE::PauseBanner);
  starter->show_ad_without_date_checker(INTERSTITIALTYPE::LevelEndInterstitial);
  // The start ran through to showing the HUD, so the skipped ad steps did not cut it short.
  EXPECT_TRUE(gameplay_canvas->active_self());
}

TEST_F(StarterTest, OneOfThreeEnvironmentsIsChosenAndItsListsCopied) {
  environments.assign(3, mission_test::default_environment());
  // Only the middle environment allows snipers, so the flag checked below reveals whether it was
  // taken from the chosen one.
  environments[1].snipers = true;
  build();
  const int chosen = starter->chosen_environment;
  // The range is asserted because the index is used to access the records below.
  ASSERT_GE(chosen, 0);
  ASSERT_LT(chosen, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(environment_objects[static_cast<size_t>(i)]->active_self(), i == chosen) << i;
  const Env& env = env_records[static_cast<size_t>(chosen)];
  EXPECT_EQ(starter->SpawningPoints, env.SpawiningPoints);
  EXPECT_EQ(starter->SniperSpawningPoints, env.SniperSpawningPoints);
  EXPECT_EQ(starter->SpawningPointsPlayersTdm, env.SpawiningPointsPlayerTdm);
  EXPECT_EQ(starter->SpawningPointsEnemyTdm, env.SpawningPointsEnemyTdm);
  EXPECT_EQ(starter->SpawningPointsSniperEnemyTdm, env.SpawningPointsSniperEnemyTdm);
  EXPECT_EQ(starter->SnipersAllowed, chosen == 1);
  EXPECT_TRUE(at_one_of(rig.root->transform().position(), env.SpawiningPoints));
}

TEST(StarterEnvironments, EveryEnvironmentComesUpAcrossMissions) {
  std::set<int> seen;
  // Fixed seeds make the result the same on each run. The loop stops as soon as all three have
  // come up, and 30 seeds are the upper bound.
  for (uint64_t seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
    engine::World w;
    // Seeding has to come before the starter is created, since that is when it draws its
    // environment.
    engine::Random::global().seed_with(seed);
    std::vector<engine::ObjectRef> envs;
    game_starter* s = nullptr;
    {
      // The list is assigned only after add(), so the batch must hold back the starter's creation
      // until this scope closes; otherwise it would have no environments to choose from.
      engine::World::Batch batch(w);
      for (int i = 0; i < 3; ++i) {
        GameObject& e = w.create_object("Environment" + std::to_string(i));
        e.set_active(false);
        envs.emplace_back(e);
      }
      s = &w.create_object("game_starter").add<game_starter>();
      s->Environments = envs;
    }
    int active = 0;
    for (const ObjectRef& e : envs) active += e->active_self() ? 1 : 0;
    EXPECT_EQ(active, 1);
    seen.insert(s->chosen_environment);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(StarterTest, CampaignStartIsFrozenUntilTheFirstPressOfStart) {
  build();
  // The scale is still pending here, as no frame has run since build().
  EXPECT_EQ(world.pending_time_scale(), 0.0f);
  step();
  EXPECT_FALSE(rig.body->active_self());
  const float frozen = now();
  step(30);
  // Exact equality is right: with a time scale of 0, thirty frames add nothing to the clock.
  EXPECT_EQ(now(), frozen);
  EXPECT_EQ(store.get_int(keys::TutFirstLevel), 1);
  EXPECT_EQ(store.get_int(keys::TutSecondLevel), 1);
  for (GameObject* s : living()) EXPECT_FALSE(brain(s).IsAllowToAttack);

  starter->start_the_game();
  EXPECT_TRUE(starter->once_called);
  EXPECT_TRUE(rig.body->active_self());
  EXPECT_FALSE(start_panel->active_self());
  EXPECT_TRUE(gameplay_canvas->active_self());
  EXPECT_TRUE(nav_canvas->active_self());
  EXPECT_FALSE(loadout->active_self());
  EXPECT_FALSE(on_tdm->active_self());
  EXPECT_TRUE(off_tdm->active_self());
  for (GameObject* s : living()) {
    EXPECT_TRUE(brain(s).IsAllowToAttack);
    // Start allows the soldiers to attack but does not send them hunting for the player.
    EXPECT_FALSE(brain(s).huntPlayer);
  }
  step(2);
  EXPECT_GT(now(), frozen);

  // A second press does nothing.
  start_panel->set_active(true);
  // The panel, the time scale and the stopped enemies are put into states that the first press
  // would change, so a repeated start would show in each of them.
  world.set_time_scale(0.5f);
  spawner->StopAllEnemies();
  starter->start_the_game();
  step();
  EXPECT_TRUE(start_panel->active_self());
  EXPECT_EQ(world.time().time_scale, 0.5f);
  for (GameObject* s : living()) EXPECT_FALSE(brain(s).IsAllowToAttack);
  EXPECT_EQ(ads->count("hide banner"), 1u);
}

TEST_F(StarterTest, ThePlacedPlayerFacesTheStartPointsHeading) {
  // All start points get the same heading, so the random choice among them does not matter. This
  // has to be done before the mission is built.
  for (auto& p : environments[0].spawn) p.yaw = 250;
  build_and_start();
  step(10);
  EXPECT_NEAR(engine::math::delta_angle(rig.look->yaw, 250.0f), 0.0f, 0.01f);
  // The look angle, the camera and the root are checked separately, since turning one of them does
  // not prove that the others followed. The camera gets a wider tolerance.
  EXPECT_NEAR(engine::math::delta_angle(view_heading(), 250.0f), 0.0f, 1.0f);
  EXPECT_NEAR(engine::math::delta_angle(heading(rig.root->transform().euler_angles().y), 250.0f), 0.0f, 0.01f);
}

TEST_F(StarterTest, TeamDeathmatchStartPlacesThePlayerAndThreeCompanions) {
  mode = 1;
  build_and_start();
  step(5);
  // Point 0 belongs to the player and points 1 to 3 to the companions, so the list needs at least
  // four entries.
  const auto& pts = starter->SpawningPointsPlayersTdm;
  EXPECT_NEAR(engine::math::distance(rig.root->transform().position(), pts[0]->transform().position()), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::math::delta_angle(rig.look->yaw, 90.0f), 0.0f, 0.01f);
  EXPECT_NEAR(engine::math::delta_angle(view_heading(), 90.0f), 0.0f, 1.0f);

  const std::vector<GameObject*> companions = soldiers_named("Companion");
  ASSERT_EQ(companions.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const GameObject& point = *pts[i + 1];
    EXPECT_NEAR(engine::math::distance(companions[i]->transform().position(), point.transform().position()), 0.0f,
                1e-4f);
    EXPECT_NEAR(
        engine::math::delta_angle(companions[i]->transform().euler_angles().y, point.transform().euler_angles().y),
        0.0f, 0.01f);
    EXPECT_TRUE(companions[i]->get<fps::SoldierHealth>()->is_companion);
  }
  EXPECT_TRUE(loadout->active_self());
  EXPECT_FALSE(nav_canvas->active_self());
  EXPECT_TRUE(on_tdm->active_self());
  EXPECT_FALSE(off_tdm->active_self());
}

TEST_F(StarterTest, ACompanionsDeathIsCountedAndReplaced) {
  mode = 1;
  build_and_start();
  GameObject* companion = soldiers_named("Companion").front();
  // The damage is far above a soldier's health, so one hit kills. Its source is the player, yet
  // the death counts for the player's side: the victim decides, not the shooter.
  companion->get<fps::SoldierHealth>()->apply_damage(1e6f, fps::DamageSource::player());
  EXPECT_EQ(GameManager::player_killed, 1);
  EXPECT_EQ(GameManager::soldier_killed, 0);
  EXPECT_EQ(result->death_count_updates, 2);
  EXPECT_EQ(audio().plays_of("dead_sound"), 1u);
  const std::vector<GameObject*> companions = soldiers_named("Companion");
  ASSERT_EQ(companions.size(), 4u);  // the fallen one lies there a while
  // The replacement is the last in the list, behind the three from the start.
  EXPECT_TRUE(at_one_of(companions.back()->transform().position(), starter->SpawningPointsPlayersTdm));
  EXPECT_TRUE(companions.back()->get<fps::SoldierHealth>()->is_companion);
}

TEST_F(StarterTest, AtThirtyNineEitherDeathOnThePlayersSideLoses) {
  mode = 1;
  build_and_start();
  // Set after the start, because the counters are zeroed when a mission begins. One more death
  // reaches the limit of 40.
  GameManager::player_killed = 39;
  engine::Log::Capture log;
  soldiers_named("Companion").front()->get<fps::SoldierHealth>()->apply_damage(1e6f, fps::DamageSource::player());
  EXPECT_TRUE(log.contains("  ----------------   LevelFailed   --------------------"));
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_FALSE(result->game_status);
  // The three include the fallen one; a replacement would have made four, as in the test above.
  EXPECT_EQ(soldiers_named("Companion").size(), 3u);  // no replacement
  for (GameObject* s : living()) EXPECT_FALSE(brain(s).IsAllowToAttack);
}

TEST_F(StarterTest, AtThirtyNineThePlayersDeathLosesWithoutARespawn) {
  mode = 1;
  build_and_start();
  GameManager::player_killed = 39;
  kill_player();
  // The death is counted only after these 20 frames, so the loss cannot be checked earlier.
  step(20);
  EXPECT_EQ(GameManager::player_killed, 40);
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_FALSE(result->game_status);
  run(3.0f);
  EXPECT_TRUE(rig.avatar->dead);
}

TEST_F(StarterTest, TeamDeathmatchRespawnHidesTheCrosshairForThreeSeconds) {
  mode = 1;
  build_and_start();
  brain(living().front()).AmAttacking = true;
  kill_player();
  step(20);
  EXPECT_EQ(audio().plays_of("dead_sound"), 1u);
  EXPECT_EQ(result->death_count_updates, 2);
  // Hidden by hand, so that finding it active later can only be the work of the respawn.
  loadout->set_active(false);
  int frames = 0;
  while (rig.avatar->dead && frames < 200) {
    step();
    ++frames;
  }
  // At 60 frames per second 120 frames are exactly two seconds; the cap of 200 only ends a loop
  // without a respawn.
  EXPECT_EQ(frames, 120);  // two seconds after the replay
  EXPECT_FALSE(rig.avatar->dead);
  EXPECT_TRUE(at_one_of(rig.root->transform().position(), starter->SpawningPointsPlayersTdm));
  EXPECT_FALSE(crosshair->active_self());
  // In the campaign this canvas is back at the respawn; here it waits together with the crosshair.
  EXPECT_FALSE(player_canvas->active_self());
  EXPECT_TRUE(loadout->active_self());
  // 2.9 and then 0.2 seconds put the checks on both sides of the three-second mark.
  run(2.9f);
  EXPECT_FALSE(crosshair->active_self());
  run(0.2f);
  EXPECT_TRUE(crosshair->active_self());
  EXPECT_TRUE(player_canvas->active_self());
}

TEST_F(StarterTest, WeaponSwitchShowsTheControlsOnlyAfterTheTutorialKey) {
  build_and_start();
  // Removed only after the start, because the key is already stored as 1 by then.
  store.delete_key(keys::TutFirstLevel);
  starter->WeaponSitched();
  for (GameObject* c : controls) EXPECT_FALSE(c->active_self()) << c->name();
  EXPECT_TRUE(tutorial->active_self());

  // With the key back, the same call must reverse both results: controls shown, tutorial hidden.
  store.set_int(keys::TutFirstLevel, 1);
  starter->WeaponSitched();
  for (GameObject* c : controls) EXPECT_TRUE(c->active_self()) << c->name();
  EXPECT_FALSE(tutorial->active_self());
}

}  // namespace
