// The armory's price file: the shipped one reads and fits the weapons' upgrade lists; a
// broken one is refused with the file and the field that is wrong.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fps/weapons/weapon_catalog.h"
#include "frontend/armory_data.h"
#include "frontend/profile_keys.h"
#include "scenes/data_files.h"

namespace {

// Feeds JSON texts to parse_armory_data and compares the returned data, or the text of the
// exception, with what is expected. weapon() wraps the given fields in a list with one entry named
// PISTOL, while kSteps and kStats supply valid stat blocks, so a case spells out little more than
// the field it breaks. The first test reads the shipped data instead and holds it against the
// weapon catalog. Weapons are numbered from 1, so messages call the first list entry "weapon 1".
std::string weapon(const std::string& fields) { return R"({"weapons": [{"name": "PISTOL", )" + fields + "}]}"; }
const std::string kSteps = R"({"initial": 1, "final": 2, "prices": [0, 0, 30]})";
// Built from kSteps at start-up, so it must stay defined after it. It has no comma at either end:
// fields put in front of it have to bring their own trailing comma.
const std::string kStats = R"("clipsize": )" + kSteps + R"(, "damage": )" + kSteps + R"(, "stability": )" + kSteps;

TEST(ArmoryData, TheShippedPricesReadAndFitTheWeaponsUpgradeLists) {
  const frontend::ArmoryData& data = frontend::default_armory_data();
  const fps::WeaponCatalog& catalog = fps::default_weapon_catalog();
  ASSERT_EQ(data.count(), 5);
  EXPECT_EQ(data.weapon(2)->price, 250);
  for (int n = 1; n <= data.count(); ++n) {
    SCOPED_TRACE(n);
    // Stops the test before the next line indexes the list. The weapon number is used unshifted,
    // so five weapons need at least six inventory entries.
    ASSERT_LT(static_cast<size_t>(n), catalog.inventory.size());
    const auto& record = catalog.inventory[static_cast<size_t>(n)];
    // Strictly less, because levels run from 0 up to and including final: a final of 2 needs a
    // list of at least three values. Stability is held against AmmoList.
    EXPECT_LT(data.weapon(n)->clipsize.final, static_cast<int>(record.ClipSize.size()));
    EXPECT_LT(data.weapon(n)->damage.final, static_cast<int>(record.DamageList.size()));
    EXPECT_LT(data.weapon(n)->stability.final, static_cast<int>(record.AmmoList.size()));
  }
  EXPECT_EQ(scenes::load_data_files(), "") << "start-up checks it with the other data files";
}

TEST(ArmoryData, AGoodEntryReadsWhole) {
  const frontend::ArmoryData d = frontend::parse_armory_data(weapon(R"("price": 40, "videos": 3, )" + kStats), "a.json");
  ASSERT_EQ(d.count(), 1);
  EXPECT_EQ(d.weapon(1)->name, "PISTOL");
  EXPECT_EQ(d.weapon(1)->price, 40);
  EXPECT_EQ(d.weapon(1)->videos, 3);
  EXPECT_EQ(d.weapon(1)->stat(keys::stat_damage)->prices, (std::vector<int>{0, 0, 30}));
  EXPECT_EQ(d.weapon(1)->stat("speed"), nullptr);
  // Numbers on either side of a one-weapon list give null, not the nearest weapon.
  EXPECT_EQ(d.weapon(0), nullptr);
  EXPECT_EQ(d.weapon(2), nullptr);
}

// Some texts pin which complaint is made: 18446744073709551615 is a whole number too big for a
// signed 64-bit integer and must be reported as out of range, and a final of 101 is reported
// before its empty price list.
TEST(ArmoryData, ABrokenFileNamesItselfAndTheField) {
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "a.json: is empty"},
      {"{", "a.json: not valid JSON"},
      {"[]", "a.json: must hold an object"},
      {R"({"weapons": []})", "a.json: weapons must be a list of 1 to 64"},
      {R"({"weapons": [], "shop": 1})", "shop"},
      {weapon(R"("price": -1, )" + kStats), "a.json: weapon 1: price must be from 0"},
      {weapon(R"("price": 1.5, )" + kStats), "a.json: weapon 1: price must be a whole number"},
      {weapon(R"("price": 18446744073709551615, )" + kStats), "a.json: weapon 1: price must be from 0"},
      {weapon(R"("price": 5)"), "a.json: weapon 1: clipsize is missing"},
      {weapon(R"("price": 5, "colour": 2, )" + kStats), "colour"},
      {weapon(R"("price": 5, "videos": 101, )" + kStats), "a.json: weapon 1: videos must be from 0 to 100"},
      {R"({"weapons": [{"name": "", "price": 1, )" + kStats + "}]}", "a.json: weapon 1: name must be a text"},
      {weapon(R"("price": 5, "clipsize": {"initial": 3, "final": 2, "prices": [0, 0, 0]}, "damage": )" + kSteps +
              R"(, "stability": )" + kSteps),
       "a.json: weapon 1: clipsize: initial must not exceed final"},
      {weapon(R"("price": 5, "clipsize": {"initial": 1, "final": 3, "prices": [0, 0]}, "damage": )" + kSteps +
              R"(, "stability": )" + kSteps),
       "a.json: weapon 1: clipsize: prices must have final + 1 = 4 entries, not 2"},
      {weapon(R"("price": 5, "clipsize": )" + kSteps +
              R"(, "damage": {"initial": 1, "final": 2, "prices": [0, 0, -30]}, "stability": )" + kSteps),
       "a.json: weapon 1: damage: prices entry 2 must be from 0"},
      {weapon(R"("price": 5, "clipsize": )" + kSteps + R"(, "damage": )" + kSteps +
              R"(, "stability": {"initial": 1, "final": 101, "prices": []})"),
       "a.json: weapon 1: stability: final must be from 0 to 100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      (void)frontend::parse_armory_data(c.text, "a.json");
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // rfind with position 0 can match only at the start, so the message has to begin with the
      // file name.
      EXPECT_EQ(std::string(e.what()).rfind("a.json", 0), 0u) << e.what();
    }
  }
}

}  // namespace
