#include "frontend/first_run_defaults.h"

#include <string>
#include <string_view>

#include "engine/prefs/profile_store.h"
#include "frontend/profile_keys.h"

namespace keys {
namespace {

using engine::prefs::ProfileStore;

// Presence decides, as everywhere else in the game: a value of another type than the
// catalogue's is the player's (or an old build's) and stays; typed reads then see the
// reader's default.
bool int_if_absent(ProfileStore& store, std::string_view key, int value) {
  if (store.has_key(key)) return false;
  store.set_int(key, value);
  return true;
}

bool float_if_absent(ProfileStore& store, std::string_view key, float value) {
  if (store.has_key(key)) return false;
  store.set_float(key, value);
  return true;
}

bool string_if_absent(ProfileStore& store, std::string_view key, std::string_view value) {
  if (store.has_key(key)) return false;
  store.set_string(key, value);
  return true;
}

}  // namespace

FirstRunWrites write_first_run_defaults(ProfileStore& store, const BootSeed& seed) {
  FirstRunWrites writes;

  for (int level = 1; level <= kFailCountLevels; ++level) int_if_absent(store, level_fail_count(level), 1);

  const std::string no_stars(kStarDigits, '0');
  for (int n = 1; n <= kStarStrings; ++n) string_if_absent(store, stars_value(n), no_stars);

  int_if_absent(store, tutorial, 0);

  // Weapon 1 is the one every player owns, so it is owned again whatever the store says.
  store.set_int(weapons_unlocked(1), 1);

  int_if_absent(store, Admob_ad_count, 1);
  int_if_absent(store, Tessel_ad_count, 1);
  int_if_absent(store, Home_ad_count, 1);
  int_if_absent(store, Reward_ad_count, 1);
  int_if_absent(store, level_start_count, 1);
  int_if_absent(store, consent, -1);
  string_if_absent(store, which_country, "");
  float_if_absent(store, fake_loading_time_factor, 6.0f);
  int_if_absent(store, total_coins, seed.coins);
  float_if_absent(store, level_end_total_fps, 60.0f);

  int_if_absent(store, levels_unlocked, 1);
  int_if_absent(store, levels_rampmode_unlocked, 1);
  int_if_absent(store, levels_promode_unlocked, 1);

  int_if_absent(store, air_strike_count, 2);
  int_if_absent(store, medic_pack_count, 3);

  int_if_absent(store, yes_no_rate_us, seed.can_show_direct_rate_us ? 1 : -1);

  writes.sound_value = float_if_absent(store, sound_value, 0.5f);
  writes.music_value = float_if_absent(store, music_value, 0.5f);

  int_if_absent(store, grenade_count, 2);
  int_if_absent(store, tut, 0);
  int_if_absent(store, rate_us_pressed, 0);

  float_if_absent(store, sen_value, 0.5f);
  return writes;
}

}  // namespace keys
