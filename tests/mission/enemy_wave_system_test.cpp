// The enemy wave spawner: the distance band, the point choice, waves and snipers, the
// team deathmatch opening and replacements, and the commands over all enemies.
#include <gtest/gtest.h>

#include <set>

#include "tests/mission/mission_fixture.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;
using mission_test::EnvLayout;
using mission_test::MissionFixture;
using mission_test::Point;

// Exercises the spawner that places enemies, counts their deaths and decides when the mission is
// won. The helpers lay out points at known distances and reset the level to a single wave; a test
// then calls the spawner directly and compares soldiers' positions with the points. Other tests
// play on through kills, which lead to the next wave, to a replacement in team deathmatch, or to
// victory. The level number, the distance tables and the starter's point lists are shared state,
// so they must be set before a spawn reads them.
class SpawnerTest : public MissionFixture {
 protected:
  // Spawn points on the x axis at these distances from the origin.
  std::vector<ObjectRef> line(const std::vector<float>& distances) {
    std::vector<ObjectRef> out;
    for (float d : distances) {
      // The distance becomes the name, as in P7.5, so a test can list the points it expects as
      // text.
      GameObject& p = world.create_object("P" + engine::format_float(d));
      p.transform().set_position({d, 0, 0});
      out.emplace_back(p);
    }
    return out;
  }
  // Stands in for the player at the world's origin, which makes a point's x its distance from him.
  GameObject& origin() { return world.create_object("Reference"); }

  // One wave of the given size on the current level, from scratch.
  void wave(int enemies, int snipers = 0) {
    // Level numbers start at 1, so entry 0 is only a filler and entry 1 is the level played.
    spawner->MyLevels = {LEVELS{}, LEVELS{{{enemies, snipers}}}};
    // Without this the spawner would go on from the wave that build() already spawned and find
    // none left in the new table.
    spawner->WaveSpawned = 0;
  }

  // Collects the points that have a soldier on them. Two soldiers on one point add it once, so a
  // result as large as the number of soldiers proves that nobody shares a place.
  static std::set<const GameObject*> positions_of(const std::vector<ObjectRef>& soldiers,
                                                  const std::vector<ObjectRef>& points) {
    std::set<const GameObject*> used;
    for (const ObjectRef& s : soldiers)
      for (const ObjectRef& p : points)
        if (engine::math::distance(s->transform().position(), p->transform().position()) < 1e-4f) used.insert(p.get());
    return used;
  }

  static std::vector<std::string> names(const std::vector<ObjectRef>& list) {
    std::vector<std::string> out;
    for (const ObjectRef& r : list) out.push_back(r ? r->name() : "none");
    return out;
  }
};

TEST_F(SpawnerTest, DistanceBandBoundsAreInclusiveAndZeroMaxIsUnbounded) {
  build();
  struct Case {
    float min, max;
    std::vector<std::string> kept;
  };
  // The band 10 to 10 keeps P10 alone, which shows both bounds to be inclusive, and 5 to 0 keeps
  // P11 because a maximum of 0 means no limit.
  const Case cases[] = {
      {5, 10, {"P5", "P7.5", "P10"}},
      {5, 0, {"P5", "P7.5", "P10", "P11"}},
      {0, 4, {"P4"}},
      {10, 10, {"P10"}},
      {4, 11, {"P4", "P5", "P7.5", "P10", "P11"}},
  };
  starter->SpawningPoints = line({4, 5, 7.5f, 10, 11});
  GameObject& reference = origin();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "band " << c.min << ".." << c.max);
    // Ten is more than the five points, so the number of soldiers is set by the filter and not by
    // the wave size.
    wave(10);
    spawner->MinDistEnemiesFromPlayer = {0, c.min};
    spawner->MaxDistEnemiesFromPlayer = {0, c.max};
    spawner->CheckDistanceAndSpawnEnemyNew(&reference);
    EXPECT_EQ(names(spawner->SlectedPoints), c.kept);
    // The list holds this wave only: a first wave starts it afresh, otherwise the soldiers of
    // earlier cases would be counted too.
    EXPECT_EQ(spawner->EnemySpawned.size(), c.kept.size());
    EXPECT_EQ(positions_of(spawner->EnemySpawned, spawner->SlectedPoints).size(), c.kept.size());
  }
}

TEST_F(SpawnerTest, AWaveLargerThanTheCandidatesSpawnsOnePerCandidate) {
  build();
  starter->SpawningPoints = line({1, 2, 3, 4});
  wave(6);
  spawner->CheckDistanceAndSpawnEnemyNew(&origin());
  EXPECT_EQ(spawner->EnemySpawned.size(), 4u);
  // The counter follows the soldiers actually placed, not the six asked for. Victory waits for it
  // to run down, so counting the missing two would leave the mission without an end.
  EXPECT_EQ(spawner->TotalEnemiesSpawned, 4);
  EXPECT_EQ(positions_of(spawner->EnemySpawned, starter->SpawningPoints).size(), 4u);
  for (const ObjectRef& s : spawner->EnemySpawned) EXPECT_EQ(s->transform().rotation(), engine::math::kIdentity);
}

TEST_F(SpawnerTest, AWaveTakesDistinctPointsAmongMoreCandidates) {
  build();
  starter->SpawningPoints = line({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  GameObject& reference = origin();
  std::set<const GameObject*> ever_used;
  for (int seed = 1; seed <= 20; ++seed) {
    // Fixed seeds make the twenty draws repeatable, while their variety lets the union of used
    // points grow to all ten.
    engine::Random::global().seed_with(static_cast<uint64_t>(seed));
    wave(4);
    spawner->CheckDistanceAndSpawnEnemyNew(&reference);
    ASSERT_EQ(spawner->EnemySpawned.size(), 4u);
    const auto used = positions_of(spawner->EnemySpawned, starter->SpawningPoints);
    EXPECT_EQ(used.size(), 4u) << "seed " << seed;
    ever_used.insert(used.begin(), used.end());
  }
  EXPECT_EQ(ever_used.size(), 10u);  // every point is a candidate
}

TEST_F(SpawnerTest, AWaveOfZeroStillGetsTheFirstPicksSoldier) {
  build();
  starter->SpawningPoints = line({1, 2, 3});
  wave(0);
  spawner->CheckDistanceAndSpawnEnemyNew(&origin());
  // The size limits only the picks after the first, so a wave of 0 behaves like a wave of 1.
  EXPECT_EQ(spawner->EnemySpawned.size(), 1u);
  EXPECT_EQ(spawner->TotalEnemiesSpawned, 1);
}

TEST_F(SpawnerTest, APointListedTwiceDoesNotStallTheChoice) {
  build();
  std::vector<ObjectRef> pts = line({1, 2, 3});
  pts.push_back(pts[0]);
  pts.push_back(pts[1]);
  starter->SpawningPoints = pts;
  wave(4);  // five entries, three distinct points
  spawner->CheckDistanceAndSpawnEnemyNew(&origin());
  // Duplicates are recognised by the object and not by the list entry, so the wave shrinks from
  // four to three. A choice that kept drawing until it had four distinct points would never
  // return.
  EXPECT_EQ(spawner->EnemySpawned.size(), 3u);
  EXPECT_EQ(positions_of(spawner->EnemySpawned, pts).size(), 3u);
}

// No point inside the band: the upper bound goes; none at least Min away either: every
// point. An empty list spawns nothing.
TEST_F(SpawnerTest, FallbacksWhenNoPointPassesTheFilter) {
  build();
  // Lowers the threshold so that the spawner's debug messages reach the capture; the level is
  // global and is put back at the end.
  engine::Log::set_level(engine::LogLevel::Debug);
  struct Case {
    std::vector<float> distances;
    float min, max;
    size_t spawned;
    const char* line;
  };
  // In the first row nothing lies within 5 to 10, and without the upper bound 30 and 40 qualify.
  // In the next two rows nothing is 5 or more away, so both near points are used even though they
  // break the minimum.
  const Case cases[] = {
      {{2, 30, 40}, 5, 10, 2, "dropping the upper bound"},
      {{2, 3}, 5, 10, 2, "every spawn point is a candidate"},
      {{2, 3}, 5, 0, 2, "every spawn point is a candidate"},
      {{}, 5, 10, 0, "no spawn points; nothing spawns"},
  };
  GameObject& reference = origin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new capture for each case keeps a message of an earlier row from satisfying this one.
    engine::Log::Capture log;
    starter->SpawningPoints = line(c.distances);
    wave(2);
    spawner->MinDistEnemiesFromPlayer = {0, c.min};
    spawner->MaxDistEnemiesFromPlayer = {0, c.max};
    spawner->CheckDistanceAndSpawnEnemyNew(&reference);
    EXPECT_EQ(spawner->EnemySpawned.size(), c.spawned);
    EXPECT_TRUE(log.contains(c.line));
    // Only the first row has three distances; there the point at 2 must stay unused.
    if (c.distances.size() == 3) {
      // Beyond the band, never closer than Min.
      for (const ObjectRef& s : spawner->EnemySpawned) EXPECT_GE(s->transform().position().x, 30.0f);
    }
  }
  engine::Log::set_level(engine::LogLevel::Info);
}

// The parameter says whether the environment allows snipers.
class TwoWaveLevel : public SpawnerTest, public ::testing::WithParamInterface<bool> {};

// {4, 1} then {3, 0}: the first wave waits for the start, the second spawns around the
// player where he stands and attacks at once; after it the mission is won.
TEST_P(TwoWaveLevel, SpawnsWavesAroundThePlayerAndWinsAfterTheLast) {
  const bool snipers = GetParam();
  EnvLayout env;
  for (int i = 0; i < 5; ++i) {
    const float x = -4.0f + 2.0f * static_cast<float>(i);
    env.spawn.push_back({{x, 0, -40}});
    env.spawn.push_back({{x, 0, 40}});
  }
  env.sniper = {{{-30, 0, 0}}, {{30, 0, 0}}};
  env.snipers = snipers;
  environments = {env};
  levels = {LEVELS{}, LEVELS{{{4, 1}, {3, 0}}}};
  min_dist = {0, 0};
  // Five points lie at each end of the map, z -40 and z 40, with x from -4 to 4. A band of 12
  // around the player therefore reaches one end only, so the soldiers' positions reveal which
  // place the spawner measured from.
  max_dist = {0, 12};
  build();
  step();

  const Vec3 start = rig.root->transform().position();
  ASSERT_EQ(living().size(), snipers ? 5u : 4u);
  int sniper_count = 0;
  for (GameObject* s : living()) {
    EXPECT_FALSE(brain(s).IsAllowToAttack);
    if (brain(s).IsSniper) {
      ++sniper_count;
      EXPECT_TRUE(at_one_of(s->transform().position(), starter->SniperSpawningPoints));
    } else {
      EXPECT_LE(engine::math::distance(s->transform().position(), start), 12.0f);
    }
  }
  EXPECT_EQ(sniper_count, snipers ? 1 : 0);
  EXPECT_EQ(spawner->WaveSpawned, 1);
  // The sniper counts towards the total, so he too must fall before the next wave comes.
  EXPECT_EQ(spawner->TotalEnemiesSpawned, snipers ? 5 : 4);

  starter->start_the_game();
  step();
  for (GameObject* s : living()) EXPECT_TRUE(brain(s).IsAllowToAttack);

  // The player crosses to the other end of the map before the last one falls.
  const Vec3 there(0, 0, start.z > 0 ? -40.0f : 40.0f);
  rig.root->transform().set_position(there);
  // Takes a copy of the list, because the last kill spawns the second wave within the same call
  // and those soldiers must not be killed in this loop.
  const std::vector<GameObject*> first = living();
  for (GameObject* s : first) kill(*s);
  EXPECT_EQ(GameManager::soldier_killed, static_cast<int>(first.size()));
  EXPECT_FALSE(result->is_game_ended);
  EXPECT_EQ(spawner->WaveSpawned, 2);
  ASSERT_EQ(living().size(), 3u);
  for (GameObject* s : living()) {
    EXPECT_TRUE(brain(s).IsAllowToAttack);
    EXPECT_LE(engine::math::distance(s->transform().position(), there), 12.0f);
  }

  for (GameObject* s : living()) kill(*s);
  // No step is needed in between: the last death ends the mission at once.
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_TRUE(result->game_status);
}

INSTANTIATE_TEST_SUITE_P(Snipers, TwoWaveLevel, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Allowed" : "NotAllowed"; });

TEST_F(SpawnerTest, TheHudsStarterGatesSnipersAndTheSpawnersOwnStandsInWithoutAHud) {
  build();
  starter->SniperSpawningPoints = line({50, 60});
  starter->SpawningPoints = line({1, 2, 3});
  GameObject& reference = origin();
  // Spawns a wave of one assault soldier and one sniper and returns how many snipers came, so that
  // each change of the flag or of the references gets a fresh trial.
  auto snipers_spawned = [&] {
    wave(1, 1);
    spawner->CheckDistanceAndSpawnEnemyNew(&reference);
    int n = 0;
    for (const ObjectRef& s : spawner->EnemySpawned) n += brain(s.get()).IsSniper ? 1 : 0;
    return n;
  };
  starter->SnipersAllowed = true;
  EXPECT_EQ(snipers_spawned(), 1);
  starter->SnipersAllowed = false;
  EXPECT_EQ(snipers_spawned(), 0);

  starter->SnipersAllowed = true;
  result->StarterScript.reset();  // a HUD without its starter
  EXPECT_EQ(snipers_spawned(), 1);
  spawner->InGameGuiScript.reset();  // no HUD at all
  EXPECT_EQ(snipers_spawned(), 1);
  // With both routes through the HUD cut, turning the flag off shows that the spawner really reads
  // its own starter and does not simply allow snipers by default.
  starter->SnipersAllowed = false;
  EXPECT_EQ(snipers_spawned(), 0);
}

TEST_F(SpawnerTest, SnipersDueWithoutSniperPointsLeaveTheWaveToAssaultSoldiers) {
  build();
  engine::Log::set_level(engine::LogLevel::Debug);
  engine::Log::Capture log;
  starter->SnipersAllowed = true;
  starter->SniperSpawningPoints.clear();
  starter->SpawningPoints = line({1, 2, 3, 4});
  wave(3, 2);
  spawner->CheckDistanceAndSpawnEnemyNew(&origin());
  engine::Log::set_level(engine::LogLevel::Info);
  // The two snipers are dropped, not converted: three assault soldiers were asked for and three
  // appear. The team deathmatch opening differs and fills a sniper's place with an assault
  // soldier.
  EXPECT_EQ(spawner->EnemySpawned.size(), 3u);
  for (const ObjectRef& s : spawner->EnemySpawned) EXPECT_FALSE(brain(s.get()).IsSniper);
  EXPECT_TRUE(log.contains("snipers are due but there is no sniper point"));
}

TEST_F(SpawnerTest, LevelNumbersBeyondTheTablesAreClamped) {
  build();
  spawner->MyLevels = {LEVELS{}, LEVELS{{{1, 0}}}, LEVELS{{{3, 0}}}};
  // Entry 1's band holds only the near point, entry 2's only the far ones.
  spawner->MinDistEnemiesFromPlayer = {0, 0, 20};
  spawner->MaxDistEnemiesFromPlayer = {0, 5, 0};
  starter->SpawningPoints = line({2, 21, 22, 23});
  GameObject& reference = origin();
  struct Case {
    int level;
    int index;
    size_t spawned;
    float nearest;
  };
  // With entries 0 to 2 the usable levels are 1 and 2, so 7 is played as 2, while 0 and -3 are
  // played as 1. The same index selects both the wave and the band: index 2 gives three soldiers
  // at 21 or beyond.
  const Case cases[] = {{1, 1, 1, 2}, {2, 2, 3, 21}, {7, 2, 3, 21}, {0, 1, 1, 2}, {-3, 1, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    GameManager::level_no = c.level;
    EXPECT_EQ(spawner->level_index(), c.index);
    spawner->WaveSpawned = 0;
    spawner->CheckDistanceAndSpawnEnemyNew(&reference);
    ASSERT_EQ(spawner->EnemySpawned.size(), c.spawned);
    for (const ObjectRef& s : spawner->EnemySpawned) EXPECT_GE(s->transform().position().x, c.nearest);
  }
}

TEST_F(SpawnerTest, TablesWithoutLevelEntriesSpawnNothingAndTheMissionStaysPlayable) {
  engine::Log::Capture log;
  levels = {};
  build();
  EXPECT_TRUE(spawner->EnemySpawned.empty());
  // An index of -1 means that no level can be played. A table holding only the unused entry 0
  // gives the same answer as an empty one below.
  EXPECT_EQ(spawner->level_index(), -1);
  EXPECT_TRUE(log.contains("no wave spawns"));

  log.clear();
  spawner->MyLevels = {LEVELS{{{4, 0}}}};  // entry 0 only
  spawner->CheckDistanceAndSpawnEnemyNew(rig.root);
  EXPECT_TRUE(spawner->EnemySpawned.empty());
  EXPECT_EQ(spawner->level_index(), -1);
  EXPECT_TRUE(log.contains("no wave spawns"));

  step();
  starter->start_the_game();
  run(1.0f);
  // The commands over all enemies have to cope with an empty list.
  spawner->StopAllEnemies();
  spawner->MakeEneiesAllowAttack();
  spawner->StartAllEnemiesHuntPlayer();
  EXPECT_TRUE(spawner->GiveAttackingEnemies().empty());
  // Having no enemies is not a victory; the mission is won through a death being reported, and
  // none was.
  EXPECT_FALSE(result->is_game_ended);
  EXPECT_FALSE(rig.avatar->dead);
}

TEST_F(SpawnerTest, TheSingleWaveVariantCountsFromItsOwnTable) {
  build();
  spawner->EnemiesInThisLevel = {0, 2};
  // Clears by hand what the wave of build() left behind, so that the lists describe this variant's
  // soldiers alone.
  spawner->SlectedPoints.clear();
  spawner->FilteredPoints.clear();
  spawner->EnemySpawned.clear();
  starter->SpawningPoints = line({1, 2, 3, 4});
  const int waves_before = spawner->WaveSpawned;
  spawner->CheckDistanceAndSpawnEnemy(&origin());
  EXPECT_EQ(spawner->EnemySpawned.size(), 2u);
  // This variant leaves the wave counter alone; its number of soldiers comes from
  // EnemiesInThisLevel.
  EXPECT_EQ(spawner->WaveSpawned, waves_before);
  // Reports a death directly without killing a soldier. Two soldiers were counted, so the first
  // report leaves one to go and the second wins.
  spawner->EnemyDied();
  EXPECT_FALSE(result->is_game_ended);
  spawner->EnemyDied();
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_TRUE(result->game_status);
  EXPECT_EQ(GameManager::soldier_killed, 2);
}

class TdmSpawnerTest : public SpawnerTest {
 protected:
  // The mode is chosen in the constructor because the opening soldiers are already placed during
  // build().
  TdmSpawnerTest() { mode = 1; }
};

class TdmOpening : public TdmSpawnerTest, public ::testing::WithParamInterface<bool> {};

// The opening always has four soldiers. When snipers are allowed one of the four is a sniper on a
// point of his own list, and the distinct places are then checked for the three others only.
TEST_P(TdmOpening, PutsFourSoldiersOnDistinctPointsAndTheFirstHalfHunts) {
  const bool snipers = GetParam();
  environments[0].snipers = snipers;
  build_and_start();
  ASSERT_EQ(spawner->EnemySpawned.size(), 4u);
  EXPECT_EQ(spawner->TotalEnemiesSpawned, 4);
  std::vector<ObjectRef> assault;
  for (const ObjectRef& s : spawner->EnemySpawned) {
    if (brain(s.get()).IsSniper)
      EXPECT_TRUE(at_one_of(s->transform().position(), starter->SpawningPointsSniperEnemyTdm));
    else
      assault.push_back(s);
  }
  EXPECT_EQ(assault.size(), snipers ? 3u : 4u);
  EXPECT_EQ(positions_of(assault, starter->SpawningPointsEnemyTdm).size(), assault.size());
  // The hunters are the first two by position in the list, whether or not one of them is the
  // sniper.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(brain(spawner->EnemySpawned[i].get()).huntPlayer, i < 2) << i;
  for (const ObjectRef& s : spawner->EnemySpawned) EXPECT_TRUE(brain(s.get()).IsAllowToAttack);
}

INSTANTIATE_TEST_SUITE_P(Snipers, TdmOpening, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Allowed" : "NotAllowed"; });

TEST_F(TdmSpawnerTest, FewerThanFourEnemyPointsAreReused) {
  EnvLayout env = mission_test::default_environment();
  env.enemy_tdm = {{{-5, 0, 40}}, {{5, 0, 40}}};
  environments = {env};
  build();
  ASSERT_EQ(spawner->EnemySpawned.size(), 4u);
  // A wave would shrink to two soldiers here, but the team deathmatch opening keeps its four and
  // puts them on both points again.
  EXPECT_EQ(positions_of(spawner->EnemySpawned, starter->SpawningPointsEnemyTdm).size(), 2u);
}

TEST_F(TdmSpawnerTest, TheFortiethKillWinsAndOnlyTheFirstPlaysTheFirstKillClip) {
  build_and_start();
  for (int kill_no = 1; kill_no <= 39; ++kill_no) {
    std::vector<GameObject*> standing = living();
    ASSERT_EQ(standing.size(), 4u) << "kill " << kill_no;
    // The remainder runs through 1, 2, 3, 0, so the victim comes from every place in the list of
    // the living and not just from its front.
    kill(*standing[static_cast<size_t>(kill_no) % 4]);
    ASSERT_FALSE(result->is_game_ended) << "kill " << kill_no;
    // Entries of the dead stay in the list, so it grows by one for each replacement: 5 after the
    // first kill, 43 after the 39th.
    ASSERT_EQ(spawner->EnemySpawned.size(), static_cast<size_t>(4 + kill_no));
    GameObject* replacement = spawner->EnemySpawned.back().get();
    EXPECT_TRUE(brain(replacement).huntPlayer);
    EXPECT_TRUE(brain(replacement).IsAllowToAttack);
  }
  kill(*living().front());
  EXPECT_TRUE(result->is_game_ended);
  EXPECT_TRUE(result->game_status);
  EXPECT_EQ(GameManager::soldier_killed, 40);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 40);
  EXPECT_EQ(spawner->EnemySpawned.size(), 43u);  // no replacement for the last
  EXPECT_EQ(audio().plays_of("first_point"), 1u);
  EXPECT_EQ(audio().plays_of("dead_sound"), 40u);
  EXPECT_EQ(result->death_count_updates, 41);  // one at start, one per death
}

TEST_F(TdmSpawnerTest, ReplacementsBlinkExceptASnipersReplacement) {
  environments[0].snipers = true;
  build_and_start();
  GameObject* sniper = nullptr;
  GameObject* assault = nullptr;
  // The conditional yields the variable itself, so each soldier is stored under his kind and the
  // last one of each kind remains.
  for (GameObject* s : living()) (brain(s).IsSniper ? sniper : assault) = s;
  ASSERT_NE(sniper, nullptr);
  ASSERT_NE(assault, nullptr);

  kill(*sniper);
  GameObject* sniper_replacement = spawner->EnemySpawned.back().get();
  EXPECT_TRUE(brain(sniper_replacement).IsSniper);
  EXPECT_TRUE(at_one_of(sniper_replacement->transform().position(), starter->SpawningPointsSniperEnemyTdm));
  const auto* sniper_health = sniper_replacement->get<fps::SoldierHealth>();
  EXPECT_FALSE(sniper_health->blink);
  EXPECT_TRUE(sniper_health->may_take_damage);
  EXPECT_TRUE(brain(sniper_replacement).huntPlayer);
  EXPECT_TRUE(brain(sniper_replacement).IsAllowToAttack);

  kill(*assault);
  GameObject* assault_replacement = spawner->EnemySpawned.back().get();
  EXPECT_FALSE(brain(assault_replacement).IsSniper);
  EXPECT_TRUE(at_one_of(assault_replacement->transform().position(), starter->SpawningPointsEnemyTdm));
  auto* health = assault_replacement->get<fps::SoldierHealth>();
  EXPECT_TRUE(health->blink);
  EXPECT_FALSE(health->may_take_damage);
  // Even a huge hit is refused while he blinks, so a new soldier cannot be shot the moment he
  // appears.
  EXPECT_FALSE(health->apply_damage(1e6f, fps::DamageSource::player()));
  // 300 frames are 5 s of game time.
  step(300);
  EXPECT_TRUE(health->may_take_damage);  // the framework ends the blinking
}

TEST_F(TdmSpawnerTest, WithoutSniperPointsSnipersBecomeAssaultSoldiers) {
  environments[0].snipers = true;
  // Snipers stay allowed while their points are gone, which separates a missing place from a
  // missing permission. Both settings must be made before the mission is built.
  environments[0].sniper_tdm.clear();
  engine::Log::set_level(engine::LogLevel::Debug);
  engine::Log::Capture log;
  build_and_start();
  ASSERT_EQ(spawner->EnemySpawned.size(), 4u);
  for (const ObjectRef& s : spawner->EnemySpawned) EXPECT_FALSE(brain(s.get()).IsSniper);
  EXPECT_EQ(positions_of(spawner->EnemySpawned, starter->SpawningPointsEnemyTdm).size(), 4u);
  EXPECT_TRUE(log.contains("an assault soldier instead"));

  // The argument reports that the fallen soldier was a sniper. It is called directly because this
  // opening contains no sniper to kill.
  spawner->EnemyDiedNew(true);
  engine::Log::set_level(engine::LogLevel::Info);
  GameObject* replacement = spawner->EnemySpawned.back().get();
  EXPECT_FALSE(brain(replacement).IsSniper);
  // The blink goes with the kind of the new soldier and not with that of the one he replaces.
  EXPECT_TRUE(replacement->get<fps::SoldierHealth>()->blink);
  EXPECT_TRUE(log.contains("the sniper's replacement is an assault soldier"));
}

TEST_F(SpawnerTest, HuntingTakesTheFirstHalfByFloatDivision) {
  build();
  struct Case {
    int soldiers;
    std::vector<bool> hunting;
  };
  // A soldier hunts when his index divided by the number of soldiers is below 0.5. With five the
  // quotients are 0, 0.2, 0.4, 0.6 and 0.8, so three hunt; with four the third has exactly 0.5 and
  // stays. Whole-number division would give 0 for everyone and send them all.
  const Case cases[] = {
      {1, {true}},
      {2, {true, false}},
      {4, {true, true, false, false}},
      {5, {true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.soldiers << " soldiers");
    starter->SpawningPoints = line({1, 2, 3, 4, 5});
    wave(c.soldiers);
    spawner->CheckDistanceAndSpawnEnemyNew(&origin());
    ASSERT_EQ(spawner->EnemySpawned.size(), static_cast<size_t>(c.soldiers));
    spawner->StartAllEnemiesHuntPlayer();
    std::vector<bool> hunting;
    for (const ObjectRef& s : spawner->EnemySpawned) hunting.push_back(brain(s.get()).huntPlayer);
    EXPECT_EQ(hunting, c.hunting);
  }
}

TEST_F(SpawnerTest, CommandsOverAllEnemiesSkipDestroyedSoldiers) {
  build();
  step();
  ASSERT_EQ(spawner->EnemySpawned.size(), 3u);
  GameObject* a = spawner->EnemySpawned[0].get();
  GameObject* b = spawner->EnemySpawned[1].get();
  GameObject* c = spawner->EnemySpawned[2].get();
  brain(a).AmAttacking = true;
  brain(c).AmAttacking = true;
  EXPECT_EQ(spawner->GiveAttackingEnemies(), (std::vector<ObjectRef>{a, c}));
  EXPECT_EQ(spawner->GiveEnemy(), a);

  world.destroy(*a);
  step();
  ASSERT_EQ(spawner->EnemySpawned.size(), 3u);  // the entry stays
  // The first entry now refers to nothing, so every walk over the list has to check an entry
  // before using its soldier.
  EXPECT_EQ(spawner->GiveAttackingEnemies(), (std::vector<ObjectRef>{c}));
  spawner->MakeEneiesAllowAttack();
  EXPECT_TRUE(brain(b).IsAllowToAttack && brain(c).IsAllowToAttack);
  spawner->StopAllEnemies();
  EXPECT_FALSE(brain(b).IsAllowToAttack || brain(c).IsAllowToAttack);
  spawner->StartAllEnemies();
  EXPECT_TRUE(brain(b).IsAllowToAttack && brain(c).IsAllowToAttack);
  spawner->MakeAllEnemies(false);
  EXPECT_FALSE(b->active_self() || c->active_self());
  spawner->MakeAllEnemies(true);
  EXPECT_TRUE(b->active_self() && c->active_self());
  spawner->StartAllEnemiesHuntPlayer();
  EXPECT_TRUE(brain(b).huntPlayer);  // 1 / 3 < 0.5
  // The destroyed soldier's entry still takes up index 0, so this one has index 2 of 3, and 0.67
  // is not below the half.
  EXPECT_FALSE(brain(c).huntPlayer);
}

TEST_F(SpawnerTest, AnAirStrikeKillShakesSoundsAndRenewsTheButtonLock) {
  build_and_start();
  result->AirStrikePressed = true;
  GameObject* first = living()[0];
  GameObject* second = living()[1];

  // Skips the jet and the missile and goes straight to the kind of kill that an impact causes.
  first->get<fps::SoldierHealth>()->kill_by_air_strike();
  EXPECT_TRUE(shake->enabled());
  EXPECT_GT(effects->live_effects(), 0);
  EXPECT_EQ(audio().plays_of("explosion_sound"), 1u);
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 0);  // not the player's own kill

  run(2.0f);
  second->get<fps::SoldierHealth>()->kill_by_air_strike();
  EXPECT_EQ(audio().plays_of("explosion_sound"), 2u);
  run(3.0f);  // 5 s after the first, 3 s after the second
  // The first kill alone would have freed the button at 4.5 s. The second, at 2 s, moves that to
  // 6.5 s, so it is still locked at 5 s and free at 6.6 s.
  EXPECT_TRUE(result->AirStrikePressed);
  run(1.6f);
  EXPECT_FALSE(result->AirStrikePressed);
  EXPECT_FALSE(shake->enabled());
}

TEST_F(SpawnerTest, TheFirstScopeSwapsTheTutorialPrompts) {
  build_and_start();
  // Checks the starting state, since the swap proves nothing if the prompts already stood the
  // other way round.
  ASSERT_TRUE(zoom_tut->active_self());
  ASSERT_FALSE(knife_tut->active_self());
  rig.avatar->report_scope_raised();
  EXPECT_FALSE(zoom_tut->active_self());
  EXPECT_TRUE(knife_tut->active_self());
}

TEST_F(SpawnerTest, HooksOutliveTheSpawnerSafely) {
  build_and_start();
  GameObject* soldier = living().front();
  world.destroy(spawner->game_object());
  step();
  kill(*soldier);  // the death reaches no one
  EXPECT_EQ(GameManager::soldier_killed, 0);
  // This count reaches its total without the spawner, so it still goes up, while the mission's own
  // kill count stays at 0.
  EXPECT_EQ(GameManager::SoldiersKilledByPlayerTDM, 1);
}

}  // namespace
