/*
 * Checks the HUD counters that copy a stored number into a text label. The fixture opens a
 * temporary profile and a world, and each test writes its counts to the store before it creates a
 * counter, because creation is what reads them. Later store changes reach a label only through a
 * redraw, and the tests drive that by activation, show() or show_all(). The star total is also
 * tested by itself, since it is added up from the digits of three stored strings.
 */
#include <string>
#include <vector>

#include "hud_fixture.h"

namespace hud_test {
namespace {

class ShowValues : public ::testing::Test {
 protected:
  TempProfile profile;
  // Bound to the profile declared above it, so the two must stay in this order.
  ProfileStore& store = profile.store();
  engine::World world;

  struct Counter {
    show_values* values = nullptr;
    engine::ui::Text* text = nullptr;
  };
  // Adds the component first and fills in type and text afterwards. The batch makes that work:
  // creation waits until it ends on return, so the first draw already sees both fields.
  Counter counter(value_type type, bool active = true) {
    engine::World::Batch batch(world);
    GameObject& o = world.create_object("Counter");
    o.set_active(active);
    Counter c;
    c.text = &world.create_object("Label").add<engine::ui::Text>();
    c.values = &o.add<show_values>();
    c.values->type = type;
    c.values->text = c.text;
    return c;
  }
  void stars(const std::string& a, const std::string& b, const std::string& c) {
    store.set_string(keys::stars_value(1), a);
    store.set_string(keys::stars_value(2), b);
    store.set_string(keys::stars_value(3), c);
  }
};

TEST_F(ShowValues, EachTypeShowsItsStoredCount) {
  store.set_int(keys::total_coins, 1250);
  store.set_int(keys::medic_pack_count, 3);
  store.set_int(keys::air_strike_count, 7);
  // Thirty ones at positions 1 to 30 of the second string give the expected 30; the other two
  // strings add nothing.
  stars(std::string(61, '0'), "0" + std::string(30, '1'), std::string(61, '0'));
  struct Case {
    value_type type;
    std::string shown;
  };
  for (const Case& c : {Case{value_type::coins, "1250"}, Case{value_type::stars, "30"},
                        Case{value_type::medic, "3"}, Case{value_type::airstrike, "7"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Counter counter_of_type = counter(c.type);
    EXPECT_EQ(counter_of_type.text->text(), c.shown) << "shown on creation";
  }
}

TEST_F(ShowValues, CreationReadsTheThreeCounts) {
  store.set_int(keys::total_coins, 40);
  store.set_int(keys::medic_pack_count, 2);
  store.set_int(keys::air_strike_count, 5);
  Counter c = counter(value_type::stars);
  EXPECT_EQ(c.values->coins_count, 40);
  EXPECT_EQ(c.values->medic, 2);
  EXPECT_EQ(c.values->airstrike, 5);
}

TEST_F(ShowValues, StarCountAddsPositionsOneToThirty) {
  struct Case {
    const char* name;
    std::string a, b, c;
    int stars;
  };
  const std::string zeros(keys::kStarDigits, '0');
  // Each string adds its digits at positions 1 to 30. In the 270 case that is 3 x 30 x 3, and the
  // extra threes from position 31 on must not count. In "digits in all three", 0123 gives 6, 05
  // gives 5 and the 8 sits exactly at position 30, the last one counted.
  const std::vector<Case> cases = {
      {"boot defaults", zeros, zeros, zeros, 0},
      {"position 0 is not counted", "9" + std::string(60, '0'), zeros, zeros, 0},
      {"positions past 30 are not counted", std::string(31, '0') + std::string(30, '9'), zeros, zeros, 0},
      {"every level with three stars", "0" + std::string(30, '3'), "0" + std::string(30, '3'),
       "0" + std::string(30, '3') + std::string(30, '3'), 270},
      {"digits in all three", "0123" + std::string(57, '0'), "05" + std::string(59, '0'), "0" + std::string(29, '0') + "8",
       6 + 5 + 8},
      {"a short string counts what it has", "0123", "", "7", 6},
      {"anything but a digit counts nothing", "0a2-3 " + std::string(55, 'x'), zeros, zeros, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stars(c.a, c.b, c.c);
    EXPECT_EQ(show_values::count_stars(), c.stars);
  }
  // Leaves only the first string to count: 1 + 2 = 3.
  store.delete_key(keys::stars_value(2));
  store.set_int(keys::stars_value(3), 9);  // another type counts as absent
  store.set_string(keys::stars_value(1), "012");
  EXPECT_EQ(show_values::count_stars(), 3);
}

TEST_F(ShowValues, StarsAreShownAndKept) {
  stars("0" + std::string(30, '2'), std::string(61, '0'), std::string(61, '0'));
  Counter c = counter(value_type::stars);
  EXPECT_EQ(c.text->text(), "60");
  EXPECT_EQ(c.values->total_str, 60);
}

TEST_F(ShowValues, AnOutOfRangeTypeOnlyLogs) {
  store.set_int(keys::total_coins, 10);
  Counter c = counter(value_type::coins);
  // Replaces the 10 drawn on creation, so any later write to the label would be noticed.
  c.text->set_text("before");
  // Setting the field by name lets a number outside value_type reach the component.
  ASSERT_TRUE(c.values->class_info().find_field("type")->set(*c.values, 7));  // as the console would
  engine::Log::Capture log;
  c.values->show();
  EXPECT_TRUE(log.contains("select your type"));
  EXPECT_EQ(c.text->text(), "before");
}

TEST_F(ShowValues, RedrawnOnActivationAndByShowAll) {
  store.set_int(keys::total_coins, 10);
  store.set_int(keys::medic_pack_count, 1);
  Counter coins = counter(value_type::coins);
  Counter medic = counter(value_type::medic);
  Counter hidden = counter(value_type::coins, false);
  world.step();
  EXPECT_EQ(coins.text->text(), "10");
  EXPECT_EQ(hidden.text->text(), "") << "not created while inactive";

  store.set_int(keys::total_coins, 95);
  store.set_int(keys::medic_pack_count, 4);
  // Storing a new count does not touch the label; it keeps 10 until something redraws it.
  EXPECT_EQ(coins.text->text(), "10");
  show_values::show_all(world);
  EXPECT_EQ(coins.text->text(), "95");
  EXPECT_EQ(medic.text->text(), "4");
  EXPECT_EQ(hidden.text->text(), "95") << "inactive counters are redrawn as well";

  store.set_int(keys::total_coins, 120);
  // Switching the object off and on redraws it at once, with no world step in between.
  coins.values->game_object().set_active(false);
  coins.values->game_object().set_active(true);
  EXPECT_EQ(coins.text->text(), "120");
}

}  // namespace
}  // namespace hud_test
