/*
 * Grows a reward popup and checks its scale, its hit sounds, its spark effect and the moment its
 * follow-up appears. The popup() helper sets every field before the first frame, because Start is
 * what shows the popup the first time; later showings come from switching the object off and on.
 * Sounds go to the null audio backend, which is asked how often a clip was played, and sparks are
 * counted among the world's root objects. Both counts keep growing during a case, so the checks
 * compare them with values taken before each showing.
 */
#include "uimotion/popup_scaling.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "tests/uimotion/motion_fixture.h"

namespace {

using engine::Vec3;

class Popups : public test::MotionTest {
 protected:
  popup_scaling& popup(engine::audio::ClipPtr hit = nullptr) {
    engine::GameObject& o = world.create_object("Reward");
    o.add<engine::audio::AudioSource>();
    auto& p = o.add<popup_scaling>();
    p.initial_scale_factor = 0.1f;
    p.final_scale_factor = 1.5f;
    p.hit_sound = hit;
    // Sound timing is switched on just when a clip is given; a test that wants it without a clip
    // sets the field afterwards.
    p.is_sound_depended = static_cast<bool>(hit);
    next = &world.create_object("Stars");
    p.next_obj = {engine::ObjectRef(next)};
    effect.name = "Sparks";
    // The effect is built without a parent, so sparks() finds it among the roots.
    effect.build = [](engine::World& w) -> engine::GameObject& { return w.create_object("Sparks"); };
    p.sound_end_effect = effect;
    return p;
  }
  // A clip of exactly `seconds`.
  static engine::audio::ClipPtr clip(const char* name, float seconds) {
    // One channel at 22050 samples a second: 0.5 s makes 11025 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * 22050), 0.1f);
    return engine::audio::AudioClip::from_float_samples(name, samples, 1, 22050);
  }
  size_t plays(const char* name) {
    return world.service<engine::audio::AudioSystem>().null_backend()->plays_of(name);
  }
  size_t sparks() const {
    size_t n = 0;
    for (auto* o : world.roots()) n += o->name() == "Sparks";
    return n;
  }
  engine::GameObject* next = nullptr;
  engine::ObjectTemplate effect;
};

TEST_F(Popups, APausedPopupCompletesInAboutThirtyFourFramesOnItsFinalScale) {
  popup_scaling& p = popup();
  world.set_time_scale(0);
  frames(1);  // Start, then the first step of the growth
  EXPECT_LT(p.transform().local_scale().x, 0.4f);
  // The reveal of the follow-up serves as the sign that the growth is complete.
  const int done = frames_until([&] { return next->active_self(); }, 60);
  EXPECT_GE(done, 33);
  EXPECT_LE(done, 35);
  EXPECT_EQ(p.transform().local_scale(), Vec3(1.5f)) << "exactly the final scale";
}

TEST_F(Popups, SoundTimedPopupHitsAtShowingAndAtATenthOnEveryShowingAndNeverWhenMuted) {
  struct Case {
    const char* what;
    float sound_seconds;
    bool muted;
    size_t hits_per_showing;
    bool sound_timed;
  };
  const Case cases[] = {
      {"half-second sound", 0.5f, false, 2, true},
      {"muted", 0.5f, true, 0, false},
      // A zero-length sound is not a timing: no division by zero, no instant hit.
      {"no sound at all", 0, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the clip name "hit", so plays of an earlier case must be dropped.
    world.service<engine::audio::AudioSystem>().null_backend()->clear();
    GameManager1::isSoundMute = c.muted;
    auto hit = c.sound_seconds > 0 ? clip("hit", c.sound_seconds) : nullptr;
    popup_scaling& p = popup(hit);
    // popup() has left the setting off for want of a clip; turning it on tests a popup that asks
    // for sound timing but has no sound length to use.
    if (!hit) p.is_sound_depended = true;
    for (int showing = 1; showing <= 2; ++showing) {
      SCOPED_TRACE(showing);
      const size_t before = c.sound_seconds > 0 ? plays("hit") : 0;
      const size_t sparks_before = sparks();
      if (showing == 1) {
        frames(1);  // Start shows it the first time
      } else {
        p.game_object().set_active(false);
        // No frame follows, so for the second showing the hit and the reset of the timing must
        // happen on enabling.
        p.game_object().set_active(true);
      }
      EXPECT_EQ(p.sound_timed(), c.sound_timed);
      if (c.sound_timed) {
        EXPECT_EQ(plays("hit"), before + 1) << "at the showing";
        EXPECT_FLOAT_EQ(p.sound_time, 0.5f);
        // A tenth of the growth takes a tenth of the sound: 0.05 s, three frames (a
        // fourth when the float sum lands a hair short). The first showing's Start
        // frame has already advanced once.
        const int updates = frames_until([&] { return plays("hit") == before + 2; }, 10) + (showing == 1 ? 1 : 0);
        EXPECT_GE(updates, 3);
        EXPECT_LE(updates, 4);
        EXPECT_EQ(sparks(), sparks_before + 1);
        // sound_timed() is the state of the current showing and ends with the second hit, while
        // is_sound_depended is the lasting setting.
        EXPECT_FALSE(p.sound_timed()) << "the rest advances by speed";
        EXPECT_TRUE(p.is_sound_depended) << "the setting holds for the next showing";
      }
      frames_until([&] { return next->active_self(); }, 120);
      EXPECT_TRUE(next->active_self());
      // This also guards the second showing: had the follow-up stayed visible from the first, the
      // wait above would have ended after one frame, with the popup still small.
      EXPECT_EQ(p.transform().local_scale(), Vec3(1.5f));
      if (c.sound_seconds > 0) {
        // An exact total for the showing, so a further hit during the rest of the growth would
        // fail.
        EXPECT_EQ(plays("hit"), before + c.hits_per_showing);
      }
      if (!c.sound_timed) {
        EXPECT_EQ(sparks(), sparks_before);
      }
    }
    world.destroy(p.game_object());
    frames(1);
  }
}

}  // namespace
