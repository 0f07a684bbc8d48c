// The store's data file: the shipped one reads with the offers the game is balanced on,
// and a broken one is refused with the file and the field at fault.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frontend/store_catalog.h"

namespace {

using frontend::parse_store_catalog;
using frontend::StoreCatalog;

// A list of packs that is valid everywhere. The broken cases build on it so that each text has a
// single fault to report.
const std::string kPacks = R"([{"items": 1, "price": 250}, {"items": 3, "price": 325}])";

// Both arguments go into the JSON as they are, so a case can pass a whole panel of its own or a
// list of the wrong length.
std::string file(const std::string& panel, const std::string& sets) {
  return R"({"panel": )" + panel + R"(, "price_sets": )" + sets + "}";
}
// The extra text follows the last member directly and must bring its own leading comma.
std::string panel(const std::string& extra = "") {
  return R"({"medic_kits": )" + kPacks + R"(, "air_strikes": )" + kPacks + extra + "}";
}
std::string set(const std::string& name, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "medic_kits": )" + kPacks + R"(, "air_strikes": )" + kPacks + extra + "}";
}

TEST(StoreCatalog, TheShippedFileHasThePanelAndBothPriceSets) {
  const StoreCatalog& c = frontend::default_store_catalog();
  ASSERT_EQ(c.panel.medic_kits.size(), 3u);
  EXPECT_EQ(c.panel.medic_kits[1].items, 3);
  EXPECT_EQ(c.panel.medic_kits[1].price, 325);
  EXPECT_TRUE(c.panel.offers_armour());

  const frontend::StorePriceSet* current = c.price_set("store");
  const frontend::StorePriceSet* older = c.price_set("store1");
  ASSERT_TRUE(current && older);
  EXPECT_EQ(current->armour_price, 325);
  EXPECT_TRUE(current->dims_message && current->more_games_button);
  EXPECT_FALSE(older->offers_armour());
  EXPECT_FALSE(older->dims_message || older->more_games_button);
  // Both sets sell packs of the same sizes at the first and last place; the checks after the loop
  // cover where their prices stand.
  for (const auto* s : {current, older})
    for (const auto& packs : {s->medic_kits, s->air_strikes}) {
      ASSERT_EQ(packs.size(), 3u);
      EXPECT_EQ(packs[0].items, 1);
      EXPECT_EQ(packs[2].items, 5);
    }
  EXPECT_EQ(current->medic_kits[0].price, 250);
  EXPECT_EQ(older->air_strikes[2].price, 1000);
  // An unknown name gives null, so callers have to check the result before using it.
  EXPECT_EQ(c.price_set("store2"), nullptr);
}

TEST(StoreCatalog, AGoodFileReadsWhole) {
  const StoreCatalog c = parse_store_catalog(
      file(panel(), "[" + set("a", R"(, "armour_price": 0, "first_run": {"air_strike_count": 4, "armour_selected": -1})") +
                        "]"),
      "store.json");
  // A missing armour_price means armour is not offered. That differs from a price of 0, which the
  // set in the same file has and which counts as an offer.
  EXPECT_FALSE(c.panel.offers_armour());
  ASSERT_EQ(c.price_sets.size(), 1u);
  EXPECT_EQ(c.price_sets[0].armour_price, 0) << "free armour is an offer";
  ASSERT_EQ(c.price_sets[0].first_run.size(), 2u);
  EXPECT_EQ(c.price_sets[0].first_run[0], (std::pair<std::string, int>{"air_strike_count", 4}));
  EXPECT_EQ(c.price_sets[0].first_run[1], (std::pair<std::string, int>{"armour_selected", -1}));
}

TEST(StoreCatalog, ABrokenFileNamesTheFileAndTheField) {
  struct Case {
    std::string text, fault;
  };
  // One pack more than the limit of four. Every pack in it is valid, so only the length can be at
  // fault.
  const std::string five = R"([{"items":1,"price":1},{"items":1,"price":1},{"items":1,"price":1},)"
                           R"({"items":1,"price":1},{"items":1,"price":1}])";
  // The expected texts pin down how a fault is located: the panel or the set by index, then the
  // list, then the pack by index, then the field. Numbers are checked for kind before range: 2.5
  // is refused and not cut to 2, and a quoted "325" is not a number. 18446744073709551615 is the
  // largest unsigned 64-bit value; it must be reported as out of range and not wrap into a smaller
  // type.
  const Case cases[] = {
      {"", "is empty"},
      {"{", "not valid JSON"},
      {"[]", "must hold an object"},
      {R"({"panel": {}, "price_sets": [], "extra": 1})", "extra"},
      {file(panel(), "[]"), "price_sets must be a list of 1 to 8"},
      {file(R"({"air_strikes": )" + kPacks + "}", "[" + set("a") + "]"), "panel: medic_kits is missing"},
      {file(panel(), "[" + set("a") + "," + set("a") + "]"), "\"a\" is named twice"},
      {file(panel(), "[" + set("") + "]"), "price_sets[0]: name must be a text"},
      {file(R"({"medic_kits": [], "air_strikes": )" + kPacks + "}", "[" + set("a") + "]"),
       "panel: medic_kits must be a list of 1 to 4 packs"},
      {file(R"({"medic_kits": )" + five + R"(, "air_strikes": )" + kPacks + "}", "[" + set("a") + "]"),
       "medic_kits must be a list of 1 to 4"},
      {file(R"({"medic_kits": [{"items": 0, "price": 5}], "air_strikes": )" + kPacks + "}", "[" + set("a") + "]"),
       "panel: medic_kits[0]: items must be between 1 and 1000"},
      {file(R"({"medic_kits": [{"items": 2, "price": -5}], "air_strikes": )" + kPacks + "}", "[" + set("a") + "]"),
       "medic_kits[0]: price must be between 0 and 1000000"},
      {file(R"({"medic_kits": [{"items": 2, "price": 18446744073709551615}], "air_strikes": )" + kPacks + "}",
            "[" + set("a") + "]"),
       "medic_kits[0]: price must be between"},
      {file(R"({"medic_kits": [{"items": 2.5, "price": 5}], "air_strikes": )" + kPacks + "}", "[" + set("a") + "]"),
       "items must be a whole number"},
      {file(R"({"medic_kits": [{"items": 2}], "air_strikes": )" + kPacks + "}", "[" + set("a") + "]"),
       "medic_kits[0]: price is missing"},
      {file(panel(R"(, "armour_price": "325")"), "[" + set("a") + "]"), "panel: armour_price must be a whole number"},
      {file(panel(), "[" + set("a", R"(, "dims_message": 1)") + "]"), "dims_message must be true or false"},
      {file(panel(), "[" + set("a", R"(, "first_run": {"PlayerArmour": 900})") + "]"),
       "\"PlayerArmour\" is not a value the store keeps"},
      {file(panel(), "[" + set("a", R"(, "first_run": {"total_coins": -2})") + "]"), "first_run: total_coins must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Only std::runtime_error is caught. An exception of another type, such as one let through
    // from the JSON library, fails the test.
    try {
      (void)parse_store_catalog(c.text, "assets/store.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this asks that the
      // message begin with the file name.
      EXPECT_EQ(what.rfind("assets/store.json", 0), 0u) << what;
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
    }
  }
}

}  // namespace
