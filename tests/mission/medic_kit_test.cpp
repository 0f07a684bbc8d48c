// The medic kit and the consumables' counts: a kit heals 50 below 75 % health and is
// refused with a message from 75 % on; the fallback counts and what the HUD shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "tests/mission/air_strike_fixture.h"

namespace mission_test {
namespace {

// Writes the profile before start_mission(), so the controller's start reads a stored count of
// three kits.
class MedicKitTest : public AirStrikeFixture {
 protected:
  void SetUp() override {
    // The healing row ends at 148 + 50 = 198, still under this maximum, so the exact sum can be
    // compared.
    store.set_float("PlayerArmour", 200);  // room above a heal of 50
    store.set_int("medic_pack_count", 3);
    start_mission();
    freeze_the_fight();
  }
};

// Both rows run in one mission, in order. The first uses up a kit and leaves two, which is why the
// starting count is read again in each pass.
TEST_F(MedicKitTest, BelowThreeQuartersAKitHealsFiftyOtherwiseTheMessageShowsForTwoSeconds) {
  const struct {
    float hit_points;  // of 200
    const char* logged;
    // 148 of 200 is 74 %, one percent under the limit; 150 is exactly 75 % and is already refused.
    bool heals;
  } cases[] = {{148, "74", true}, {150, "75", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    fps::PlayerAvatar& avatar = *rig.avatar;
    ASSERT_EQ(avatar.maximum_hit_points, 200.0f);
    avatar.hit_points = c.hit_points;
    const int kits = controller->medic_pack_count;
    engine::Log::Capture log;
    controller->use_medic_kit();
    bool logged = false;
    // The call may log other lines as well, so the percentage is searched for among them.
    for (const std::string& line : log.lines()) logged = logged || line == c.logged;
    EXPECT_TRUE(logged);
    if (c.heals) {
      EXPECT_EQ(avatar.hit_points, c.hit_points + 50);
      EXPECT_EQ(controller->medic_pack_count, kits - 1);
      // The default of -1 is no possible count here, so an absent key cannot pass for a stored
      // one.
      EXPECT_EQ(store.get_int("medic_pack_count", -1), kits - 1);
      EXPECT_EQ(result->total_medic_packs, kits - 1);
      EXPECT_EQ(kit_label->text(), std::to_string(kits - 1));
      EXPECT_FALSE(medic_panel->active_self());
      continue;
    }
    EXPECT_EQ(avatar.hit_points, c.hit_points);
    EXPECT_EQ(controller->medic_pack_count, kits);
    EXPECT_EQ(store.get_int("medic_pack_count", -1), kits);
    EXPECT_TRUE(medic_panel->active_self());
    // Looking at 1.9 s and again at 2.1 s brackets the two seconds without demanding an exact
    // frame.
    run(1.9f);
    EXPECT_TRUE(medic_panel->active_self());
    run(0.2f);
    EXPECT_FALSE(medic_panel->active_self());
    EXPECT_EQ(controller->medic_pack_count, kits);
  }
}

TEST_F(MedicKitTest, FallbackCountsOnlyWhenAbsentAndTheHudShowsTheStoredOnesFromTheStart) {
  const struct {
    const char* name;
    bool stored;
    int strikes, kits, shields;
  } cases[] = {{"fresh profile", false, 1, 1, 0}, {"stored counts", true, 5, 7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp and the row before leave counts behind; the fallbacks apply only while the keys are
    // absent.
    for (const char* key : {"air_strike_count", "medic_pack_count", "shield_count"}) store.delete_key(key);
    if (c.stored) {
      store.set_int("air_strike_count", c.strikes);
      store.set_int("medic_pack_count", c.kits);
      store.set_int("shield_count", c.shields);
    }
    GameObject& o = object(std::string("Store ") + c.name);
    auto& fresh = o.add<store_item_controller>();  // awake: the fallbacks
    // Assigned after awake and before the step, because start is what hands the counts to the HUD.
    fresh.gui_script = result;
    EXPECT_EQ(store.get_int("air_strike_count", -1), c.strikes);
    EXPECT_EQ(store.get_int("medic_pack_count", -1), c.kits);
    EXPECT_EQ(store.get_int("shield_count", -1), c.shields);
    step();  // start: read and shown
    EXPECT_EQ(fresh.air_strike_count, c.strikes);
    EXPECT_EQ(fresh.medic_pack_count, c.kits);
    EXPECT_EQ(fresh.shield_count, c.shields);
    EXPECT_EQ(result->total_air_strikes, c.strikes);
    EXPECT_EQ(result->total_medic_packs, c.kits);
    EXPECT_EQ(result->total_shields, c.shields);
    EXPECT_EQ(strike_label->text(), std::to_string(c.strikes));
    EXPECT_EQ(kit_label->text(), std::to_string(c.kits));
  }
}

TEST_F(MedicKitTest, TheHudAndTheStoreReachTheOperationsByName) {
  store.set_int("air_strike_count", 4);
  controller_object->send_message("calculate_variable_values");
  EXPECT_EQ(strike_label->text(), "4");
  // 190 of 200 is 95 %, so the kit is refused and the message appears.
  rig.avatar->hit_points = 190;
  controller_object->send_message("use_medic_kit");
  EXPECT_TRUE(medic_panel->active_self());
  // Hides the message at once, with no wait for the two seconds.
  controller_object->send_message("OffOanel");
  EXPECT_FALSE(medic_panel->active_self());
}

}  // namespace
}  // namespace mission_test
