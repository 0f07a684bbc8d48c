/*
 * Checks that AnimatorController is built from JSON text or from a file, and that faulty input
 * gives no controller and a log message naming the source. One sample graph serves both the
 * parsing test and the load test. The parsing test goes on to run it in an Animator, so the parsed
 * data is shown to drive a real state change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

using namespace engine::anim;

namespace {

// Lists idle second but names it as the default, so a reader that just took the first state would
// be caught. Speed and Crouch carry defaults while AnimState and Attack leave theirs out, and idle
// and walk leave out loop.
constexpr const char* kSoldier = R"({
  "name": "soldier",
  "parameters": [
    {"name": "AnimState", "type": "int"},
    {"name": "Speed", "type": "float", "default": 1.5},
    {"name": "Crouch", "type": "bool", "default": true},
    {"name": "Attack", "type": "trigger"}
  ],
  "default_state": "idle",
  "states": [
    {"name": "shoot", "length": 0.5, "loop": false},
    {"name": "idle", "length": 1.2},
    {"name": "walk", "length": 0.8, "speed": 1.5}
  ],
  "transitions": [
    {"from": "any", "to": "shoot", "conditions": [{"parameter": "Attack", "mode": "trigger"}]},
    {"from": "shoot", "to": "idle", "exit_time": 1.0, "duration": 0.1},
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "AnimState", "mode": "equals", "threshold": 1}]}
  ]
})";

}  // namespace

TEST(AnimatorController, ReadsTheJsonDescription) {
  auto c = AnimatorController::from_json(kSoldier, "soldier.json");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name(), "soldier");
  ASSERT_EQ(c->parameters().size(), 4u);
  EXPECT_EQ(c->parameters()[1].type, ParameterType::Float);
  EXPECT_FLOAT_EQ(c->parameters()[1].default_float, 1.5f);
  EXPECT_TRUE(c->parameters()[2].default_bool);
  // default_state() is an index into states(), here 1, resolved from the name in the JSON.
  EXPECT_EQ(c->states()[c->default_state()].name, "idle");
  EXPECT_FALSE(c->states()[0].loop);
  EXPECT_FLOAT_EQ(c->states()[2].speed, 1.5f);
  ASSERT_EQ(c->transitions().size(), 3u);
  // A transition from "any" holds -1, as it belongs to no single state index.
  EXPECT_EQ(c->transitions()[0].from, -1);
  EXPECT_TRUE(c->transitions()[1].has_exit_time);
  EXPECT_FLOAT_EQ(c->transitions()[1].duration, 0.1f);
  EXPECT_EQ(c->transitions()[2].conditions[0].mode, ConditionMode::Equals);

  // And it runs: defaults apply, the trigger shoots.
  engine::World world;
  auto& a = world.create_object("S").add<Animator>();
  a.set_controller(c);
  // The default state is entered as soon as the controller is set, with no step needed.
  EXPECT_EQ(a.current_state_name(), "idle");
  EXPECT_FLOAT_EQ(a.get_float("Speed"), 1.5f);
  a.set_trigger("Attack");
  // The any-state transition gives no duration, so one step is enough to arrive in shoot.
  world.step();
  EXPECT_EQ(a.current_state_name(), "shoot");
}

TEST(AnimatorController, BadDescriptionsAreRejectedNamingTheSource) {
  struct Case {
    const char* what;
    const char* json;
    // A fragment the log must contain, so the rest of the message can be reworded without breaking
    // the test.
    const char* reason;
  };
  // The length 1e300 is valid JSON and fits a double, but lies beyond the largest float, about
  // 3.4e38.
  const Case cases[] = {
      {"not json", "{states: [", "not a JSON object"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"no states", R"({"parameters": []})", "has no \"states\""},
      {"empty states", R"({"states": []})", "non-empty list"},
      {"state without name", R"({"states": [{"length": 1}]})", "a state has no \"name\""},
      {"length not a number", R"({"states": [{"name": "a", "length": "long"}]})", "\"length\" must be a number"},
      {"infinite length", R"({"states": [{"name": "a", "length": 1e300}]})", "out of range"},
      {"bad parameter type", R"({"parameters": [{"name": "p", "type": "vector"}], "states": [{"name": "a"}]})",
       "unknown type \"vector\""},
      {"unknown mode",
       R"({"parameters": [{"name": "p", "type": "int"}], "states": [{"name": "a"}],
           "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "p", "mode": "about"}]}]})",
       "unknown condition mode \"about\""},
      {"unknown parameter",
       R"({"states": [{"name": "a"}, {"name": "b"}],
           "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "ghost", "mode": "true"}]}]})",
       "unknown parameter 'ghost'"},
      {"mode does not fit", R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "a"}, {"name": "b"}],
           "transitions": [{"from": "a", "to": "b", "conditions": [{"parameter": "f", "mode": "equals"}]}]})",
       "does not fit parameter 'f'"},
      {"unknown state", R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "nowhere"}]})",
       "unknown state"},
      {"no from", R"({"states": [{"name": "a"}], "transitions": [{"to": "a"}]})", "has no \"from\""},
      {"duplicate state", R"({"states": [{"name": "a"}, {"name": "a"}]})", "state 'a' twice"},
      {"state called any", R"({"states": [{"name": "any"}]})", "may not be called \"any\""},
      {"unknown default", R"({"states": [{"name": "a"}], "default_state": "b"})", "no state 'b'"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps one case's messages from satisfying the next.
    engine::Log::Capture log;
    EXPECT_FALSE(AnimatorController::from_json(c.json, "enemy.json")) << c.what;
    EXPECT_TRUE(log.contains("enemy.json")) << c.what;
    // The failure text tests for an empty log first, because front() on an empty container is
    // undefined.
    EXPECT_TRUE(log.contains(c.reason)) << c.what << ": " << (log.lines().empty() ? "" : log.lines().front());
  }
}

TEST(AnimatorController, LoadReadsAFileAndReportsAMissingOne) {
  const char* base = std::getenv("RAVELIN_TEST_TMP");
  // The process id keeps runs that share the base folder apart.
  const auto dir = std::filesystem::path(base ? base : "/tmp") / ("anim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = (dir / "soldier.json").string();
  // The temporary stream closes at the end of this statement, so the file is complete before load
  // reads it.
  std::ofstream(path) << kSoldier;
  EXPECT_TRUE(AnimatorController::load(path));
  engine::Log::Capture log;
  const auto missing = (dir / "none.json").string();
  EXPECT_FALSE(AnimatorController::load(missing));
  EXPECT_TRUE(log.contains(missing));
}
