// The per-frame path of the audio and animation modules allocates nothing once warmed up:
// counted by replacing the global allocator in this program only.
#include <gtest/gtest.h>

#include "engine/anim/anim_system.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "tests/support/allocation_counter.h"

using test::count_allocations;

using namespace engine;

// Sixteen looping sources move every frame and fire short one-shots on top, so voices are created
// while allocations are counted. Objects, clips and the source list are all made beforehand,
// outside the counted frames.
TEST(SteadyState, AudioFramesWithMovingSourcesAndFootstepsAllocateNothing) {
  World world;
  auto& audio = world.service<audio::AudioSystem>();
  world.create_object("Main Camera").add<audio::AudioListener>();
  auto step = audio::AudioClip::noise("step", 0.05f);
  auto loop = audio::AudioClip::tone("engine", 80.0f, 1.0f);
  std::vector<audio::AudioSource*> sources;
  for (int i = 0; i < 16; ++i) {
    auto& s = world.create_object("Soldier").add<audio::AudioSource>();
    s.set_spatial_blend(1.0f);
    s.set_clip(loop);
    s.set_loop(true);
    s.play();
    sources.push_back(&s);
  }
  auto frame = [&](int i) {
    for (size_t k = 0; k < sources.size(); ++k) {
      // Positions sweep z from 0 to 49 and then jump back, so attenuation has new input each
      // frame.
      sources[k]->transform().set_position(Vec3(static_cast<float>(k), 0.0f, static_cast<float>(i % 50)));
      // The offset k staggers the footsteps: each source fires every tenth frame, which makes one
      // or two of the sixteen in any frame.
      if ((i + static_cast<int>(k)) % 10 == 0) sources[k]->play_one_shot(step, 0.5f);
    }
    // The audio system's two frame hooks are called directly instead of stepping the world, so
    // work by other systems does not enter the count.
    audio.begin_frame(world);
    audio.after_late_update(world);
  };
  for (int i = 0; i < 5; ++i) world.step();
  count_allocations(200, frame);  // warm up: pools and the record reach their size
  EXPECT_EQ(count_allocations(600, frame), 0);
}

// Drives both animation components through their changes of state, not just steady playback, since
// transitions and fades are where a hidden allocation would be likely.
TEST(SteadyState, AnimatorsAndAnimationsAllocateNothingPerFrame) {
  World world;
  auto ctl = std::make_shared<anim::AnimatorController>("soldier");
  ctl->add_int("AnimState");
  ctl->add_trigger("Attack");
  ctl->add_state("idle", 1.0f);
  ctl->add_state("walk", 0.8f);
  ctl->add_state("shoot", 0.3f, false);
  // Attack can interrupt any state, and shoot then returns to idle by itself at its exit time, so
  // the trigger can be used again and again.
  ctl->add_any_state_transition("shoot").when("Attack", anim::ConditionMode::Trigger).duration(0.1f);
  ctl->add_transition("shoot", "idle").exit_time(1.0f);
  ctl->add_transition("idle", "walk").when("AnimState", anim::ConditionMode::Equals, 1);
  ctl->add_transition("walk", "idle").when("AnimState", anim::ConditionMode::Equals, 0);
  std::vector<anim::Animator*> animators;
  std::vector<anim::Animation*> animations;
  for (int i = 0; i < 16; ++i) {
    GameObject& o = world.create_object("Soldier");
    auto& a = o.add<anim::Animator>();
    a.set_controller(ctl);
    animators.push_back(&a);
    auto& w = o.add<anim::Animation>();
    w.add_clip("fire", 0.2f, anim::WrapMode::Once);
    w.add_clip("idle", 1.0f, anim::WrapMode::Loop);
    animations.push_back(&w);
  }
  auto& system = world.service<anim::AnimSystem>();
  for (int i = 0; i < 3; ++i) world.step();
  auto frame = [&](int i) {
    for (size_t k = 0; k < animators.size(); ++k) {
      // The value flips every 20 frames, and neighbouring animators hold opposite values, so idle
      // and walk are both requested in every frame.
      animators[k]->set_integer("AnimState", (i / 20 + static_cast<int>(k)) % 2);
      if ((i + static_cast<int>(k)) % 30 == 0) animators[k]->set_trigger("Attack");
      if ((i + static_cast<int>(k)) % 25 == 0) animations[k]->cross_fade("fire", 0.05f);
      // Comes 12 frames after each fade to fire, so the clips alternate within every 25 frames.
      if ((i + static_cast<int>(k)) % 25 == 12) animations[k]->play("idle");
    }
    system.after_update(world);
  };
  // 100 frames take each animator through both values, its trigger, the fade and the return to
  // idle, so storage that grows on first use has grown before the counted run.
  count_allocations(100, frame);
  EXPECT_EQ(count_allocations(600, frame), 0);
}
