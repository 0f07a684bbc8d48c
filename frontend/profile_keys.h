#pragma once
// Every key of the profile store, in one place. Game code names keys only through these
// constants and the family builders below (n is written in decimal without sign or
// leading zeros). See docs/profile.md for types, defaults and meaning.
#include <string>
#include <string_view>

namespace keys {

// Progress, currency and consumables.
inline constexpr const char* total_coins = "total_coins";
inline constexpr const char* levels_unlocked = "levels_unlocked";
inline constexpr const char* levels_rampmode_unlocked = "levels_rampmode_unlocked";
inline constexpr const char* levels_promode_unlocked = "levels_promode_unlocked";
inline constexpr const char* RunningLevel = "RunningLevel";
inline constexpr const char* PlayerArmour = "PlayerArmour";
inline constexpr const char* air_strike_count = "air_strike_count";
inline constexpr const char* medic_pack_count = "medic_pack_count";
inline constexpr const char* shield_count = "shield_count";
inline constexpr const char* grenade_count = "grenade_count";
inline constexpr const char* armour_selected = "armour_selected";
inline constexpr const char* armour_equipped = "armour_equipped";
inline constexpr const char* saved_missiles = "saved_missiles";

// Weapons.
inline constexpr const char* weapon_sel_1 = "weapon_sel_1";
inline constexpr const char* MyWeapon = "MyWeapon";
inline constexpr const char* current_weapon = "current_weapon";
inline constexpr const char* Second_current_weapon = "Second_current_weapon";
inline constexpr const char* test_weapon_no = "test_weapon_no";
inline constexpr const char* stat_clipsize = "clipsize";
inline constexpr const char* stat_damage = "damage";
inline constexpr const char* stat_stability = "stability";

// Settings.
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Audio = "Audio";
inline constexpr const char* music_value = "music_value";
inline constexpr const char* sound_value = "sound_value";
inline constexpr const char* sen_value = "sen_value";
inline constexpr const char* PlayerSen = "PlayerSen";
inline constexpr const char* AutoShoot = "AutoShoot";
inline constexpr const char* SelectedLoadOut = "SelectedLoadOut";
inline constexpr const char* language_selected = "language_selected";
inline constexpr const char* fake_loading_time_factor = "fake_loading_time_factor";
inline constexpr const char* level_end_total_fps = "level_end_total_fps";

// Tutorials and first-time flags.
inline constexpr const char* TutFirstLevel = "TutFirstLevel";
inline constexpr const char* TutSecondLevel = "TutSecondLevel";
inline constexpr const char* tutorial = "tutorial";
inline constexpr const char* tut = "tut";
inline constexpr const char* Playing_first_time = "Playing_first_time";
inline constexpr const char* my_custom_level_fail_tut_purchase = "my_custom_level_fail_tut_purchase";

// Rating, sharing and consent.
inline constexpr const char* yes_no_rate_us = "yes_no_rate_us";
inline constexpr const char* rate_us_pressed = "rate_us_pressed";
inline constexpr const char* share_us_propmt = "share_us_propmt";
inline constexpr const char* PlayerConsent = "PlayerConsent";
inline constexpr const char* consent = "consent";

// Ad and analytics counters.
inline constexpr const char* CounterForLevelStart = "CounterForLevelStart";
inline constexpr const char* Tessel_ad_count = "Tessel_ad_count";
inline constexpr const char* Reward_ad_count = "Reward_ad_count";
inline constexpr const char* Admob_ad_count = "Admob_ad_count";
inline constexpr const char* Home_ad_count = "Home_ad_count";
inline constexpr const char* level_start_count = "level_start_count";
inline constexpr const char* dev_rel = "dev_rel";
inline constexpr const char* which_country = "which_country";
inline constexpr const char* video_watched = "video_watched";

// Read by the first-person framework only.
inline constexpr const char* PlayerLives = "PlayerLives";
inline constexpr const char* Game_Type = "Game Type";

// The value meaning "muted" for "Music", "Sound" and "Audio".
inline constexpr const char* muted = "yes";
// Length of each "stars_value" string.
inline constexpr int kStarDigits = 61;
// "stars_value1".."stars_value3" and "level_no_1_fail_count".."level_no_5_fail_count".
inline constexpr int kStarStrings = 3;
inline constexpr int kFailCountLevels = 5;

// Key families. n is formatted as given: weapon and level numbers are positive, and a
// caller passing zero or a negative number gets a key no one else writes ("weapon_-1_damage").
// Each call builds a string: code that reads a family key every frame builds it once.
std::string weapons_unlocked(int n);                       // "weapons_unlocked_" + n
std::string weapon_stat(int n, std::string_view stat);     // "weapon_" + n + "_" + stat
std::string video_ads(int n);                              // n + "VideoAds"
std::string level_fail_count(int n);                       // "level_no_" + n + "_fail_count"
std::string stars_value(int n);                            // "stars_value" + n

}  // namespace keys
