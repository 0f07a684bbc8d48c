/*
 * Drives sources through play, stop, pause, mute and loop, and checks both what the source reports
 * and what the recording output noted. Calls such as play and stop are recorded at once with the
 * current world time, while voices age and end only as frames run, so the tests wait by counting
 * frames of 0.1 s. A voice lasts its clip length divided by its pitch. The last test builds its
 * own worlds because the preferred output and the environment variable are shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.h"
#include "tests/engine/audio/audio_fixture.h"

using engine::audio::AudioClip;
using engine::audio::AudioRecord;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;
using engine::audio::BackendKind;
using Kind = engine::audio::AudioRecord::Kind;

namespace {

// Plays its clip from Update the first time, the way game behaviours do.
class PlaysOnFirstUpdate : public engine::Behaviour {
 public:
  void update() override {
    // Update runs every frame, so the flag limits the sound to the first one.
    if (done_) return;
    done_ = true;
    game_object().get<AudioSource>()->play_one_shot(game_object().get<AudioSource>()->clip(), 2.0f);
  }
  bool done_ = false;
};

}  // namespace

using AudioSourceTest = test::AudioTest;

TEST_F(AudioSourceTest, RecordsPlaysWithClipVolumePitchTimeAndSource) {
  AudioSource& music = source("Music", clip("theme", 3.0f));
  music.set_volume(0.3f);
  music.set_pitch(1.25f);
  frames(2);
  music.play();
  AudioSource& fx = source("Fx", clip("shot", 0.2f));
  fx.set_pitch(0.94f);
  fx.play_one_shot(fx.clip(), 5.0f);

  // Records keep the order of the calls. Each holds the volume and pitch its source had at that
  // moment, and a plain play has a volume scale of 1.
  const auto r = record.records();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].kind, Kind::Play);
  EXPECT_EQ(r[0].clip_name(), "theme");
  EXPECT_FLOAT_EQ(r[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(r[0].volume_scale, 1.0f);
  EXPECT_FLOAT_EQ(r[0].pitch, 1.25f);
  EXPECT_NEAR(r[0].time, 0.2, 1e-9);
  EXPECT_EQ(r[0].object.get(), &music.game_object());
  EXPECT_EQ(r[0].source.get(), &music);
  EXPECT_FALSE(r[0].one_shot());

  EXPECT_EQ(r[1].kind, Kind::OneShot);
  EXPECT_TRUE(r[1].one_shot());
  EXPECT_EQ(r[1].clip_name(), "shot");
  EXPECT_FLOAT_EQ(r[1].volume_scale, 5.0f);
  EXPECT_FLOAT_EQ(r[1].pitch, 0.94f);
  EXPECT_EQ(r[1].object.get(), &fx.game_object());
  EXPECT_EQ(record.plays_of("shot"), 1u);
}

TEST_F(AudioSourceTest, StopEndsEveryVoiceOfTheSourceAndIsRecorded) {
  AudioSource& s = source("S", clip("loop", 1.0f));
  s.set_loop(true);
  s.play();
  // Five seconds long, so it is still alive next to the looping clip when stop is called and shows
  // that stop ends one-shots too.
  s.play_one_shot(clip("extra", 5.0f));
  frames(3);
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(record.live_voices(), 2u);
  s.stop();
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(record.live_voices(), 0u);
  EXPECT_EQ(audio.active_voices(), 0u);
  ASSERT_TRUE(record.last(Kind::Stop));
  EXPECT_EQ(record.last(Kind::Stop)->object.get(), &s.game_object());
  EXPECT_NEAR(record.last(Kind::Stop)->time, 0.3, 1e-9);
}

TEST_F(AudioSourceTest, MuteIsRecordedOnChangeAndSilencesWithoutStopping) {
  AudioSource& s = source("S", clip("c", 10.0f));
  s.play();
  frames(1);
  for (int i = 0; i < 3; ++i) s.set_mute(true);  // set every frame by settings code: one event
  frames(1);
  EXPECT_EQ(record.count(Kind::Mute), 1u);
  EXPECT_TRUE(s.is_playing());
  const auto* main = audio.main_voice(s);
  ASSERT_TRUE(main);
  EXPECT_FLOAT_EQ(record.voice_params(main->id)->gain, 0.0f);
  s.set_mute(false);
  frames(1);
  EXPECT_EQ(record.count(Kind::Unmute), 1u);
  EXPECT_FLOAT_EQ(record.voice_params(main->id)->gain, 1.0f);
  // A muted source still plays (and is recorded as muted).
  s.set_mute(true);
  s.play_one_shot(s.clip());
  EXPECT_TRUE(record.last(Kind::OneShot)->muted);
}

TEST_F(AudioSourceTest, IsPlayingEndsWhenTheClipLengthHasElapsed) {
  struct Case {
    const char* what;
    float length;
    float pitch;
    bool one_shot;
    int frames_playing;  // frames after the play during which it still plays
  };
  // Duration is length / pitch, and a voice ends on the frame that reaches it. One second at pitch
  // 2 lasts 0.5 s: four frames still playing, over on the fifth. The 0.05 s clip is over on the
  // first frame.
  const Case cases[] = {
      {"one second", 1.0f, 1.0f, false, 9},
      {"one second one-shot", 1.0f, 1.0f, true, 9},
      {"double pitch halves it", 1.0f, 2.0f, false, 4},
      {"half pitch doubles it", 0.5f, 0.5f, true, 9},
      {"shorter than a frame", 0.05f, 1.0f, false, 0},
  };
  for (const Case& c : cases) {
    AudioSource& s = source(c.what, clip(c.what, c.length));
    s.set_pitch(c.pitch);
    frames(1);
    if (c.one_shot)
      s.play_one_shot(s.clip());
    else
      s.play();
    EXPECT_TRUE(s.is_playing()) << c.what;
    frames(c.frames_playing);
    EXPECT_TRUE(s.is_playing()) << c.what;
    frames(1);
    EXPECT_FALSE(s.is_playing()) << c.what;
    EXPECT_EQ(record.live_voices(), 0u) << c.what;
  }
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndClearingLoopLetsItEnd) {
  AudioSource& s = source("S", clip("l", 0.5f));
  s.set_loop(true);
  s.play();
  // 2.3 s holds four whole loops of 0.5 s and leaves the position at 0.3 s.
  frames(23);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.time(), 0.3f, 1e-4f);  // 2.3 s into a 0.5 s loop
  // The current pass is finished, not cut: 0.2 s remain, which is two frames.
  s.set_loop(false);
  frames(2);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, SoundsRunOnUnscaledTimeButStandStillWhileTheListenerIsPaused) {
  AudioSource& s = source("S", clip("c", 1.0f));
  s.play();
  world.set_time_scale(0.0f);  // the game pauses; sounds go on
  // Ten frames are 1 s of unscaled time, exactly the clip's length.
  frames(10);
  EXPECT_FALSE(s.is_playing());

  world.set_time_scale(1.0f);
  s.play();
  frames(5);
  audio.set_paused(true);
  // Three seconds would outlast the clip, yet the position stays at the 0.5 s reached before the
  // pause. Five more frames then end it.
  frames(30);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
  audio.set_paused(false);
  frames(4);
  EXPECT_TRUE(s.is_playing());
  frames(1);
  EXPECT_FALSE(s.is_playing());

  // A source that ignores the listener pause goes on through it.
  AudioSource& ui = source("Ui", clip("ui", 0.3f));
  ui.set_ignore_listener_pause(true);
  audio.set_paused(true);
  ui.play();
  frames(3);
  EXPECT_FALSE(ui.is_playing());
  audio.set_paused(false);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceAndPlayRestarts) {
  AudioSource& s = source("S", clip("c", 1.0f));
  s.play();
  s.play_one_shot(clip("o", 1.0f));
  frames(4);
  s.pause();
  EXPECT_FALSE(s.is_playing());
  // Two seconds would outlast both one-second clips, so finding two voices shows that paused
  // voices do not age. They stay active although is_playing is false.
  frames(20);
  EXPECT_EQ(audio.active_voices(), 2u);
  EXPECT_EQ(record.count(Kind::Pause), 1u);
  s.un_pause();
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
  EXPECT_EQ(record.count(Kind::Resume), 1u);
  // The old main voice is replaced and the one-shot is left alone, so the count stays at two. The
  // restart is recorded as a second play.
  s.play();  // restarts its own clip from the start
  EXPECT_FLOAT_EQ(s.time(), 0.0f);
  EXPECT_EQ(audio.active_voices(), 2u);
  EXPECT_EQ(record.count(Kind::Play, "c"), 2u);
}

TEST_F(AudioSourceTest, PlayNeedsAnActiveEnabledSourceAndDeactivationStopsIt) {
  AudioSource& s = source("S", clip("c", 5.0f));
  // Plays on a disabled source are dropped, not held back: the record stays empty and enabling the
  // source later does not bring them back.
  s.set_enabled(false);
  s.play();
  s.play_one_shot(s.clip());
  EXPECT_EQ(record.size(), 0u);
  s.set_enabled(true);
  s.play();
  EXPECT_TRUE(s.is_playing());
  // Deactivation ends the voice at once but adds no stop entry, which is why the record still
  // holds just the one play at the end.
  s.game_object().set_active(false);
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(audio.active_voices(), 0u);
  s.play_one_shot(nullptr);  // no clip: nothing, no crash
  EXPECT_EQ(record.size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnableAndDestroyStops) {
  engine::GameObject& o = world.create_object("Speaker");
  // The source is built by hand because the fixture's helper turns play on awake off. Starting
  // inactive gives time to set the clip before the first enable plays it.
  o.set_active(false);
  auto& s = o.add<AudioSource>();
  s.set_clip(clip("ambience", 10.0f));
  EXPECT_EQ(record.size(), 0u);
  o.set_active(true);
  EXPECT_EQ(record.count(Kind::Play, "ambience"), 1u);
  o.set_active(false);
  o.set_active(true);
  EXPECT_EQ(record.count(Kind::Play, "ambience"), 2u);
  world.destroy(o);
  frames(1);
  EXPECT_EQ(audio.active_voices(), 0u);
  EXPECT_EQ(record.live_voices(), 0u);
}

TEST_F(AudioSourceTest, OneShotFromUpdateKeepsTheSourceClipAndPlayingFlag) {
  AudioSource& s = source("S", clip("voice", 0.35f));
  s.game_object().add<PlaysOnFirstUpdate>();
  frames(1);
  ASSERT_EQ(record.count(Kind::OneShot, "voice"), 1u);
  EXPECT_NEAR(record.last(Kind::OneShot)->time, 0.1, 1e-9);
  EXPECT_TRUE(s.is_playing());  // the announcer's queue reads this
  // The one-shot makes is_playing true without becoming the source's main voice.
  EXPECT_EQ(audio.main_voice(s), nullptr);
  // The frame in which update started the sound does not count towards its age. Three more make
  // 0.3 s, short of 0.35 s, and the fourth passes it.
  frames(3);
  EXPECT_TRUE(s.is_playing());
  frames(1);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, SettingsAreClampedAndReachableByName) {
  AudioSource& s = source("S");
  const auto& info = s.class_info();
  EXPECT_EQ(info.name(), "AudioSource");
  ASSERT_TRUE(info.find_field("volume"));
  // Setting by name clamps just as the setter does, and an out-of-range value still counts as a
  // successful set.
  EXPECT_TRUE(info.find_field("volume")->set(s, engine::Value(1.7f)));
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
  s.set_volume(-2.0f);
  EXPECT_FLOAT_EQ(s.volume(), 0.0f);
  // The floor stays above zero because duration is length divided by pitch.
  s.set_pitch(0.0f);
  EXPECT_FLOAT_EQ(s.pitch(), 0.01f);
  s.set_spatial_blend(2.0f);
  EXPECT_FLOAT_EQ(s.spatial_blend(), 1.0f);
  // The maximum distance may not fall below the minimum: raising the minimum pushes it up, and a
  // smaller maximum is held at 20.
  s.set_min_distance(20.0f);
  EXPECT_GE(s.max_distance(), 20.0f);
  s.set_max_distance(5.0f);
  EXPECT_FLOAT_EQ(s.max_distance(), 20.0f);
  EXPECT_FALSE(info.find_field("is_playing")->set(s, engine::Value(true)));  // read only
  EXPECT_EQ(info.find_field("is_playing")->get(s), engine::Value(false));
  // The flags the soldier template sets are kept.
  EXPECT_TRUE(info.find_field("bypass_reverb_zones")->set(s, engine::Value(true)));
  EXPECT_TRUE(s.bypass_reverb_zones);
  // Messages reach play and stop by name.
  s.set_clip(clip("named", 1.0f));
  EXPECT_TRUE(s.game_object().send_message("play"));
  EXPECT_TRUE(s.is_playing());
  EXPECT_TRUE(s.game_object().send_message("stop"));
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, SwappingTheOutputCarriesPlayingVoicesOver) {
  AudioSource& s = source("S", clip("long", 10.0f));
  s.play();
  frames(10);
  auto fresh = std::make_unique<engine::audio::NullAudioBackend>();
  // The audio system takes ownership of the new output below, so a plain pointer is kept for
  // looking into it afterwards.
  auto* second = fresh.get();
  audio.use_backend(std::move(fresh));
  // The running voice is started again on the new output, which therefore has one record of its
  // own, while the source keeps its position of 1 s.
  EXPECT_EQ(second->live_voices(), 1u);
  ASSERT_EQ(second->size(), 1u);
  EXPECT_EQ(second->records()[0].clip_name(), "long");
  EXPECT_NEAR(s.time(), 1.0f, 1e-4f);
  EXPECT_TRUE(s.is_playing());
}

TEST(AudioBackendChoice, TheEnvironmentForcesTheNullOutput) {
  // The preference is static and outlives each world, so it is put back at the end for the tests
  // that follow.
  const BackendKind before = AudioSystem::backend_preference();
  // With OpenAL preferred, a null output can only come from the environment variable.
  AudioSystem::set_backend_preference(BackendKind::OpenAl);
  ::setenv("RAVELIN_AUDIO", "null", 1);
  {
    engine::World world;
    EXPECT_EQ(world.service<AudioSystem>().backend_name(), "null");
  }
  ::setenv("RAVELIN_AUDIO", "loud", 1);
  {
    // An unknown value is reported in the log and otherwise ignored, leaving the preference in
    // force.
    engine::Log::Capture log;
    EXPECT_EQ(AudioSystem::backend_preference(), BackendKind::OpenAl);
    EXPECT_TRUE(log.contains("RAVELIN_AUDIO='loud'"));
  }
  ::unsetenv("RAVELIN_AUDIO");
  AudioSystem::set_backend_preference(before);
  engine::World world;
  EXPECT_EQ(world.service<AudioSystem>().backend_name(), "null");  // the default
}
