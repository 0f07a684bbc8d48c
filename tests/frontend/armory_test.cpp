// The armory of the main menu: what it shows for a stored selection, paging, buying a
// weapon and upgrading its stats with coins (refusals included), selecting only owned
// weapons, the bars' hand-over of the clip size, the stand-alone upgrade panel, and the
// purchases' single transaction under a killed process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/bar_fill.h"
#include "frontend/guns.h"
#include "frontend/inventory.h"
#include "frontend/localization.h"
#include "frontend/localized_text.h"
#include "frontend/profile_keys.h"
#include "frontend/weapon_selection.h"
#include "frontend/weapons_upgrade.h"
#include "mission/game_data.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "scenes/menu/main_menu_scene.h"
#include "tests/frontend/menu_fixture.h"

using engine::GameObject;
using engine::World;
using engine::prefs::ProfileStore;

namespace {

// Drives the main menu through button paths and direct calls, then compares the profile store, the
// active objects and the sounds counted by the null audio backend with what is expected. Most
// Armory tests write their records first and then call open(), because the page takes its
// selection from the store as it opens. Prices and final levels set by a test live in the loaded
// components, so they are written after open(). The last test works without the fixture: it forks
// processes that share a profile on disk.
constexpr int kWeapons = 5;

struct Armory : MenuFixture {
  void SetUp() override {
    MenuFixture::SetUp();
    world.make_current();
    world.scenes().add("assult_scene", [](World& w) { w.create_object("Range"); });
    // Language 1 is the one whose full stat reads "UPGRADED". Tests that call delete_all() lose
    // this record and write it again before open().
    store.set_int(keys::language_selected, 1);
  }

  // The menu, then the armory through its button.
  void open() {
    // Loads the menu anew on each call, so a test may change the store and open again. The ASSERT
    // macros return from the function they stand in, which is why this helper has to be void.
    load_menu();
    ASSERT_TRUE(press("MainMenuPanel/Column/ArmoryButton"));
    world.step();
    ASSERT_TRUE(shown("WeaponSelectionPanel"));
  }
  // Looked up afresh on each call, as is stat(): a reference kept across open() would belong to
  // the menu loaded before.
  weapon_selection& armory() { return *at("WeaponSelectionPanel")->get<weapon_selection>(); }
  std::string weapon(int n) { return "WeaponSelectionPanel/WeaponButton/Weapon" + std::to_string(n); }
  std::string row(int n, const char* stat) {
    return "WeaponSelectionPanel/UpgradePanel/Upgrade" + std::to_string(n) + "/Row_" + stat;
  }
  inventory& stat(int n, const char* word) { return *at(row(n, word))->get<inventory>(); }
  // Which weapon displays are shown, as "1" ... "5" (none: "").
  std::string displays() {
    // Joins the numbers of all visible displays, so comparing with "3" also proves the other four
    // hidden; two shown at once would give, say, "23".
    std::string out;
    for (int n = 1; n <= kWeapons; ++n)
      if (shown(weapon(n))) out += std::to_string(n);
    return out;
  }
  size_t plays(const char* clip) {
    // The null backend keeps a running count per clip, so tests either know the total or subtract
    // a count taken earlier. With another backend the answer is 0.
    auto* record = world.service<engine::audio::AudioSystem>().null_backend();
    return record ? record->plays_of(clip) : 0;
  }
};

// 0 and 6 are the nearest values outside 1 to 5. As -1 marks an absent record here, -4 stands for
// the negative ones.
TEST_F(Armory, TheStoredSelectionIsShownAndAnythingOutsideTheListShowsWeaponOne) {
  const struct {
    int stored;  // -1: absent
    const char* shown;
  } cases[] = {{-1, "1"}, {0, "1"}, {1, "1"}, {3, "3"}, {5, "5"}, {6, "1"}, {-4, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("weapon_sel_1 " + std::to_string(c.stored));
    if (c.stored == -1)
      store.delete_key(keys::weapon_sel_1);
    else
      store.set_int(keys::weapon_sel_1, c.stored);
    open();
    EXPECT_EQ(displays(), c.shown);
    EXPECT_EQ(armory().current_weapon, std::stoi(c.shown));
    // The fallback is written back too: a stored 6 shows weapon 1 and leaves 1 in the store.
    EXPECT_EQ(store.get_int(keys::weapon_sel_1), std::stoi(c.shown));
    EXPECT_EQ(armory().total_weapons, kWeapons);
    // Its selector carries the mark, no other does.
    for (int n = 1; n <= kWeapons; ++n)
      EXPECT_EQ(shown("WeaponSelectionPanel/WeaponButton/GunButton" + std::to_string(n) + "/Mark"),
                std::to_string(n) == c.shown);
  }
}

TEST_F(Armory, PagingWrapsAtBothEnds) {
  open();
  EXPECT_EQ(plays("ui/click"), 1u) << "opening clicks once: the button's press";
  std::string forward, backward;
  // Six presses over five weapons are enough to cross the end and go one further: 2, 3, 4, 5, 1,
  // 2. Going back from 2 gives 1, 5, 4, 3, 2, 1, so the page ends on weapon 1, which the checks
  // below rely on.
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(press("WeaponSelectionPanel/WeaponButton/NextButton"));
    forward += displays();
  }
  EXPECT_EQ(forward, "234512");
  EXPECT_EQ(plays("ui/click"), 7u) << "a click a page";
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(press("WeaponSelectionPanel/WeaponButton/PrevButton"));
    backward += displays();
  }
  EXPECT_EQ(backward, "154321");
  // Paging changes what is shown and remembered as shown, never the mission's weapon.
  EXPECT_FALSE(store.has_key(keys::MyWeapon));
  EXPECT_EQ(store.get_int(keys::current_weapon), 1);
  armory().next_weapon_btn_click(9);
  EXPECT_EQ(displays(), "1");
}

// Absent means locked; only weapon 1 is owned by every player.
TEST_F(Armory, AWeaponNeverBoughtIsLocked) {
  open();
  EXPECT_EQ(store.get_int(keys::weapons_unlocked(1)), 1);
  for (int n = 2; n <= kWeapons; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(store.has_key(keys::weapons_unlocked(n))) << "nothing is written for an unseen weapon";
    EXPECT_FALSE(guns::owned(n));
    armory().WeaponButtonPressed(n);
    EXPECT_TRUE(shown(weapon(n) + "/Actions/Locked"));
    EXPECT_FALSE(shown(weapon(n) + "/Actions/Owned"));
  }
  // Even a stored 0 does not lock weapon 1; its ownership does not hang on the record.
  store.set_int(keys::weapons_unlocked(1), 0);
  EXPECT_TRUE(guns::owned(1));
}

TEST_F(Armory, AWeaponIsBoughtOnlyWhenTheBalanceCoversItsPriceAndNeverTwice) {
  const struct {
    const char* name;
    int coins;
    bool owned_before;
    bool bought;
    int coins_after;
  } cases[] = {
      {"exactly the price", 250, false, true, 0},
      {"one coin short", 249, false, false, 249},
      {"well off", 1000, false, true, 750},
      {"owned already", 1000, true, false, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store.delete_all();
    store.set_int(keys::language_selected, 1);
    store.set_int(keys::total_coins, c.coins);
    if (c.owned_before) store.set_int(keys::weapons_unlocked(2), 1);
    open();
    // Sets the price in the loaded page, so the cases around 250 hold whatever the price file
    // says. It has to follow open(), which builds a new page.
    armory().weapon_prices[2] = 250;
    armory().WeaponButtonPressed(2);
    // Counted after weapon 2 is chosen, so sounds from opening and choosing stay out of the
    // differences below.
    const size_t locks = plays("ui/lock"), buys = plays("ui/buy");
    if (c.owned_before) {
      armory().buy_weapon();  // the button is hidden; a call must still charge nothing
    } else {
      ASSERT_TRUE(press(weapon(2) + "/Actions/Locked/BuyButton"));
    }
    world.step();
    EXPECT_EQ(store.get_int(keys::total_coins), c.coins_after);
    EXPECT_EQ(guns::owned(2), c.bought || c.owned_before);
    EXPECT_EQ(shown(weapon(2) + "/Actions/Owned"), c.bought || c.owned_before);
    // The notice is for a lack of coins only; a weapon already owned is refused with the lock
    // sound but without it.
    EXPECT_EQ(shown("WeaponSelectionPanel/WeaponButton/NotEnoughCoins"), !c.bought && !c.owned_before);
    EXPECT_EQ(plays("ui/buy") - buys, c.bought ? 1u : 0u);
    EXPECT_EQ(plays("ui/lock") - locks, c.bought ? 0u : 1u);
    if (c.bought) {
      // Buying also makes the weapon the stored selection.
      EXPECT_EQ(store.get_int(keys::weapon_sel_1), 2);
      EXPECT_EQ(displays(), "2");
    }
  }
}

TEST_F(Armory, APriceOutsideTheListOrNegativeSellsNothing) {
  store.set_int(keys::total_coins, 1000);
  open();
  armory().WeaponButtonPressed(3);
  // For weapon 3 the first list ends at index 1 and the second holds -5. Subtracting that price
  // would raise the balance from 1000 to 1005, so it has to be refused like a missing one.
  for (const std::vector<int>& prices : {std::vector<int>{0, 0}, std::vector<int>{0, 0, 0, -5}}) {
    armory().weapon_prices = prices;
    armory().buy_weapon();
    EXPECT_EQ(store.get_int(keys::total_coins), 1000);
    EXPECT_FALSE(guns::owned(3));
  }
}

TEST_F(Armory, OnlyAnOwnedWeaponIsTakenIntoTheMission) {
  store.set_int(keys::weapons_unlocked(4), 1);
  store.set_int(keys::weapon_stat(4, keys::stat_clipsize), 3);
  open();
  armory().WeaponButtonPressed(3);  // locked
  const size_t locks = plays("ui/lock");
  // Called directly because a locked weapon shows no SELECT button to press. The refusal must
  // leave the page open and MyWeapon unwritten.
  armory().next_pressed();
  EXPECT_FALSE(store.has_key(keys::MyWeapon));
  EXPECT_TRUE(shown("WeaponSelectionPanel"));
  EXPECT_EQ(plays("ui/lock") - locks, 1u);
  EXPECT_FALSE(shown(weapon(3) + "/Actions/Owned/SelectButton")) << "no SELECT on a locked weapon";

  armory().WeaponButtonPressed(4);
  ASSERT_TRUE(press(weapon(4) + "/Actions/Owned/SelectButton"));
  EXPECT_EQ(store.get_int(keys::MyWeapon), 4);
  // Selecting hands over the stored clip-size level, the 3 written before open().
  EXPECT_EQ(game_data::Instance()->ist_clip_size, 3);
  EXPECT_FALSE(shown("WeaponSelectionPanel"));
  EXPECT_TRUE(shown("MainMenuPanel"));
  // The page shows which weapon the mission starts with.
  ASSERT_TRUE(press("MainMenuPanel/Column/ArmoryButton"));
  EXPECT_TRUE(shown(weapon(4) + "/Card/Equipped"));
}

TEST_F(Armory, AnUpgradeIsPaidAtThePriceOfTheLevelReachedAndRefusedPastTheLastOrUnpriced) {
  // Prices are indexed by the level to be reached. From level 1 the price is prices[2], so 40
  // coins become 0 at level 2; from level 2 it is prices[3], so 100 become 10. A stored level of 7
  // over a final of 3 is left as it is, and charging -40 would have turned 500 coins into 540.
  const struct {
    const char* name;
    int level, final_level;
    std::vector<int> prices;
    int coins;
    int level_after, coins_after;
  } cases[] = {
      {"the next level, exactly paid", 1, 3, {0, 0, 40, 90}, 40, 2, 0},
      {"the last level", 2, 3, {0, 0, 40, 90}, 100, 3, 10},
      {"short of coins", 1, 3, {0, 0, 40, 90}, 39, 1, 39},
      {"at the highest level", 3, 3, {0, 0, 40, 90}, 500, 3, 500},
      {"beyond the highest level", 7, 3, {0, 0, 40, 90}, 500, 7, 500},
      {"no price for the next level", 2, 5, {0, 0, 40}, 500, 2, 500},
      {"a negative price", 1, 3, {0, 0, -40, 90}, 500, 1, 500},
  };
  store.set_int(keys::weapons_unlocked(2), 1);
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store.set_int(keys::weapon_stat(2, keys::stat_damage), c.level);
    store.set_int(keys::total_coins, c.coins);
    inventory& damage = stat(2, keys::stat_damage);
    // Set before upgrade_weapon() opens the page and before the purchase, so both work with the
    // case's values.
    damage.final_value = c.final_level;
    damage.upgrade_prices = c.prices;
    armory().upgrade_weapon(2);
    // Called directly, since in several cases the button is hidden and the refusal itself has to
    // be tested.
    damage.upgrade_pressed();
    EXPECT_EQ(store.get_int(keys::weapon_stat(2, keys::stat_damage)), c.level_after);
    EXPECT_EQ(store.get_int(keys::total_coins), c.coins_after);
    // A level that can still be bought shows its button and price, and only then.
    const bool offered = c.level_after < c.final_level && c.level_after + 1 < static_cast<int>(c.prices.size()) &&
                         c.prices[static_cast<size_t>(c.level_after + 1)] >= 0;
    EXPECT_EQ(shown(row(2, keys::stat_damage) + "/UpgradeButton"), offered);
    if (offered) {
      EXPECT_EQ(damage.upgrade_price_text.get()->text(),
                std::to_string(c.prices[static_cast<size_t>(c.level_after + 1)]));
    }
  }
}

TEST_F(Armory, AStatAtItsHighestLevelHidesItsButtonAndSaysUpgradedInThePlayersLanguage) {
  const struct {
    int language;
    const char* word;
  } cases[] = {{1, "UPGRADED"}, {2, "MEJORADO"}, {3, "AMÉLIORÉ"}, {4, "VERBESSERT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    store.delete_all();
    store.set_int(keys::language_selected, c.language);
    store.set_int(keys::total_coins, 5000);
    // One below the highest level, so the button is there at first and a single press reaches the
    // end.
    store.set_int(keys::weapon_stat(1, keys::stat_stability), 4);
    open();
    inventory& stability = stat(1, keys::stat_stability);
    // The stored 4 is one short of the top only while final is 5, so a change in the shipped data
    // stops the test here.
    ASSERT_EQ(stability.final_value, 5) << "the shipped data";
    armory().upgrade_weapon(1);
    EXPECT_TRUE(shown(row(1, keys::stat_stability) + "/UpgradeButton"));
    ASSERT_TRUE(press(row(1, keys::stat_stability) + "/UpgradeButton"));
    EXPECT_EQ(store.get_int(keys::weapon_stat(1, keys::stat_stability)), 5);
    EXPECT_FALSE(shown(row(1, keys::stat_stability) + "/UpgradeButton"));
    EXPECT_FALSE(shown(row(1, keys::stat_stability) + "/Price/Coin"));
    EXPECT_EQ(stability.upgrade_price_text.get()->text(), c.word);
    EXPECT_FLOAT_EQ(stability.bar_image.get()->fill_amount(), 1.0f);
    // Another language redraws it.
    frontend::Localization::instance().set_language(c.language == 4 ? 1 : 4);
    LocalizedText::refresh_all(world);
    EXPECT_EQ(stability.upgrade_price_text.get()->text(), c.language == 4 ? "UPGRADED" : "VERBESSERT");
    // Localization is reached through a shared instance, so the case's language is put back before
    // the next turn.
    frontend::Localization::instance().set_language(c.language);
  }
}

TEST_F(Armory, BackLeavesAnUpgradePageFirstThenGoesWhereTheArmoryWasOpenedFrom) {
  store.set_int(keys::weapons_unlocked(2), 1);
  open();
  armory().upgrade_weapon(2);
  EXPECT_TRUE(shown("WeaponSelectionPanel/UpgradePanel/Upgrade2"));
  EXPECT_FALSE(shown("WeaponSelectionPanel/WeaponButton"));
  ASSERT_TRUE(press("WeaponSelectionPanel/Header/BackButton"));
  EXPECT_TRUE(shown("WeaponSelectionPanel/WeaponButton"));
  EXPECT_FALSE(shown("WeaponSelectionPanel/UpgradePanel"));
  ASSERT_TRUE(press("WeaponSelectionPanel/Header/BackButton"));
  EXPECT_FALSE(shown("WeaponSelectionPanel"));
  EXPECT_TRUE(shown("MainMenuPanel"));
  // Opened from elsewhere (the level selection), it goes back there.
  at("MainMenuPanel")->set_active(false);
  // Activated by hand, without the main menu's button that open() presses.
  at("WeaponSelectionPanel")->set_active(true);
  armory().back_pressed();
  EXPECT_TRUE(shown("LevelSelectionPanel"));
  EXPECT_FALSE(shown("MainMenuPanel"));
}

// The clip display of a mission starts from the clip-size level; the other bars must not
// put their levels there.
TEST_F(Armory, OnlyTheClipSizeBarHandsItsLevelToTheMission) {
  const struct {
    const char* stat;
    int clip_after;
  } cases[] = {{keys::stat_clipsize, 4}, {keys::stat_damage, 2}, {keys::stat_stability, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stat);
    store.set_int(keys::weapon_stat(3, c.stat), 4);
    // The game data is one shared object and would still hold the 4 from the first case. Starting
    // at 2, a value unlike the stored level 4, shows whether the bar wrote to it.
    game_data::Instance()->ist_clip_size = 2;
    GameObject& o = world.create_object("Bar");
    auto& bar = o.add<bar_fill>();
    bar.inventory_name = c.stat;
    bar.weapon_number = 3;
    bar.fill_bar();
    EXPECT_EQ(game_data::Instance()->ist_clip_size, c.clip_after);
    world.destroy(o);
  }
}

// The stand-alone panel opens on the weapon the armory showed last, not the placeholder.
TEST_F(Armory, TheUpgradePanelShowsTheWeaponLastShown) {
  open();
  ASSERT_TRUE(press("WeaponSelectionPanel/WeaponButton/GunButton3"));
  GameObject* panel = at("WeaponUpgradePanel");
  // Only the stored record links the two panels here: the armory is hidden before the upgrade
  // panel is activated and picks its page.
  armory().game_object().set_active(false);
  panel->set_active(true);
  auto& upgrade = *panel->get<weapons_upgrade>();
  EXPECT_EQ(upgrade.current_weapon, 3);
  // Pages are indexed by weapon number, so entry 0 belongs to no weapon and has to be hidden as
  // well.
  for (size_t i = 0; i < upgrade.guns.size(); ++i)
    EXPECT_EQ(upgrade.guns[i].get()->active_self(), i == 3) << "page " << i;
  upgrade.back_pressed();
  EXPECT_TRUE(shown("WeaponSelectionPanel"));
  EXPECT_FALSE(panel->active_self());
}

TEST_F(Armory, TestFireStoresTheWeaponAndLoadsTheRange) {
  store.set_int(keys::weapons_unlocked(5), 1);
  open();
  armory().WeaponButtonPressed(5);
  ASSERT_TRUE(press(weapon(5) + "/Actions/Owned/TestButton"));
  EXPECT_EQ(store.get_int(keys::test_weapon_no), 5);
  EXPECT_FALSE(store.has_key(keys::MyWeapon)) << "a test is no choice for the mission";
  // Gives the load at most 300 frames. If the scene never becomes active, the next line fails
  // instead of the test hanging.
  for (int i = 0; i < 300 && world.active_scene_name() != "assult_scene"; ++i) world.step();
  EXPECT_EQ(world.active_scene_name(), "assult_scene");
}

// A player buying upgrades is killed at random moments: after every kill the balance and
// the level agree, and every upgrade the game had stored before the kill is kept.
TEST(ArmoryPurchase, AnUpgradeKilledAtAnyMomentNeverLeavesCoinsAndLevelDisagreeing) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's profile;
  // leftovers under the same name are cleared first.
  const fs::path dir = fs::temp_directory_path() / ("ravelin-armory-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "profile.db").string();
  // One price for all levels ties the balance to the level: level 100 must leave 1,000,000 - 700 =
  // 999,300. The coins cover 142,857 upgrades, so they run out before the levels do.
  constexpr int kStart = 1'000'000, kPrice = 7, kLevels = 200'000;
  const std::string key = keys::weapon_stat(2, keys::stat_clipsize);
  { ProfileStore s(path); s.set_all({{keys::total_coins, kStart}, {key, 0}}); }
  unsigned seed = 777;
  for (int round = 0; round < 25; ++round) {
    // The parent has no ProfileStore alive at this point: the one that seeds the file and the one
    // in each round end with their blocks. The child therefore opens its own and inherits none.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::set_stderr(false);
      ProfileStore s(path);
      // The row takes no store as an argument; it works on the current one, so the file has to be
      // made current first.
      ProfileStore::set_current(&s);
      World w;
      auto& stat = w.create_object("Row").add<inventory>();
      stat.inventory_name = keys::stat_clipsize;
      stat.weapon_number = 2;
      stat.final_value = kLevels;
      // One entry more than the levels, because the price is looked up at the level reached and
      // kLevels itself must have one.
      stat.upgrade_prices.assign(kLevels + 1, kPrice);
      for (;;) stat.upgrade_pressed();
    }
    // A fixed seed gives the same delays in each run, though scheduling still shifts the moment of
    // the kill. Unsigned overflow wraps by definition. The low bits of such a generator repeat
    // quickly, so they are shifted away; the wait is 3,000 to 22,999 microseconds.
    seed = seed * 1103515245u + 12345u;
    usleep(3000 + (seed >> 8) % 20000);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the parent opens the same file, and leaves no
    // zombie behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ProfileStore s(path);
    // The default of -1 tells a lost level from level 0: it would demand 1,000,007 coins, more
    // than the start. Levels carry over, so a later child goes on from where the last one was
    // killed.
    const int level = s.get_int(key, -1);
    ASSERT_EQ(s.get_int(keys::total_coins), kStart - level * kPrice) << "round " << round;
  }
  ProfileStore s(path);
  // Level 0 with the full balance also agrees, so without this check the test would pass even if
  // all children died before their first purchase.
  EXPECT_GT(s.get_int(key), 0) << "no upgrade was ever stored";
  fs::remove_all(dir);
}

}  // namespace
