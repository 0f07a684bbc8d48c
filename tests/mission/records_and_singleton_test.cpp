// The level and environment records as engine values, the find-or-create singleton and
// the persistent weapon data.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_data.h"
#include "mission/level_records.h"

namespace {

using engine::Value;
using Array = engine::Value::Array;

// A level turns into an array of waves, and a wave into an array of two integers.
TEST(LevelRecords, RoundTripThroughValues) {
  const LEVELS level{{{4, 1}, {3, 0}}};
  const Value v = engine::ValueTraits<LEVELS>::to(level);
  EXPECT_EQ(v, Value(Array{Array{4, 1}, Array{3, 0}}));
  // The conversion returns an optional, so a rejected value would fail this comparison too.
  EXPECT_EQ(engine::ValueTraits<LEVELS>::from(v), level);
  // An empty array is a valid level without waves, not a malformed one.
  EXPECT_EQ(engine::ValueTraits<LEVELS>::from(Value(Array{})), LEVELS{});

  engine::World world;
  engine::GameObject& a = world.create_object("A");
  engine::GameObject& b = world.create_object("B");
  Env env;
  // Object b stands in two lists, so the lists must come back independently of each other.
  env.SpawiningPoints = {a, b};
  env.SpawningPointsEnemyTdm = {b};
  env.ifScniperAllowed = true;
  const Value e = engine::ValueTraits<Env>::to(env);
  auto back = engine::ValueTraits<Env>::from(e);
  // Stops here on failure, because the lines below dereference the result.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->SpawiningPoints, env.SpawiningPoints);
  EXPECT_EQ(back->SpawningPointsEnemyTdm, env.SpawningPointsEnemyTdm);
  EXPECT_TRUE(back->SniperSpawningPoints.empty());
  EXPECT_TRUE(back->ifScniperAllowed);
}

// Each row departs from a valid pair of integers in one way: its kind, its length or the type of
// one element. Nothing is converted, so 4.0 is not taken for 4.
TEST(LevelRecords, MalformedValuesAreRejected) {
  const struct {
    const char* what;
    Value value;
  } waves[] = {
      {"not an array", Value(4)},
      {"one field", Value(Array{4})},
      {"three fields", Value(Array{4, 1, 0})},
      {"a float", Value(Array{4.0f, 1})},
      {"a string", Value(Array{4, "1"})},
      {"a missing value", Value(Array{4, Value()})},
  };
  for (const auto& c : waves) EXPECT_FALSE(engine::ValueTraits<Waves>::from(c.value)) << c.what;
  // One bad wave rejects the whole level; the good wave before it is not kept.
  EXPECT_FALSE(engine::ValueTraits<LEVELS>::from(Value(Array{Array{4, 1}, Array{3}})));
  EXPECT_FALSE(engine::ValueTraits<LEVELS>::from(Value(Array{Array{4, 1}, 3})));

  // An environment is an array of six lists followed by a bool. The cases below start from these
  // lists and spoil one thing each.
  const Array lists{Array{}, Array{}, Array{}, Array{}, Array{}, Array{}};
  Array six_only = lists;
  EXPECT_FALSE(engine::ValueTraits<Env>::from(Value(six_only)));
  Array wrong_flag = lists;
  // The integer 1 is not accepted as true.
  wrong_flag.push_back(Value(1));
  EXPECT_FALSE(engine::ValueTraits<Env>::from(Value(wrong_flag)));
  Array wrong_list = lists;
  wrong_list[2] = Value(Array{Value(3)});
  // The flag is valid here, so the number inside the list is the sole reason for the rejection.
  wrong_list.push_back(Value(false));
  EXPECT_FALSE(engine::ValueTraits<Env>::from(Value(wrong_list)));
  Array bare_object = lists;
  // An object reference in place of a list is refused, not treated as a list of one.
  bare_object[0] = Value(engine::ObjectRef());
  bare_object.push_back(Value(false));
  EXPECT_FALSE(engine::ValueTraits<Env>::from(Value(bare_object)));
  // The control case: the same lists with a proper flag are accepted, so the failures above come
  // from what was changed.
  Array fine = lists;
  fine.push_back(Value(false));
  EXPECT_TRUE(engine::ValueTraits<Env>::from(Value(fine)));
}

// The instance is a static that outlives a test, so it is cleared before and after each one.
// Otherwise a test could receive a pointer into the world of an earlier test.
class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    engine::prefs::ProfileStore::set_current(&store);
    game_data::set_Instance(nullptr);
  }
  ~SingletonTest() override {
    // Runs while the world and the store still exist, so neither static is left pointing at a
    // destroyed object.
    game_data::set_Instance(nullptr);
    engine::prefs::ProfileStore::set_current(nullptr);
  }
  engine::World world;
  engine::prefs::ProfileStore store{":memory:"};
};

TEST_F(SingletonTest, TheOnlyOneInTheSceneIsTakenAndRenamed) {
  game_data& only = world.create_object("WeaponData").add<game_data>();
  EXPECT_EQ(game_data::Instance(), &only);
  EXPECT_EQ(only.game_object().name(), "game_data");
  EXPECT_EQ(game_data::Instance(), &only);
}

TEST_F(SingletonTest, NoneInTheSceneCreatesAPersistentOne) {
  game_data* made = game_data::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->game_object().name(), "game_data");
  // Loading another scene clears away ordinary objects, so finding the same pointer afterwards
  // shows that the instance was made persistent.
  world.scenes().add("next", [](engine::World& w) { w.create_object("Floor"); });
  ASSERT_TRUE(world.load_scene("next"));
  world.step();
  EXPECT_EQ(game_data::Instance(), made);  // survived the load
  EXPECT_EQ(made->ist_clip_size, 1);
}

TEST_F(SingletonTest, DuplicatesAreAllDestroyedForAFreshOne) {
  game_data& a = world.create_object("A").add<game_data>();
  game_data& b = world.create_object("B").add<game_data>();
  // Both values differ from the default of 1, so the check on the fresh object shows that neither
  // duplicate's data was carried over.
  a.ist_damage = 5;
  b.ist_damage = 6;
  engine::Log::Capture log;
  game_data* fresh = game_data::Instance();
  EXPECT_EQ(
      log.lines(),
      (std::vector<std::string>{"You have more than one game_data in the scene. You only need 1, it's a singleton!"}));
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, &a);
  EXPECT_NE(fresh, &b);
  EXPECT_EQ(fresh->ist_damage, 1);
  // The duplicates are gone from lookups once a frame has run, so the names are checked after it.
  world.step();
  EXPECT_EQ(world.find("A"), nullptr);
  EXPECT_EQ(world.find("B"), nullptr);
  EXPECT_EQ(game_data::Instance(), fresh);
  EXPECT_EQ(world.find_all<game_data>().size(), 1u);
}

TEST_F(SingletonTest, SettingTheInstanceTakesOnlyAGameData) {
  game_data& a = world.create_object("A").add<game_data>();
  game_data::set_Instance(&a);
  EXPECT_EQ(game_data::Instance(), &a);
  auto& other = world.create_object("Other").add<engine::Behaviour>();
  // This setter accepts any behaviour, but one of another type clears the instance.
  game_data::set_mInstance(&other);
  // Cleared: the next read looks again and finds the one in the scene.
  EXPECT_EQ(game_data::Instance(), &a);
  // The repeated lookup found the existing object and did not create a second one.
  EXPECT_EQ(world.find_all<game_data>().size(), 1u);
}

TEST_F(SingletonTest, WeaponNumberOnAFreshProfileIsOneAndWritten) {
  game_data* data = game_data::Instance();
  // Checked before the first read, because reading the number is what writes the default.
  ASSERT_FALSE(store.has_key(keys::weapon_sel_1));
  EXPECT_EQ(data->ist_weapon_no(), 1);
  EXPECT_TRUE(store.has_key(keys::weapon_sel_1));
  EXPECT_EQ(store.get_int(keys::weapon_sel_1), 1);

  data->set_ist_weapon_no(4);
  EXPECT_EQ(store.get_int(keys::weapon_sel_1), 4);
  EXPECT_EQ(data->ist_weapon_no(), 4);

  // The property is what the console and scene data reach.
  const engine::FieldInfo* field = data->class_info().find_field("ist_weapon_no");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get(*data), Value(4));
  // Setting the field by name goes through to the profile, as the next check shows, so there is no
  // separate copy to keep in step.
  EXPECT_TRUE(field->set(*data, Value(2)));
  EXPECT_EQ(store.get_int(keys::weapon_sel_1), 2);
}

}  // namespace
