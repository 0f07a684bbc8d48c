/*
 * Checks how Animation plays clips: wrapping, stopping, cross-fading, enabling and access by name.
 * The fixture owns a world whose clock moves 0.1 s a step, and its helper builds an object with
 * three clips of known length. Tests start a clip, step the world with frames, then compare the
 * clip's time and weight with the steps taken times 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

using namespace engine::anim;

namespace {

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() : world(std::make_unique<engine::FixedStepClock>(0.1)) {}
  Animation& animation(const char* name = "Weapon") {
    auto& a = world.create_object(name).add<Animation>();
    a.add_clip("fire", 0.35f, WrapMode::Once);
    a.add_clip("idle", 1.0f, WrapMode::Loop);
    a.add_clip("reload", 0.8f);
    return a;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  engine::World world;
};

}  // namespace

TEST_F(AnimationTest, OnceClipStopsAndRewindsAfterItsLength) {
  Animation& a = animation();
  EXPECT_TRUE(a.play("fire"));
  EXPECT_TRUE(a.is_playing("fire"));
  EXPECT_TRUE(a.is_playing());
  frames(3);
  EXPECT_TRUE(a.is_playing("fire"));
  EXPECT_NEAR(a.state("fire")->time, 0.3f, 1e-5f);
  // The fourth step reaches 0.4 s, past the 0.35 s length, so the clip ends and its time goes back
  // to 0.
  frames(1);
  EXPECT_FALSE(a.is_playing("fire"));
  EXPECT_FALSE(a.is_playing());
  EXPECT_FLOAT_EQ(a.state("fire")->time, 0.0f);
  // A Default clip plays once unless the component says otherwise.
  a.play("reload");
  frames(8);
  EXPECT_FALSE(a.is_playing("reload"));
  a.wrap_mode = WrapMode::Loop;
  a.play("reload");
  // Twelve steps make 1.2 s: one 0.8 s loop plus 0.4 s. The clip has no wrap mode of its own, so
  // it follows the component's.
  frames(12);
  EXPECT_TRUE(a.is_playing("reload"));
  EXPECT_NEAR(a.state("reload")->time, 0.4f, 1e-4f);
}

TEST_F(AnimationTest, PlayStopsTheOthersAndDoesNotRewindARunningClip) {
  Animation& a = animation();
  a.play("idle");
  frames(15);
  EXPECT_NEAR(a.state("idle")->time, 0.5f, 1e-4f);  // looped once
  a.play("idle");
  EXPECT_NEAR(a.state("idle")->time, 0.5f, 1e-4f);
  a.play("fire");
  EXPECT_FALSE(a.is_playing("idle"));
  EXPECT_FLOAT_EQ(a.state("idle")->time, 0.0f);
  a.stop();
  EXPECT_FALSE(a.is_playing());
  engine::Log::Capture log;
  EXPECT_FALSE(a.play("fired_anim_2"));
  EXPECT_TRUE(log.contains("'fired_anim_2' could not be found"));
}

TEST_F(AnimationTest, CrossFadeBlendsWeightsAndStopsTheFadedClip) {
  Animation& a = animation();
  a.play("idle");
  frames(2);
  EXPECT_TRUE(a.cross_fade("reload", 0.2f));
  EXPECT_FLOAT_EQ(a.state("reload")->weight, 0.0f);
  // One step is half of the 0.2 s fade, so both weights stand at 0.5.
  frames(1);
  EXPECT_TRUE(a.is_playing("idle"));
  EXPECT_TRUE(a.is_playing("reload"));
  EXPECT_NEAR(a.state("idle")->weight, 0.5f, 1e-5f);
  EXPECT_NEAR(a.state("reload")->weight, 0.5f, 1e-5f);
  frames(1);
  EXPECT_FALSE(a.is_playing("idle"));
  EXPECT_FLOAT_EQ(a.state("reload")->weight, 1.0f);
  EXPECT_NEAR(a.state("reload")->time, 0.2f, 1e-5f);
  // The cross-faded once clip still ends after its length.
  frames(5);
  // Seven steps since the fade began make 0.7 s of 0.8 s; the next step ends the clip.
  EXPECT_TRUE(a.is_playing("reload"));
  frames(1);
  EXPECT_FALSE(a.is_playing());
  // A zero fade is a plain play.
  a.play("idle");
  a.cross_fade("fire", 0.0f);
  EXPECT_FALSE(a.is_playing("idle"));
  EXPECT_FLOAT_EQ(a.state("fire")->weight, 1.0f);
}

TEST_F(AnimationTest, PlaysItsDefaultClipOnEnableAndOnlyAdvancesWhileEnabled) {
  engine::GameObject& o = world.create_object("Badge");
  o.set_active(false);
  auto& a = o.add<Animation>();
  a.add_clip("pulse", 1.0f, WrapMode::Loop);
  // Chosen before the object is activated, because enabling is what starts the default clip.
  a.clip = "pulse";
  o.set_active(true);
  EXPECT_TRUE(a.is_playing("pulse"));
  frames(3);
  a.set_enabled(false);  // the level button's "animation off"
  EXPECT_FALSE(a.is_playing());
  a.play("pulse");
  frames(3);
  EXPECT_FLOAT_EQ(a.state("pulse")->time, 0.0f);
  // Without this, enabling could start the clip by itself and hide whether the earlier play was
  // remembered.
  a.play_automatically = false;
  a.set_enabled(true);
  EXPECT_TRUE(a.is_playing("pulse"));  // played while disabled; now it runs
  frames(2);
  EXPECT_NEAR(a.state("pulse")->time, 0.2f, 1e-5f);
}

TEST_F(AnimationTest, ClampForeverAndPingPongKeepPlaying) {
  Animation& a = animation();
  a.add_clip("open", 0.5f, WrapMode::ClampForever);
  a.play("open");
  // Ten steps make 1 s, twice the length of the 0.5 s clip, yet it still counts as playing.
  frames(10);
  EXPECT_TRUE(a.is_playing("open"));
  EXPECT_GE(a.state("open")->normalized_time(), 1.0f);
  a.add_clip("sway", 0.5f, WrapMode::PingPong);
  a.play("sway");
  frames(10);
  EXPECT_TRUE(a.is_playing("sway"));
}

TEST_F(AnimationTest, ReachableByName) {
  Animation& a = animation();
  // The message carries only the clip name, with no fade length.
  EXPECT_TRUE(a.game_object().send_message("cross_fade", engine::Value("fire")));
  EXPECT_TRUE(a.is_playing("fire"));
  EXPECT_EQ(a.class_info().find_field("is_playing")->get(a), engine::Value(true));
  EXPECT_TRUE(a.game_object().send_message("stop"));
  EXPECT_FALSE(a.is_playing());
}
