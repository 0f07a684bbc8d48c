/*
 * Checks the Animator's state machine: parameters, triggers, exit times, blends, direct jumps, and
 * what survives disabling. Tests build a controller in code, attach it to a new object through the
 * fixture, set parameters and step the world 0.1 s at a time. Conditions are judged during a step,
 * so a parameter set between steps shows its effect after the next one. A state entered without a
 * blend starts at time 0 in that step and gains time from the following step on, which most of the
 * expected numbers rest on.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

using namespace engine::anim;
using engine::GameObject;
using engine::World;

namespace {

// The soldier's graph: "AnimState" picks idle/walk/run, the "Attack" trigger shoots from
// any state, and the shot returns to idle when its clip is over.
std::shared_ptr<AnimatorController> soldier() {
  auto c = std::make_shared<AnimatorController>("soldier");
  c->add_int("AnimState");
  c->add_float("Speed");
  c->add_bool("Crouch");
  c->add_trigger("Attack");
  c->add_state("idle", 1.0f);
  c->add_state("walk", 0.8f);
  c->add_state("run", 0.5f);
  // The false makes shoot non-looping; its 0.5 s last five steps.
  c->add_state("shoot", 0.5f, false);
  c->add_any_state_transition("shoot").when("Attack", ConditionMode::Trigger);
  // Exit time is in clip lengths, so 1.0 is the end of the shot, whatever the clip's length in
  // seconds.
  c->add_transition("shoot", "idle").exit_time(1.0f);
  c->add_transition("idle", "walk").when("AnimState", ConditionMode::Equals, 1);
  // Greater and Less are both strict, so at a Speed of exactly 3 neither this transition nor the
  // one back fires, and the current state holds.
  c->add_transition("walk", "run").when("Speed", ConditionMode::Greater, 3.0f);
  c->add_transition("run", "walk").when("Speed", ConditionMode::Less, 3.0f);
  c->add_transition("walk", "idle").when("AnimState", ConditionMode::Equals, 0);
  EXPECT_TRUE(c->valid());
  return c;
}

// Reads the animator in LateUpdate, after the module advanced it.
class LateReader : public engine::Behaviour {
 public:
  void late_update() override {
    const Animator* a = game_object().get<Animator>();
    seen_state = std::string(a->current_state_name());
    seen_time = a->normalized_time();
  }
  std::string seen_state;
  // Negative until late_update has run once, a value the animator's own time does not take in
  // these tests.
  float seen_time = -1;
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : world(std::make_unique<engine::FixedStepClock>(0.1)) {}
  // Each call adds another object to the same world, so in tests that loop, the earlier animators
  // go on stepping beside the new one. The object's name appears in log messages, which lets a
  // test look for it.
  Animator& animator(std::shared_ptr<const AnimatorController> c, const char* name = "Soldier") {
    GameObject& o = world.create_object(name);
    auto& a = o.add<Animator>();
    a.set_controller(std::move(c));
    return a;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  World world;
};

}  // namespace

TEST_F(AnimatorTest, ParametersReadBackAndMistakesAreReportedOncePerName) {
  Animator& a = animator(soldier());
  a.set_integer("AnimState", 2);
  a.set_float("Speed", 4.5f);
  a.set_bool("Crouch", true);
  EXPECT_EQ(a.get_integer("AnimState"), 2);
  EXPECT_FLOAT_EQ(a.get_float("Speed"), 4.5f);
  EXPECT_TRUE(a.get_bool("Crouch"));
  const int id = a.parameter_id("Speed");
  // The id and the name reach the same parameter, so the write made here is read back by name.
  a.set_float(id, 1.0f);
  EXPECT_FLOAT_EQ(a.get_float("Speed"), 1.0f);

  engine::Log::Capture log;
  for (int i = 0; i < 5; ++i) a.set_float("Sped", 1.0f);
  EXPECT_EQ(a.get_float("Sped"), 0.0f);
  a.set_float("AnimState", 3.0f);  // an int: wrong setter
  EXPECT_EQ(a.get_integer("AnimState"), 2);
  a.set_bool("Attack", true);  // triggers are set with set_trigger
  EXPECT_FALSE(a.get_bool("Attack"));
  // One line each for Sped, AnimState and Attack: the five repeated writes and the read of Sped
  // share a single report.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains("'Sped' does not exist"));
  EXPECT_TRUE(log.contains("'AnimState' is a int, not a float"));
  EXPECT_TRUE(log.contains("Soldier"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransitionAndWaitsUntilThen) {
  Animator& a = animator(soldier());
  a.set_trigger("Attack");
  a.set_trigger("Attack");  // setting twice is still one shot
  EXPECT_TRUE(a.get_bool("Attack"));
  frames(1);
  EXPECT_EQ(a.current_state_name(), "shoot");
  EXPECT_FALSE(a.get_bool("Attack"));
  // Two steps after entry make 0.2 s of the 0.5 s clip, hence 0.4. Had the second set_trigger
  // queued another shot, it would still be pending.
  frames(2);
  EXPECT_EQ(a.current_state_name(), "shoot");  // not shot again
  EXPECT_NEAR(a.normalized_time(), 0.4f, 1e-5f);

  // A trigger no transition can take yet stays set: the any-state transition does not
  // lead from "shoot" to itself, so it waits for the return to idle.
  a.set_trigger("Attack");
  frames(3);  // the shot ends and returns to idle
  EXPECT_EQ(a.current_state_name(), "idle");
  EXPECT_TRUE(a.get_bool("Attack"));
  // The step that returned to idle took no second transition, so the waiting trigger needs one
  // more step to fire.
  frames(1);
  EXPECT_EQ(a.current_state_name(), "shoot");
  EXPECT_FALSE(a.get_bool("Attack"));

  a.set_trigger("Attack");
  a.reset_trigger("Attack");
  // Five steps finish the shot and the sixth is the one in which a trigger still set would have
  // fired again.
  frames(6);
  EXPECT_EQ(a.current_state_name(), "idle");
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesWhenTheClipIsOver) {
  Animator& a = animator(soldier());
  a.play("shoot");
  // play enters the state at once, so all four steps count: 0.4 s of 0.5 s is 0.8. The fifth
  // reaches the exit time of 1.0.
  frames(4);
  EXPECT_EQ(a.current_state_name(), "shoot");
  EXPECT_NEAR(a.normalized_time(), 0.8f, 1e-5f);
  frames(1);
  EXPECT_EQ(a.current_state_name(), "idle");
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.0f);
}

TEST_F(AnimatorTest, ConditionModesOnEachParameterType) {
  struct Case {
    const char* what;
    ParameterType type;
    ConditionMode mode;
    float threshold;
    float value;  // int and bool values are converted
    bool fires;
  };
  // Pairs most modes with a value that meets the condition and one that does not. The rows with
  // equal values pin down that Greater and Less are strict: 0.4 is not greater than 0.4.
  const Case cases[] = {
      {"float greater", ParameterType::Float, ConditionMode::Greater, 0.4f, 0.5f, true},
      {"float greater, equal", ParameterType::Float, ConditionMode::Greater, 0.4f, 0.4f, false},
      {"float less", ParameterType::Float, ConditionMode::Less, 0.4f, 0.3f, true},
      {"float less, above", ParameterType::Float, ConditionMode::Less, 0.4f, 0.9f, false},
      {"int equals", ParameterType::Int, ConditionMode::Equals, 3, 3, true},
      {"int equals, other", ParameterType::Int, ConditionMode::Equals, 3, 2, false},
      {"int not equal", ParameterType::Int, ConditionMode::NotEqual, 3, 2, true},
      {"int not equal, same", ParameterType::Int, ConditionMode::NotEqual, 3, 3, false},
      {"int greater", ParameterType::Int, ConditionMode::Greater, 1, 2, true},
      {"int less", ParameterType::Int, ConditionMode::Less, 1, 1, false},
      {"bool true", ParameterType::Bool, ConditionMode::True, 0, 1, true},
      {"bool true, false", ParameterType::Bool, ConditionMode::True, 0, 0, false},
      {"bool false", ParameterType::Bool, ConditionMode::False, 0, 0, true},
      {"bool false, true", ParameterType::Bool, ConditionMode::False, 0, 1, false},
      {"trigger set", ParameterType::Trigger, ConditionMode::Trigger, 0, 1, true},
      {"trigger unset", ParameterType::Trigger, ConditionMode::Trigger, 0, 0, false},
  };
  for (const Case& c : cases) {
    auto ctl = std::make_shared<AnimatorController>(c.what);
    switch (c.type) {
      case ParameterType::Float: ctl->add_float("p"); break;
      case ParameterType::Int: ctl->add_int("p"); break;
      case ParameterType::Bool: ctl->add_bool("p"); break;
      case ParameterType::Trigger: ctl->add_trigger("p"); break;
    }
    ctl->add_state("a", 1.0f);
    ctl->add_state("b", 1.0f);
    // With no exit time the condition alone decides, so a single step shows whether it holds.
    ctl->add_transition("a", "b").when("p", c.mode, c.threshold);
    ASSERT_TRUE(ctl->valid()) << c.what;
    // The object carries the case label, so a message logged by the animator points to its row.
    Animator& an = animator(ctl, c.what);
    switch (c.type) {
      case ParameterType::Float: an.set_float("p", c.value); break;
      case ParameterType::Int: an.set_integer("p", static_cast<int>(c.value)); break;
      case ParameterType::Bool: an.set_bool("p", c.value != 0); break;
      case ParameterType::Trigger:
        // An unset trigger is the starting state, so a zero value needs no call.
        if (c.value != 0) an.set_trigger("p");
        break;
    }
    frames(1);
    EXPECT_EQ(an.current_state_name(), c.fires ? "b" : "a") << c.what;
  }
}

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
  auto ctl = std::make_shared<AnimatorController>("both");
  ctl->add_bool("armed");
  ctl->add_trigger("fire");
  ctl->add_state("a", 1.0f);
  ctl->add_state("b", 1.0f);
  ctl->add_transition("a", "b").when("armed", ConditionMode::True).when("fire", ConditionMode::Trigger);
  Animator& a = animator(ctl);
  a.set_trigger("fire");
  // The trigger alone must not move the state, however many steps pass while armed is false.
  frames(2);
  EXPECT_EQ(a.current_state_name(), "a");
  EXPECT_TRUE(a.get_bool("fire"));  // not consumed by a transition that did not fire
  a.set_bool("armed", true);
  frames(1);
  EXPECT_EQ(a.current_state_name(), "b");
  EXPECT_FALSE(a.get_bool("fire"));
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopIsMetOncePerLoop) {
  auto ctl = std::make_shared<AnimatorController>("loop");
  ctl->add_bool("go");
  ctl->add_state("idle", 1.0f);
  ctl->add_state("walk", 1.0f);
  ctl->add_transition("idle", "walk").exit_time(0.5f).when("go", ConditionMode::True);
  Animator& a = animator(ctl);
  frames(7);  // past 0.5 of the first loop with "go" clear
  // Set at 0.7, after the first mark. If 0.5 were only a lower limit, the transition would fire in
  // the next step instead of at 1.5.
  a.set_bool("go", true);
  frames(7);  // 1.4: the next mark is 1.5
  EXPECT_EQ(a.current_state_name(), "idle");
  frames(1);
  EXPECT_EQ(a.current_state_name(), "walk");
}

TEST_F(AnimatorTest, ExitTimeZeroFiresOnEntry) {
  auto ctl = std::make_shared<AnimatorController>("pass");
  ctl->add_state("entry", 2.0f, false);
  ctl->add_state("main", 1.0f);
  // An exit time of 0 is already met on entry, so the first step leaves although the clip lasts 2
  // s.
  ctl->add_transition("entry", "main").exit_time(0.0f);
  Animator& a = animator(ctl);
  frames(1);
  EXPECT_EQ(a.current_state_name(), "main");
}

TEST_F(AnimatorTest, NormalisedTimeAdvancesWithGameTimeAndSpeeds) {
  auto ctl = std::make_shared<AnimatorController>("times");
  ctl->add_state("loop", 2.0f, true);
  // The last argument is the state's own speed: at 0.5, thirty steps give 3 s x 0.5 over a 1 s
  // clip, which is 1.5.
  ctl->add_state("once", 1.0f, false, 0.5f);
  Animator& a = animator(ctl);
  // 2.5 s over a 2 s clip is 1.25; the whole part counts the finished loops.
  frames(25);
  EXPECT_NEAR(a.normalized_time(), 1.25f, 1e-4f);  // keeps counting loops
  a.set_speed(2.0f);
  // Five steps at double speed add 1 s, half of the 2 s clip, taking 1.25 to 1.75.
  frames(5);
  EXPECT_NEAR(a.normalized_time(), 1.75f, 1e-4f);
  a.set_speed(1.0f);
  a.play("once");
  frames(30);
  EXPECT_NEAR(a.normalized_time(), 1.5f, 1e-4f);  // a non-looping state goes past 1 too
  EXPECT_EQ(a.current_state().loop, false);

  // Game time now stands still, so the first animator stays at 0 while the one on unscaled time
  // covers 0.4 s of its 2 s clip, which is 0.2.
  world.set_time_scale(0.0f);
  a.play("loop");
  Animator& ui = animator(ctl, "Ui");
  ui.update_mode = AnimatorUpdateMode::UnscaledTime;
  frames(4);
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.0f);
  EXPECT_NEAR(ui.normalized_time(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, TransitionBlendsOverItsDuration) {
  auto ctl = std::make_shared<AnimatorController>("blend");
  ctl->add_bool("go");
  ctl->add_state("a", 1.0f);
  ctl->add_state("b", 2.0f);
  // The duration is in seconds, but the offset is a normalised time: b starts a quarter of the way
  // through its clip.
  ctl->add_transition("a", "b").when("go", ConditionMode::True).duration(0.3f).offset(0.25f);
  Animator& a = animator(ctl);
  a.set_bool("go", true);
  // This step only starts the blend. Until it ends, the current state remains a, and b is reported
  // as the next state.
  frames(1);
  EXPECT_TRUE(a.is_in_transition());
  EXPECT_EQ(a.current_state_name(), "a");
  EXPECT_TRUE(a.next_state().is_name("b"));
  EXPECT_NEAR(a.next_state().normalized_time, 0.25f, 1e-5f);
  frames(2);
  EXPECT_TRUE(a.is_in_transition());
  // The third step after the start completes the 0.3 s blend. By then b has run for all of it:
  // 0.25 + 0.3 / 2 = 0.4.
  frames(1);
  EXPECT_FALSE(a.is_in_transition());
  EXPECT_EQ(a.current_state_name(), "b");
  EXPECT_NEAR(a.normalized_time(), 0.25f + 0.3f / 2.0f, 1e-4f);
  // An index of -1 means there is no next state.
  EXPECT_EQ(a.next_state().index, -1);
}

TEST_F(AnimatorTest, ExitTimePassedWhileBlendingInStillCounts) {
  auto ctl = std::make_shared<AnimatorController>("short");
  ctl->add_trigger("hit");
  ctl->add_state("idle", 1.0f);
  ctl->add_state("flinch", 0.2f, false);
  ctl->add_any_state_transition("flinch").when("hit", ConditionMode::Trigger).duration(0.3f);
  // flinch reaches this mark at 0.2 s, while it is still blending in. If marks passed during the
  // blend were dropped, a non-looping clip would never meet it again and the animator would stay
  // in flinch.
  ctl->add_transition("flinch", "idle").exit_time(1.0f);
  Animator& a = animator(ctl);
  a.set_trigger("hit");
  frames(4);  // the blend ends after the 0.2 s clip did
  EXPECT_EQ(a.current_state_name(), "idle");
}

TEST_F(AnimatorTest, AnyStateReentersItsDestinationOnlyWhenAllowed) {
  for (bool to_self : {false, true}) {
    auto ctl = std::make_shared<AnimatorController>("self");
    ctl->add_int("s");
    ctl->add_state("idle", 1.0f);
    ctl->add_state("hurt", 1.0f);
    // The integer stays 1, unlike a trigger that is used up, so the condition holds in every step
    // and only this setting decides whether hurt restarts.
    ctl->add_any_state_transition("hurt").when("s", ConditionMode::Equals, 1).can_transition_to_self(to_self);
    Animator& a = animator(ctl);
    a.set_integer("s", 1);
    // The first step enters hurt and the other four add 0.4 s, unless each of them enters it
    // again.
    frames(5);
    EXPECT_EQ(a.current_state_name(), "hurt");
    // Re-entered every frame it restarts at 0; otherwise it runs on.
    EXPECT_NEAR(a.normalized_time(), to_self ? 0.0f : 0.4f, 1e-5f) << to_self;
  }
}

TEST_F(AnimatorTest, PlayAndCrossFadeJumpOrBlend) {
  Animator& a = animator(soldier());
  a.set_integer("AnimState", 1);  // so that walk stays walk
  a.play("run", 0.5f);
  EXPECT_EQ(a.current_state_name(), "run");
  EXPECT_FLOAT_EQ(a.normalized_time(), 0.5f);
  // No step runs between play and this call. Speed is 0, so a step in run would already have taken
  // the transition to walk. The fade begins with the call itself, so two steps cover its 0.2 s.
  a.cross_fade("walk", 0.2f);
  EXPECT_TRUE(a.is_in_transition());
  frames(2);
  EXPECT_EQ(a.current_state_name(), "walk");
  engine::Log::Capture log;
  // An unknown state name is logged and leaves the current state as it was.
  a.play("fly");
  EXPECT_EQ(a.current_state_name(), "walk");
  EXPECT_TRUE(log.contains("state 'fly' could not be found"));
  // Named messages reach play and set_trigger.
  EXPECT_TRUE(a.game_object().send_message("set_trigger", engine::Value("Attack")));
  frames(1);
  EXPECT_EQ(a.current_state_name(), "shoot");
  // Read through reflection, the current state is given as its name.
  EXPECT_EQ(a.class_info().find_field("current_state")->get(a), engine::Value("shoot"));
}

TEST_F(AnimatorTest, DisablingForgetsStateAndParametersUnlessKept) {
  for (bool keep : {false, true}) {
    Animator& a = animator(soldier());
    a.keep_state_on_disable = keep;
    a.set_integer("AnimState", 1);
    // The first step enters walk and the next two add 0.2 s of its 0.8 s clip. That is the time
    // expected below when state is kept, since the steps taken while disabled add nothing.
    frames(3);
    ASSERT_EQ(a.current_state_name(), "walk");
    a.set_enabled(false);
    frames(3);  // a disabled animator stands still
    a.set_enabled(true);
    EXPECT_EQ(a.current_state_name(), keep ? "walk" : "idle") << keep;
    EXPECT_EQ(a.get_integer("AnimState"), keep ? 1 : 0) << keep;
    EXPECT_NEAR(a.normalized_time(), keep ? 0.2f / 0.8f : 0.0f, 1e-5f) << keep;
  }
}

TEST_F(AnimatorTest, LateUpdateSeesThisFramesStateAndInactiveObjectsStandStill) {
  Animator& a = animator(soldier());
  auto& reader = a.game_object().add<LateReader>();
  a.set_trigger("Attack");
  // The first step enters shoot at 0 and the second adds 0.1 s of 0.5 s. A reader that ran before
  // the animator would still see 0.
  frames(2);
  EXPECT_EQ(reader.seen_state, "shoot");
  EXPECT_NEAR(reader.seen_time, 0.2f, 1e-5f);

  a.game_object().set_active(false);  // also forgets: back to idle
  frames(3);
  // Turned on only while the object is inactive, so finding idle afterwards shows that the reset
  // took place at deactivation and not on the way back.
  a.keep_state_on_disable = true;
  a.game_object().set_active(true);
  EXPECT_EQ(a.current_state_name(), "idle");
  // One step of 0.1 s in the 1 s idle clip, so idle started again from 0.
  frames(1);
  EXPECT_NEAR(a.normalized_time(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerDoesNothingSafely) {
  GameObject& o = world.create_object("Bare");
  auto& a = o.add<Animator>();
  engine::Log::Capture log;
  // With no controller there are no parameters or states to look up. The calls are reported in the
  // log, stepping changes nothing, and the current state reads as index -1 with an empty name.
  a.set_float("Speed", 1.0f);
  a.set_trigger("Attack");
  a.play("idle");
  frames(2);
  EXPECT_EQ(a.current_state().index, -1);
  EXPECT_EQ(a.current_state_name(), "");
  EXPECT_FALSE(a.is_in_transition());
  EXPECT_TRUE(log.contains("has no controller"));
}
