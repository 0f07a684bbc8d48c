/*
 * Checks that write_first_run_defaults() fills in the keys a profile lacks, keeps the ones it has,
 * and reports whether it wrote the sound and music volumes. fresh_profile() lists the complete
 * expected content, and expect_holds_exactly() compares values, types and the number of keys, so a
 * default added to the writer must be added to the list too. The first weapon's unlock is the
 * exception, as it is set to 1 again on each run. The last test uses a file and reopens it; the
 * others stay in memory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/profile_store.h"
#include "frontend/first_run_defaults.h"
#include "frontend/profile_keys.h"

namespace fs = std::filesystem;
using engine::prefs::PrefValue;
using engine::prefs::ProfileStore;

namespace {

struct Expected {
  std::string key;
  PrefValue value;  // the type is part of the expectation
};

// What a fresh profile holds after one start with the given seed: every key, with its type.
std::vector<Expected> fresh_profile(const keys::BootSeed& seed) {
  const std::string no_stars(keys::kStarDigits, '0');
  // Keys are spelled out instead of taken from the keys constants, so a changed key name fails
  // here rather than passing unnoticed. The literals carry the type: 60.0f expects a float, where
  // 60 would expect an int.
  return {
      {"level_no_1_fail_count", 1},
      {"level_no_2_fail_count", 1},
      {"level_no_3_fail_count", 1},
      {"level_no_4_fail_count", 1},
      {"level_no_5_fail_count", 1},
      {"stars_value1", no_stars},
      {"stars_value2", no_stars},
      {"stars_value3", no_stars},
      {"tutorial", 0},
      {"weapons_unlocked_1", 1},
      {"Admob_ad_count", 1},
      {"Tessel_ad_count", 1},
      {"Home_ad_count", 1},
      {"Reward_ad_count", 1},
      {"level_start_count", 1},
      {"consent", -1},
      {"which_country", std::string()},
      {"fake_loading_time_factor", 6.0f},
      {"total_coins", seed.coins},
      {"level_end_total_fps", 60.0f},
      {"levels_unlocked", 1},
      {"levels_rampmode_unlocked", 1},
      {"levels_promode_unlocked", 1},
      {"air_strike_count", 2},
      {"medic_pack_count", 3},
      {"yes_no_rate_us", seed.can_show_direct_rate_us ? 1 : -1},
      {"sound_value", 0.5f},
      {"music_value", 0.5f},
      {"grenade_count", 2},
      {"tut", 0},
      {"rate_us_pressed", 0},
      {"sen_value", 0.5f},
  };
}

void expect_holds_exactly(const ProfileStore& store, const std::vector<Expected>& expected) {
  for (const auto& e : expected) {
    auto got = store.get(e.key);
    // The assertion leaves only this helper, not the test that called it, and keeps the next line
    // from reading an empty result.
    ASSERT_TRUE(got.has_value()) << e.key << " was not written";
    EXPECT_EQ(*got, e.value) << e.key << " has the wrong value or type";
  }
  // The loop finds missing or wrong keys; the count finds extra ones.
  EXPECT_EQ(store.entries().size(), expected.size()) << "keys written beyond the defaults";
}

}  // namespace

TEST(FirstRunDefaults, FreshProfileGetsEveryDefaultWithItsType) {
  ProfileStore store(":memory:");
  keys::FirstRunWrites writes = keys::write_first_run_defaults(store);
  expect_holds_exactly(store, fresh_profile({}));
  EXPECT_TRUE(writes.sound_value);
  EXPECT_TRUE(writes.music_value);

  // What a player of a fresh install starts with, through the readers' own calls.
  EXPECT_EQ(store.get_int(keys::total_coins), 10);
  EXPECT_EQ(store.get_int(keys::air_strike_count), 2);
  EXPECT_EQ(store.get_int(keys::medic_pack_count), 3);
  EXPECT_EQ(store.get_int(keys::levels_unlocked), 1);
  EXPECT_EQ(store.get_int(keys::weapons_unlocked(1)), 1);
  EXPECT_EQ(store.get_float(keys::sound_value), 0.5f);
  EXPECT_EQ(store.get_float(keys::music_value), 0.5f);
  // Both mute flags are left unwritten: they read as "", which is not muted.
  EXPECT_FALSE(store.has_key(keys::Music));
  EXPECT_FALSE(store.has_key(keys::Sound));
  EXPECT_EQ(store.get_string(keys::Music), "");
  EXPECT_NE(store.get_string(keys::Sound), keys::muted);
}

TEST(FirstRunDefaults, SeedDecidesCoinsAndTheRatePrompt) {
  // The rate prompt is stored as 1 or -1, so the 0 that a typed read gives for an absent key stays
  // distinct from both.
  const keys::BootSeed seeds[] = {{10, false}, {20, true}, {999999, false}};
  for (const auto& seed : seeds) {
    SCOPED_TRACE(testing::Message() << "coins " << seed.coins << ", rate us " << seed.can_show_direct_rate_us);
    ProfileStore store(":memory:");
    keys::write_first_run_defaults(store, seed);
    EXPECT_EQ(store.get_int(keys::total_coins), seed.coins);
    EXPECT_EQ(store.get_int(keys::yes_no_rate_us), seed.can_show_direct_rate_us ? 1 : -1);
  }
}

TEST(FirstRunDefaults, LaterStartsKeepWhatThePlayerHasButOwnWeaponOneAgain) {
  ProfileStore store(":memory:");
  keys::write_first_run_defaults(store);
  store.set_int(keys::total_coins, 500);
  store.set_float(keys::sound_value, 0.2f);
  store.set_float(keys::music_value, 0.2f);
  // A stored 0 counts as present. If the writer judged by value instead of by presence, the
  // used-up strikes would come back as 2.
  store.set_int(keys::air_strike_count, 0);
  store.set_int(keys::yes_no_rate_us, 0);
  store.set_string(keys::stars_value(2), std::string(30, '3') + std::string(31, '0'));
  store.set_int(keys::weapons_unlocked(1), 0);
  // Taken after weapon 1 was set to 0, so the comparison below sees that one entry go from 0 to 1.
  auto before = store.entries();

  // A seed that differs in every field must not show through either.
  keys::FirstRunWrites writes = keys::write_first_run_defaults(store, {999999, true});
  EXPECT_FALSE(writes.sound_value);
  EXPECT_FALSE(writes.music_value);

  auto after = store.entries();
  // The loop walks both lists by the same index, so their lengths have to match first.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    ASSERT_EQ(after[i].first, before[i].first);
    if (after[i].first == "weapons_unlocked_1")
      EXPECT_EQ(after[i].second, PrefValue(1)) << "weapon 1 is owned again on every start";
    else
      EXPECT_EQ(after[i].second, before[i].second) << after[i].first << " changed";
  }
}

TEST(FirstRunDefaults, VolumeFlagsTellWhichVolumeWasWritten) {
  struct Case {
    bool sound_present, music_present;
  };
  const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound present " << c.sound_present << ", music present " << c.music_present);
    ProfileStore store(":memory:");
    // 0.9 and 0.1 both differ from the default of 0.5, so overwriting a stored volume would show
    // in the reads below.
    if (c.sound_present) store.set_float(keys::sound_value, 0.9f);
    if (c.music_present) store.set_float(keys::music_value, 0.1f);
    keys::FirstRunWrites writes = keys::write_first_run_defaults(store);
    EXPECT_EQ(writes.sound_value, !c.sound_present);
    EXPECT_EQ(writes.music_value, !c.music_present);
    EXPECT_EQ(store.get_float(keys::sound_value), c.sound_present ? 0.9f : 0.5f);
    EXPECT_EQ(store.get_float(keys::music_value), c.music_present ? 0.1f : 0.5f);
  }
}

TEST(FirstRunDefaults, PresenceDecidesSoAWronglyTypedValueIsLeftAlone) {
  ProfileStore store(":memory:");
  // Text under a key that is normally an int, and below it an int under a float key. Both count as
  // present, so the writer must neither replace nor convert them.
  store.set_string(keys::total_coins, "500");
  store.set_int(keys::sound_value, 1);
  keys::FirstRunWrites writes = keys::write_first_run_defaults(store);
  EXPECT_EQ(store.get(keys::total_coins), PrefValue(std::string("500")));
  EXPECT_EQ(store.get_int(keys::total_coins), 0) << "the typed read sees it as absent";
  EXPECT_FALSE(writes.sound_value);
  // The stored int does not answer a float read, so the caller's fallback of 0.5 comes back.
  EXPECT_EQ(store.get_float(keys::sound_value, 0.5f), 0.5f);
}

TEST(FirstRunDefaults, DefaultsSurviveReopeningTheFileStore) {
  const char* base = std::getenv("RAVELIN_TEST_TMP");
  fs::path root = base ? fs::path(base) : fs::temp_directory_path();
  fs::create_directories(root);
  std::string tmpl = (root / "frontend-profile-XXXXXX").string();
  // mkdtemp() replaces the XXXXXX in the buffer itself, so it needs writable characters, and the
  // directory name may be read only afterwards.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  std::string path = (dir / "profile.db").string();
  {
    // The inner block closes this store before the same path is opened again, so the second one
    // has to read what reached the file.
    ProfileStore store(path);
    ASSERT_TRUE(store.persistent()) << store.last_error();
    keys::write_first_run_defaults(store, {20, true});
    store.set_int(keys::total_coins, 75);
  }
  {
    ProfileStore store(path);
    // Coins are 75 because they were changed after the defaults were written, while the rate
    // prompt still comes from the first seed, {20, true}.
    auto expected = fresh_profile({75, true});
    expect_holds_exactly(store, expected);
    // This seed differs in both fields, so either one showing up would prove that a stored value
    // had been overwritten.
    keys::FirstRunWrites writes = keys::write_first_run_defaults(store, {10, false});
    EXPECT_FALSE(writes.sound_value);
    EXPECT_FALSE(writes.music_value);
    expect_holds_exactly(store, expected);
  }
  // Both stores are closed by now, so no open database is left in the directory being removed.
  fs::remove_all(dir);
}
