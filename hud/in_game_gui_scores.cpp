// The end-of-mission tally of InGameGUI: the coin reward, progress, the end panels and the
// team scoreboard, and the two later payments (the doubling video, the share bonus).
#include <string>

#include "ads/ad_requests.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "mission/game_manager.h"
#include "mission/game_starter.h"
#include "view/make_cross_hair_red.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::prefs::ProfileStore;

namespace {

constexpr int kLevelEndInterstitial = static_cast<int>(INTERSTITIALTYPE::LevelEndInterstitial);
// A campaign win waits this long twice, so its result panel appears about two seconds into the
// tally; team modes wait once for kTeamPause.
constexpr float kCampaignPause = 1.0f;
constexpr float kTeamPause = 2.75f;
constexpr int kArmourEvery = 6;
constexpr float kArmourGrowth = 1.1f;
constexpr int kShareBonus = 100;

void show_number(const engine::Ref<engine::ui::Text>& text, int value) {
  if (engine::ui::Text* t = text.get()) t->set_text(std::to_string(value));
}

// Entry i of a scoreboard array; the scene promises enough entries, a short one loses the rest.
void show_entry(const std::vector<engine::Ref<engine::ui::Text>>& texts, size_t i, int value) {
  if (i < texts.size())
    show_number(texts[i], value);
  else
    engine::log_debug("InGameGUI: the scoreboard has no entry ", i);
}

// Both the source and the clip are optional; if either is missing the sound is skipped and the
// tally goes on.
void play_once(const engine::Ref<engine::audio::AudioSource>& source, const engine::audio::ClipPtr& clip) {
  engine::audio::AudioSource* s = source.get();
  if (s && clip) s->play_one_shot(clip);
}

}  // namespace

// Splits rest into three shares that add up to it. Small values are halved without randomness: 5
// gives a = 2, b = 1, c = 2. Larger ones are drawn: from 20, a = 7 and b = 4 leave c = 9.
InGameGUI::TeamSplit InGameGUI::split_team_kills(int rest) {
  TeamSplit s;
  if (rest > 5) {
    auto& random = engine::Random::global();
    s.a = random.range(1, rest - 3);
    s.b = random.range(1, rest - s.a - 3);
  } else {
    s.a = rest / 2;
    s.b = (rest - s.a) / 2;
  }
  // The last share takes the remainder, which is what keeps the sum exact in both branches.
  s.c = rest - s.a - s.b;
  return s;
}

// Halves what is left three times and gives the rest to the last entry, so the sum is exact and
// repeated calls agree: 10 deaths become 5, 2, 1 and 2.
InGameGUI::DeathSplit InGameGUI::split_deaths(int k) {
  DeathSplit d;
  d.d4 = k / 2;
  d.d5 = (k - d.d4) / 2;
  d.d6 = (k - d.d4 - d.d5) / 2;
  d.d7 = k - d.d4 - d.d5 - d.d6;
  return d;
}

engine::Routine InGameGUI::calculate_scores() {
  // The pointer is used just before the first co_await and not after it, so the routine does not
  // depend on the profile staying current while it waits.
  ProfileStore* store = ProfileStore::current();
  if (!store) engine::log_debug("InGameGUI: no profile store; the tally pays nothing");

  // 1. The tutorials count as done; the mission's controls go away.
  if (store) {
    store->set_int(keys::TutFirstLevel, 1);
    store->set_int(keys::TutSecondLevel, 1);
  }
  set_auto_shoot_allowed(false);
  set_active(GamePlayCanvas, false);
  set_active(GamePLayUiCanvas, false);

  // 2.
  soldier_killed = GameManager::soldier_killed;
  head_shot_count = GameManager::head_shot_count;
  infantry_units_killed = GameManager::humvee_destroyed;
  heli_destroyed = GameManager::heli_destroyed;

  // 3.
  const int per_kill = engine::Random::global().range(20, 25);
  total_coins = soldier_killed * per_kill + infantry_units_killed * 5 + heli_destroyed * 10 + head_shot_count * 5;

  // 4. First clear of the highest unlocked level. A profile without the key has level 1
  // unlocked, as the boot scene writes it.
  if (store && level_no >= store->get_int(keys::levels_unlocked, 1)) total_coins += level_no * 5 + 20;

  const bool campaign = GameManager::ModeNum == 0;
  if (game_status) {
    // 5.
    total_coins = static_cast<int>(static_cast<float>(total_coins) * 2.0f);
    if (store) {
      store->set_int(keys::total_coins, store->get_int(keys::total_coins, 0) + total_coins);
      const int unlocked = store->get_int(keys::levels_unlocked, 1);
      // Replaying a lower level leaves the unlock alone, and a clear raises it by one step, even
      // if level_no is further ahead.
      if (level_no >= unlocked) store->set_int(keys::levels_unlocked, unlocked + 1);
      // RunningLevel counts wins of any level, replays included. When it reaches 6, 12 and so on,
      // armour grows by a tenth, compounding: 100 becomes 110, then 121.
      const int running = store->get_int(keys::RunningLevel, 1) + 1;
      store->set_int(keys::RunningLevel, running);
      if (running % kArmourEvery == 0)
        store->set_float(keys::PlayerArmour, store->get_float(keys::PlayerArmour, 100.0f) * kArmourGrowth);
    }
    set_active(pause_panel, false);
    set_active(scrath_panel, false);
    if (campaign) {
      co_await engine::wait_seconds(kCampaignPause);
      // 7.
      set_active(Weapons, false);
      if (game_starter* starter = StarterScript.get()) set_active(starter->Player, false);
      set_active(TdmSuccessPanel, false);
      play_once(VocalAudioSource, GoodJobClio);
      co_await engine::wait_seconds(kCampaignPause);
    } else {
      OffAllEnemies();
      play_once(VocalAudioSource, VictoryClip);
      // Set before the wait, so the flag is already up during the pause that precedes the
      // scoreboard.
      if (GameManager* m = manager()) m->GameEndedStopShooting = true;
      co_await engine::wait_seconds(kTeamPause);
      // 9.
      fill_scoreboard(true);
    }
    // 8.
    show_result_panel();
    co_return;
  }

  // 6. Lost: nothing is paid and progress stays.
  OffAllEnemies();
  set_active(pause_panel, false);
  set_active(scrath_panel, false);
  if (campaign) {
    show_ad_without_date_checker(kLevelEndInterstitial);
    set_active(level_fail_panel, true);
    co_return;
  }
  // A lost team match still gets the scoreboard, and then the same level_success_panel as a win;
  // the defeat texts tell them apart. The coin label is not filled on this path.
  if (GameManager* m = manager()) m->GameEndedStopShooting = true;
  co_await engine::wait_seconds(kTeamPause);
  // 10.
  fill_scoreboard(false);
  show_ad_without_date_checker(kLevelEndInterstitial);
  set_active(level_success_panel, true);
}

void InGameGUI::show_result_panel() {
  show_ad_without_date_checker(kLevelEndInterstitial);
  set_active(level_success_panel, true);
  show_number(game_end_total_coins, total_coins);
  show_number(game_end_enimies_killed_count, GameManager::soldier_killed);
  if (level_no > 3) oprn_rate_check();
}

void InGameGUI::fill_scoreboard(bool victory) {
  // The player object is hidden before the result panels take over the screen.
  if (game_starter* starter = StarterScript.get()) set_active(starter->Player, false);

  show_entry(TextsForFillingUp, 0, GameManager::SoldiersKilledByPlayerTDM);
  show_entry(CharShowTexts, 0, GameManager::SoldiersKilledByPlayerTDM);

  // The split of the team-mates' kills is partly random, so it is drawn once and kept; filling the
  // board again shows the same numbers. With EnemiesTdm 30 and 12 kills by the player, the mates
  // share 18.
  if (!team_split_drawn_) {
    team_split_ = split_team_kills(GameManager::EnemiesTdm - GameManager::SoldiersKilledByPlayerTDM);
    team_split_drawn_ = true;
  }
  const int mates[] = {team_split_.a, team_split_.b, team_split_.c};
  for (size_t i = 0; i < 3; ++i) {
    show_entry(TextsForFillingUp, i + 1, mates[i]);
    show_entry(CharShowTexts, i + 1, mates[i]);
  }

  const DeathSplit deaths = split_deaths(GameManager::player_killed);
  const int theirs[] = {deaths.d4, deaths.d5, deaths.d6, deaths.d7};
  // The other side's figures go to entries 4 to 7 and, unlike the first four, are not repeated in
  // CharShowTexts.
  for (size_t i = 0; i < 4; ++i) show_entry(TextsForFillingUp, i + 4, theirs[i]);

  set_active(DefeatText, !victory);
  set_active(DefeatText2, !victory);
  set_active(VictoryText, victory);
  set_active(VictoryText2, victory);

  set_active(TdmSuccessPanel, true);
  // CharShowPanel comes first; ContinuePressed later exchanges it for this panel.
  set_active(VictoryPanelAfterCharShow, false);
  set_active(CharShowPanel, true);
  show_number(PlayerDeaths, GameManager::soldier_killed);
  show_number(EnemyDeaths, GameManager::player_killed);
}

void InGameGUI::reward_video_add_coins() {
  // The win has already been paid once, so adding the same amount again completes the doubling:
  // 590 more coins in the profile, and 1180 on the labels. total_coins must therefore be doubled
  // after the payment, not before.
  if (ProfileStore* store = ProfileStore::current())
    store->set_int(keys::total_coins, store->get_int(keys::total_coins, 0) + total_coins);
  set_active(doubled_panel, true);
  total_coins *= 2;
  show_number(double_coins_text, total_coins);
  show_number(game_end_total_coins, total_coins);
}

void InGameGUI::share_add_coins() {
  if (ProfileStore* store = ProfileStore::current())
    store->set_int(keys::total_coins, store->get_int(keys::total_coins, 0) + kShareBonus);
  // Keeps the displayed total in line with the profile. The bonus becomes part of total_coins, so
  // a doubling video watched afterwards pays it again as well.
  total_coins += kShareBonus;
  show_number(game_end_total_coins, total_coins);
  click();
}
