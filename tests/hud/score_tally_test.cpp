/*
 * Checks what the end of a mission does with the kill counters: the coins it works out and pays,
 * the levels and armour it raises, the panels it shows and, in team mode, the scoreboard it fills.
 * A typical test sets level, mode and profile, builds the scene, then sets the counters and ends
 * the mission or starts the tally alone. The tally runs up to its first wait at once, so coins and
 * profile can be read straight after the call, while panels and texts appear only after run() has
 * let enough time pass. The price per kill is random, so exact sums need a seeded global generator
 * and the same draw repeated on a copy.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "hud_fixture.h"

namespace hud_test {
namespace {

// Adds shortcuts to the shared fixture. The counters are statics of GameManager, not members of
// the scene, so a test that depends on them sets them itself.
class ScoreTally : public HudFixture {
 protected:
  // The mission's counters, set after the first frame (the manager's Start clears them).
  void counters(int kills, int head_shots, int humvees = 0, int helis = 0) {
    GameManager::soldier_killed = kills;
    GameManager::head_shot_count = head_shots;
    GameManager::humvee_destroyed = humvees;
    GameManager::heli_destroyed = helis;
  }
  // The tally on its own, as many times as a test needs (the outcome itself acts once).
  void tally(bool won) {
    gui->game_status = won;
    // The routine goes on after its waits, so tests that tally in a loop read the coins and then
    // call stop_all_routines() before the next round.
    gui->start_routine(gui->calculate_scores(), "calculate_scores");
  }
  // The per-kill price the tally draws first after the generator is seeded with `seed`.
  static int first_draw(uint64_t seed) {
    // A separate generator with the same seed gives the same first number without moving the
    // global one on. This holds only while the price is the first thing drawn after seeding.
    engine::Random copy(seed);
    return copy.range(20, 25);
  }
  // Reads the half-open range from `from` up to but not including `to`; the list must hold at
  // least `to` entries.
  std::vector<std::string> texts(const std::vector<engine::ui::Text*>& list, size_t from, size_t to) const {
    std::vector<std::string> out;
    for (size_t i = from; i < to; ++i) out.push_back(list[i]->text());
    return out;
  }
};

TEST_F(ScoreTally, FirstStepsHideTheControlsAndCopyTheCounters) {
  build_and_start();
  counters(6, 1, 2, 3);
  engine::Random::global().seed_with(5);
  // Even a loss works out total_coins, but without the doubling that a win brings.
  gui->game_is_ended(false);
  EXPECT_EQ(store.get_int(keys::TutFirstLevel), 1);
  EXPECT_EQ(store.get_int(keys::TutSecondLevel), 1);
  EXPECT_FALSE(crosshair->IsAutoShootAllowed);
  EXPECT_FALSE(shown(gameplay_canvas));
  EXPECT_FALSE(shown(gameplay_ui_canvas));
  EXPECT_EQ(gui->soldier_killed, 6);
  EXPECT_EQ(gui->head_shot_count, 1);
  // The humvee counter ends up in infantry_units_killed, whatever the name suggests.
  EXPECT_EQ(gui->infantry_units_killed, 2);
  // With price R the sum is 6R + 10 for humvees + 30 for helicopters + 5 for the head shot + 30
  // bonus, that is 6R + 75.
  EXPECT_EQ(gui->heli_destroyed, 3);
  // A fresh profile has level 1 unlocked, so level 2 earns the first-clear bonus.
  EXPECT_EQ(gui->total_coins, 6 * first_draw(5) + 2 * 5 + 3 * 10 + 1 * 5 + (2 * 5 + 20));
}

TEST_F(ScoreTally, WonReplayPaysBetween420And500) {
  level = 2;
  // Level 2 lies below the highest unlocked level 5, so no first-clear bonus disturbs the sum.
  store.set_int(keys::levels_unlocked, 5);
  build_and_start();
  std::set<int> prices;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    counters(10, 2);
    engine::Random::global().seed_with(seed);
    // Read anew in each round, because every win adds to the same balance.
    const int before = store.get_int(keys::total_coins);
    tally(true);
    const int coins = gui->total_coins;
    gui->stop_all_routines();
    ASSERT_GE(coins, 420);
    ASSERT_LE(coins, 500);
    ASSERT_EQ(coins % 20, 0) << "twice (10 x R + 10)";
    // Turns the sum back into its price: 420 / 2 - 10 = 200, and 200 / 10 = 20. Two hundred seeds
    // are enough here to meet all five prices.
    prices.insert((coins / 2 - 10) / 10);
    ASSERT_EQ(store.get_int(keys::total_coins), before + coins);
    ASSERT_EQ(coins, 2 * (10 * first_draw(seed) + 10));
  }
  EXPECT_EQ(prices, (std::set<int>{20, 21, 22, 23, 24})) << "every price of the range, 25 excluded";
  EXPECT_EQ(store.get_int(keys::levels_unlocked), 5) << "replays unlock nothing";
}

TEST_F(ScoreTally, FixedSeedGivesFixedCoins) {
  level = 2;
  store.set_int(keys::levels_unlocked, 5);
  store.set_int(keys::total_coins, 1000);
  build_and_start();
  counters(10, 2);
  engine::Random::global().seed_with(kSeed);
  gui->game_is_ended(true);
  const int expected = 2 * (10 * first_draw(kSeed) + 10);
  EXPECT_EQ(gui->total_coins, expected);
  EXPECT_EQ(store.get_int(keys::total_coins), 1000 + expected);
  // The coins are banked at once, but the result panel's texts are filled only after the waits,
  // about two seconds in.
  run(2.1f);
  EXPECT_EQ(end_total_coins->text(), std::to_string(expected));
  EXPECT_EQ(end_kills->text(), "10");
}

TEST_F(ScoreTally, FirstClearBonusAndUnlock) {
  struct Case {
    const char* name;
    int level;
    int unlocked;  // 0: absent
    int bonus;
    int unlocked_after;
  };
  // The bonus is level x 5 + 20 and is paid when the level is at or above the highest unlocked
  // one, where a missing key counts as 1. Unlocking goes up by a single step: clearing level 6
  // with 4 unlocked gives 5, not 7.
  const std::vector<Case> cases = {
      {"highest unlocked level", 4, 4, 4 * 5 + 20, 5},
      {"beyond the highest", 6, 4, 6 * 5 + 20, 5},
      {"older level", 3, 4, 0, 4},
      {"fresh profile", 1, 0, 1 * 5 + 20, 2},
  };
  build_and_start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is built once for all cases, so the level is changed on the running gui instead of
    // through the fixture.
    gui->level_no = c.level;
    if (c.unlocked)
      store.set_int(keys::levels_unlocked, c.unlocked);
    else
      store.delete_key(keys::levels_unlocked);
    counters(10, 0);
    engine::Random::global().seed_with(9);
    tally(true);
    gui->stop_all_routines();
    // The bonus is doubled along with the kills: level 4 at a price of 20 pays 2 x (200 + 40) =
    // 480.
    EXPECT_EQ(gui->total_coins, 2 * (10 * first_draw(9) + c.bonus));
    EXPECT_EQ(store.get_int(keys::levels_unlocked), c.unlocked_after);
  }
}

TEST_F(ScoreTally, ArmourGrowsOnTheFifthEleventhAndSeventeenthWin) {
  build_and_start();
  ASSERT_FALSE(store.has_key(keys::RunningLevel));
  ASSERT_FALSE(store.has_key(keys::PlayerArmour));
  float expected = 100.0f;
  for (int win = 1; win <= 17; ++win) {
    SCOPED_TRACE(win);
    tally(true);
    gui->stop_all_routines();
    // RunningLevel counts from 1 and is one ahead of the wins, so armour grows as it reaches 6, 12
    // and 18. Each step multiplies the value before it: 100, 110, 121, 133.1.
    if (win == 5 || win == 11 || win == 17) expected *= 1.1f;
    EXPECT_EQ(store.get_int(keys::RunningLevel), win + 1);
    // The default of 100 stands in for a key that has not been written yet.
    EXPECT_FLOAT_EQ(store.get_float(keys::PlayerArmour, 100.0f), expected);
  }
  EXPECT_NEAR(expected, 133.1f, 1e-3f);
  tally(false);
  EXPECT_EQ(store.get_int(keys::RunningLevel), 18) << "a loss is no win";
}

TEST_F(ScoreTally, LostCampaignShowsOnlyTheFailurePanelAndPaysNothing) {
  level = 4;
  // Level 4 is the highest unlocked one, so a win would raise this to 5; the unchanged 4 below
  // shows that a loss does not.
  store.set_int(keys::levels_unlocked, 4);
  store.set_int(keys::total_coins, 300);
  build_and_start();
  counters(10, 2);
  // Both panels are switched on first, so that finding them hidden proves the ending closed them.
  pause_panel->set_active(true);
  scratch_panel->set_active(true);
  gui->game_is_ended(false);
  EXPECT_TRUE(shown(fail_panel));
  EXPECT_FALSE(shown(pause_panel));
  EXPECT_FALSE(shown(scratch_panel));
  // The 4 is not the level: the same call is expected on levels 5, 6 and 8.
  EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 4"});
  for (GameObject* s : soldiers) EXPECT_FALSE(s->active_self());
  // Longer than any wait of a won ending, so a success panel started by mistake would have shown
  // up by now.
  run(6.0f);
  EXPECT_FALSE(shown(success_panel));
  EXPECT_FALSE(shown(tdm_success));
  EXPECT_EQ(store.get_int(keys::total_coins), 300);
  EXPECT_EQ(store.get_int(keys::levels_unlocked), 4);
  EXPECT_FALSE(store.has_key(keys::RunningLevel));
  EXPECT_FALSE(store.has_key(keys::PlayerArmour));
  EXPECT_EQ(audio().plays_of("good_job"), 0u);
  EXPECT_EQ(ads->calls.size(), 1u);
}

TEST_F(ScoreTally, WonCampaignNeverShowsTheFailurePanel) {
  level = 6;
  store.set_int(keys::levels_unlocked, 9);
  store.set_int(keys::yes_no_rate_us, -1);
  build_and_start();
  counters(10, 2);
  tdm_success->set_active(true);
  gui->game_is_ended(true);
  const int coins = gui->total_coins;
  EXPECT_TRUE(shown(weapons));
  for (GameObject* s : soldiers) EXPECT_TRUE(s->active_self()) << "the campaign leaves the soldiers be";

  // The ending comes in two steps: after about one second the player and weapons vanish and the
  // voice line plays, and about one second later the result panel opens.
  run(1.1f);
  EXPECT_FALSE(shown(weapons));
  EXPECT_FALSE(shown(player));
  EXPECT_FALSE(shown(tdm_success));
  EXPECT_EQ(audio().plays_of("good_job"), 1u);
  EXPECT_FALSE(shown(success_panel));

  run(1.0f);
  EXPECT_TRUE(shown(success_panel));
  EXPECT_EQ(end_total_coins->text(), std::to_string(coins));
  EXPECT_EQ(end_kills->text(), "10");
  EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 4"});
  EXPECT_TRUE(shown(want_to_rate)) << "the rate check runs above level 3";

  run(5.0f);
  EXPECT_FALSE(shown(fail_panel));
  EXPECT_EQ(audio().plays_of("good_job"), 1u);
  EXPECT_EQ(audio().plays_of("victory"), 0u);
}

TEST_F(ScoreTally, NoRateCheckUpToLevelThree) {
  level = 3;
  // The same value brings up the question on level 6, so here the level alone holds it back.
  store.set_int(keys::yes_no_rate_us, -1);
  build_and_start();
  gui->game_is_ended(true);
  run(2.5f);
  EXPECT_TRUE(shown(success_panel));
  EXPECT_FALSE(shown(want_to_rate));
}

TEST_F(ScoreTally, TeamWinFillsTheScoreboardAfterTheVictoryLine) {
  mode = 1;
  level = 5;
  store.set_int(keys::yes_no_rate_us, 0);
  build_and_start();
  counters(40, 0);
  // The team's total is 40, so 37 of the player's own leave 3 for his mates, one each.
  GameManager::SoldiersKilledByPlayerTDM = 37;
  GameManager::player_killed = 7;
  gui->game_is_ended(true);
  for (GameObject* s : soldiers) EXPECT_FALSE(s->active_self());
  EXPECT_EQ(audio().plays_of("victory"), 1u);
  EXPECT_TRUE(manager->GameEndedStopShooting);

  // Team mode waits longer than the campaign: nothing shows at 2.6 seconds, and the whole
  // scoreboard is there at 2.9.
  run(2.6f);
  EXPECT_FALSE(shown(success_panel));
  EXPECT_FALSE(shown(char_show));

  run(0.3f);
  // Entry 0 is the player's own kills, 1 to 3 are his mates' shares of the remaining 3, and 4 to 7
  // split the 7 deaths on his side.
  EXPECT_EQ(texts(filling, 0, 8), (std::vector<std::string>{"37", "1", "1", "1", "3", "2", "1", "1"}));
  EXPECT_EQ(texts(char_show_texts, 0, 4), (std::vector<std::string>{"37", "1", "1", "1"}));
  EXPECT_TRUE(shown(victory_text));
  EXPECT_TRUE(shown(victory_text2));
  EXPECT_FALSE(shown(defeat_text));
  EXPECT_FALSE(shown(defeat_text2));
  EXPECT_TRUE(shown(tdm_success));
  EXPECT_TRUE(shown(char_show));
  EXPECT_FALSE(shown(victory_after));
  EXPECT_FALSE(shown(player));
  EXPECT_EQ(player_deaths->text(), "40");
  EXPECT_EQ(enemy_deaths->text(), "7");
  EXPECT_TRUE(shown(success_panel));
  EXPECT_EQ(end_total_coins->text(), std::to_string(gui->total_coins));
  EXPECT_EQ(end_kills->text(), "40");
  EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 4"});
  EXPECT_FALSE(shown(fail_panel));
  EXPECT_EQ(audio().plays_of("good_job"), 0u);
}

TEST_F(ScoreTally, TeamDefeatShowsTheScoreboardWithoutReward) {
  mode = 1;
  level = 8;
  store.set_int(keys::total_coins, 70);
  // With this value and a level above 3 a campaign win would ask for a rating, so its absence
  // comes from the team defeat.
  store.set_int(keys::yes_no_rate_us, -1);
  build_and_start();
  counters(12, 1);
  GameManager::SoldiersKilledByPlayerTDM = 40;
  GameManager::player_killed = 40;
  gui->game_is_ended(false);
  EXPECT_TRUE(manager->GameEndedStopShooting);
  EXPECT_FALSE(shown(fail_panel)) << "team mode ends on the scoreboard";
  run(2.8f);
  // The player made all 40 kills himself, which leaves his mates 0 each, and 40 deaths halve into
  // 20, 10, 5 and 5.
  EXPECT_EQ(texts(filling, 0, 8), (std::vector<std::string>{"40", "0", "0", "0", "20", "10", "5", "5"}));
  EXPECT_TRUE(shown(defeat_text));
  EXPECT_TRUE(shown(defeat_text2));
  EXPECT_FALSE(shown(victory_text));
  EXPECT_FALSE(shown(victory_text2));
  EXPECT_TRUE(shown(success_panel));
  EXPECT_TRUE(shown(char_show));
  EXPECT_EQ(end_total_coins->text(), "") << "no coin text";
  EXPECT_EQ(end_kills->text(), "");
  EXPECT_FALSE(shown(want_to_rate)) << "no rate check";
  EXPECT_EQ(store.get_int(keys::total_coins), 70);
  EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 4"});
  EXPECT_EQ(audio().plays_of("victory"), 0u);
  EXPECT_FALSE(shown(fail_panel));
}

TEST_F(ScoreTally, TeamMatesKillsSplitEvenlyUpToFive) {
  struct Case {
    int rest;
    InGameGUI::TeamSplit split;
  };
  // Up to five nothing is drawn, so no seed is needed. The first share is half, rounded towards
  // zero, and the last takes what is left: 5 gives 2, 1 and 2. A negative rest is not cut to zero
  // but still adds up.
  for (const Case& c : {Case{3, {1, 1, 1}}, Case{0, {0, 0, 0}}, Case{4, {2, 1, 1}}, Case{5, {2, 1, 2}},
                        Case{1, {0, 0, 1}}, Case{-3, {-1, -1, -1}}}) {
    SCOPED_TRACE(c.rest);
    const InGameGUI::TeamSplit s = InGameGUI::split_team_kills(c.rest);
    EXPECT_EQ(s.a, c.split.a);
    EXPECT_EQ(s.b, c.split.b);
    EXPECT_EQ(s.c, c.split.c);
  }
}

TEST_F(ScoreTally, TeamMatesKillsAboveFiveAreDrawnAndAddUp) {
  for (int rest : {6, 7, 10, 30, 40}) {
    std::set<int> firsts;
    for (uint64_t seed = 0; seed < 300; ++seed) {
      engine::Random::global().seed_with(seed);
      const InGameGUI::TeamSplit s = InGameGUI::split_team_kills(rest);
      ASSERT_EQ(s.a + s.b + s.c, rest);
      ASSERT_GE(s.a, 1);
      ASSERT_LE(s.a, rest - 4);
      ASSERT_GE(s.b, 1);
      // When the first share takes its maximum of rest - 4, the upper limit would be 0, so it is
      // held at 1. With a rest of 10 that is 6, 1 and 3, the one way the last share gets as low as
      // three.
      ASSERT_LE(s.b, std::max(1, rest - s.a - 4));
      ASSERT_GE(s.c, 3) << "the draws leave the third mate at least three";
      firsts.insert(s.a);
    }
    // Up to 36 different values for a rest of 40, which the 300 fixed seeds must all reach.
    EXPECT_EQ(static_cast<int>(firsts.size()), rest - 4) << "every first share from 1 to rest - 4 is drawn";
  }
}

TEST_F(ScoreTally, TeamScoreboardShowsTheDrawnSplit) {
  mode = 1;
  build_and_start();
  GameManager::SoldiersKilledByPlayerTDM = 10;
  gui->game_is_ended(true);
  run(3.0f);
  const int a = std::stoi(filling[1]->text()), b = std::stoi(filling[2]->text()), c = std::stoi(filling[3]->text());
  // The team total of 40 less the player's 10.
  EXPECT_EQ(a + b + c, 30);
  EXPECT_GE(std::min({a, b, c}), 1);
  EXPECT_EQ(texts(char_show_texts, 1, 4), texts(filling, 1, 4));

  // The split is the mission's: a second tally (by name, another seed) shows the same
  // figures on both pages instead of drawing new ones.
  const std::vector<std::string> drawn = texts(filling, 1, 4);
  for (uint64_t seed : {11u, 12u, 13u}) {
    engine::Random::global().seed_with(seed);
    // Started directly, since a second game_is_ended would do nothing.
    tally(true);
    run(3.0f);
    EXPECT_EQ(texts(filling, 1, 4), drawn);
    EXPECT_EQ(texts(char_show_texts, 1, 4), drawn);
  }
}

TEST_F(ScoreTally, PlayerSideDeathsSplitInHalves) {
  struct Case {
    int k;
    InGameGUI::DeathSplit d;
  };
  // Each part is half of what is still left, rounded down, and the last takes the remainder, so
  // nothing is lost: 39 gives 19, then 10 of 20, 5 of 10, and 5.
  for (const Case& c : {Case{0, {0, 0, 0, 0}}, Case{1, {0, 0, 0, 1}}, Case{2, {1, 0, 0, 1}}, Case{3, {1, 1, 0, 1}},
                        Case{7, {3, 2, 1, 1}}, Case{39, {19, 10, 5, 5}}, Case{40, {20, 10, 5, 5}}}) {
    SCOPED_TRACE(c.k);
    const InGameGUI::DeathSplit d = InGameGUI::split_deaths(c.k);
    EXPECT_EQ(d.d4, c.d.d4);
    EXPECT_EQ(d.d5, c.d.d5);
    EXPECT_EQ(d.d6, c.d.d6);
    EXPECT_EQ(d.d7, c.d.d7);
    EXPECT_EQ(d.d4 + d.d5 + d.d6 + d.d7, c.k);
  }
}

TEST_F(ScoreTally, DoublingVideoPaysTheRewardAgain) {
  level = 2;
  store.set_int(keys::levels_unlocked, 5);
  store.set_int(keys::total_coins, 0);
  build_and_start();
  counters(10, 2);
  engine::Random::global().seed_with(3);
  gui->game_is_ended(true);
  const int base = 10 * first_draw(3) + 10;
  ASSERT_EQ(gui->total_coins, 2 * base);
  run(2.1f);

  gui->reward_video_add_coins();
  // The call pays the current total once more and raises that total too. The first adds 2 x base
  // to reach 4, so the second adds 4 and reaches 8.
  EXPECT_EQ(store.get_int(keys::total_coins), 4 * base);
  EXPECT_EQ(gui->total_coins, 4 * base);
  EXPECT_EQ(double_coins->text(), std::to_string(4 * base));
  EXPECT_EQ(end_total_coins->text(), std::to_string(4 * base));
  EXPECT_TRUE(shown(doubled_panel));

  gui->reward_video_add_coins();
  EXPECT_EQ(store.get_int(keys::total_coins), 8 * base) << "each call pays again";
  EXPECT_EQ(gui->total_coins, 8 * base);
}

TEST_F(ScoreTally, ShareBonusOnTheResultPanel) {
  level = 2;
  store.set_int(keys::levels_unlocked, 5);
  store.set_int(keys::total_coins, 0);
  build_and_start();
  counters(10, 0);
  gui->game_is_ended(true);
  // No seed is set, so the check measures from whatever the tally worked out; the share adds a
  // flat 100.
  const int coins = gui->total_coins;
  run(2.1f);
  gui->share_add_coins();
  EXPECT_EQ(store.get_int(keys::total_coins), coins + 100);
  EXPECT_EQ(gui->total_coins, coins + 100);
  EXPECT_EQ(end_total_coins->text(), std::to_string(coins + 100));
  EXPECT_EQ(sounds->clicks, 1);
}

TEST_F(ScoreTally, TallyWaitsStandStillWhilePaused) {
  build_and_start();
  gui->game_is_ended(true);
  // The waits follow scaled time, so five seconds at scale 0 count for nothing and the full two
  // seconds are still due afterwards.
  world.set_time_scale(0.0f);
  run(5.0f);
  EXPECT_FALSE(shown(success_panel));
  world.set_time_scale(1.0f);
  run(2.2f);
  EXPECT_TRUE(shown(success_panel));
}

}  // namespace
}  // namespace hud_test
