// The release gate, the single-instance keeper and the two displays that follow the ad
// setting.
#include <gtest/gtest.h>

#include "ads/ad_label.h"
#include "ads/can_enable.h"
#include "ads/infinite_object.h"
#include "ads/read_date.h"
#include "ads/read_date_starter.h"
#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "services/calendar.h"

namespace {

using engine::GameObject;

// Adds each component to a small world and checks what it leaves behind in static flags, stored
// keys and active objects. The gate decides as soon as it is added, so its tests take no step,
// while the other two step the world once. Static flags outlive a world, so each test sets the
// ones it checks before adding a component.
struct GateCase {
  const char* today;
  const char* country;
  bool ignore_country;
  bool open;
};

TEST(ReleaseGate, OpensFromTheReleaseDateUnlessTheCountryHoldsItBack) {
  // The first two cases sit on either side of the release date. April 30 has a later day number
  // and December 31 a later month, yet both are earlier dates, so comparing the parts separately
  // would fail. The last two differ only in the override for the country.
  for (const GateCase c : {GateCase{"2016-05-28", "", false, true}, GateCase{"2016-05-27", "", false, false},
                           GateCase{"2016-04-30", "", false, false}, GateCase{"2015-12-31", "", false, false},
                           GateCase{"2026-12-26", "Pakistan", false, false},
                           GateCase{"2026-12-26", "Pakistan", true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.today << " " << c.country);
    // A new store for each case matters because a stored 1 would hold the gate open for the cases
    // that follow.
    engine::prefs::ProfileStore store(":memory:");
    engine::prefs::ProfileStore::set_current(&store);
    store.set_string(keys::which_country, c.country);
    read_date_starter::dev_release = false;
    read_date_starter::ignore_country = c.ignore_country;
    engine::World world;
    // The date must be fixed before the gate is added, since adding it settles the answer.
    world.service<services::Calendar>().set_fixed(services::parse_date(c.today));
    world.create_object("Gate").add<read_date_starter>();
    EXPECT_EQ(read_date_starter::dev_release, c.open);
    // The default of -1 tells a written 0 from a key that was not written at all.
    EXPECT_EQ(store.get_int(keys::dev_rel, -1), c.open ? 1 : 0);
    engine::prefs::ProfileStore::set_current(nullptr);
  }
  read_date_starter::ignore_country = false;
}

TEST(ReleaseGate, OnceOpenItStaysOpenOnAnyDay) {
  engine::prefs::ProfileStore store(":memory:");
  engine::prefs::ProfileStore::set_current(&store);
  store.set_int(keys::dev_rel, 1);
  read_date_starter::dev_release = false;
  engine::World world;
  // This date is long before the release, so only the stored 1 can open the gate.
  world.service<services::Calendar>().set_fixed(services::parse_date("2000-01-01"));
  world.create_object("Gate").add<read_date_starter>();
  EXPECT_TRUE(read_date_starter::dev_release);
  engine::prefs::ProfileStore::set_current(nullptr);
}

TEST(SingleInstance, ALaterCopyDestroysItself) {
  infinite_object::objCreated = false;
  engine::World world;
  GameObject& first = world.create_object("Music");
  first.add<infinite_object>();
  GameObject& second = world.create_object("Music");
  second.add<infinite_object>();
  world.step();
  EXPECT_EQ(world.find("Music"), &first);
  // Both objects share a name, so finding the first is not enough; the root count shows that the
  // second has gone.
  EXPECT_EQ(world.roots().size(), 1u);
  infinite_object::objCreated = false;
}

TEST(AdSettingDisplays, LabelsAndButtonsFollowTheSetting) {
  struct Case {
    int setting;
    bool label_shown, button_shown;
  };
  // The label appears only for setting 2, and the button is hidden only for setting 0. The two are
  // therefore not opposites: at -1 and 1 the button shows without the label.
  for (const Case c : {Case{-1, false, true}, Case{0, false, false}, Case{1, false, true}, Case{2, true, true}}) {
    SCOPED_TRACE(c.setting);
    read_date::MyAdSettingValue = c.setting;
    engine::World world;
    GameObject& label = world.create_object("Label");
    label.add<AdLabel>();
    GameObject& button = world.create_object("Button");
    button.add<can_enable>();
    world.step();
    EXPECT_EQ(label.active_self(), c.label_shown);
    EXPECT_EQ(button.active_self(), c.button_shown);
  }
  read_date::MyAdSettingValue = 0;
}

}  // namespace
