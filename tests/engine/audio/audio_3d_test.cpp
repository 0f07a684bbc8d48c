/*
 * Places sources and a listener in a headless world, runs frames of 0.1 s and compares the
 * position, gain, direction and pitch held for a voice in the recording output with values worked
 * out by hand. Transforms and source settings reach those voice parameters when a frame runs, so
 * after a change the tests step at least once before reading them. The listener sits at the origin
 * looking along +z until a test moves it, which lets distances be read straight from the source
 * positions.
 */
#include <gtest/gtest.h>

#include "tests/engine/audio/audio_fixture.h"

using engine::Vec3;
using engine::audio::AudioListener;
using engine::audio::AudioSource;
using engine::audio::RolloffMode;
namespace math = engine::math;

namespace {

// The soldier's voice settings: fully 3D, no Doppler, linear to 10 units.
void soldier_voice(AudioSource& s) {
  s.set_spatial_blend(1.0f);
  s.set_doppler_level(0.0f);
  s.set_rolloff_mode(RolloffMode::Linear);
  s.set_min_distance(1.0f);
  s.set_max_distance(10.0f);
}

}  // namespace

class Audio3dTest : public test::AudioTest {
 protected:
  Audio3dTest() : camera(world.create_object("Main Camera")) { camera.add<AudioListener>(); }

  // Goes from the source's main voice to the parameters stored under that voice's id. One-shots
  // are not main voices, so this works only for a source started with play() that still has its
  // voice.
  const engine::audio::VoiceParams& params(const AudioSource& s) {
    const auto* v = audio.main_voice(s);
    EXPECT_TRUE(v);
    return *record.voice_params(v->id);
  }

  engine::GameObject& camera;
};

TEST_F(Audio3dTest, PositionFollowsTheObjectEveryFrame) {
  engine::GameObject& soldier = world.create_object("Soldier");
  engine::GameObject& mouth = world.create_object("Mouth", &soldier);
  mouth.transform().set_local_position(Vec3(0, 1.5f, 0));
  auto& s = mouth.add<AudioSource>();
  soldier_voice(s);
  s.set_clip(clip("talk", 10.0f));
  s.play();
  // The mouth sits 1.5 above each point, so the first one is sqrt(4 + 2.25) = 2.5 units away and
  // the last lies beyond the maximum distance.
  const Vec3 path[] = {{0, 0, 2}, {3, 0, 4}, {-6, 0, 0}, {0, 0, 20}};
  for (const Vec3& p : path) {
    soldier.transform().set_position(p);
    frames(1);
    const auto* v = audio.main_voice(s);
    ASSERT_TRUE(v);
    EXPECT_NEAR(glm::length(v->position - (p + Vec3(0, 1.5f, 0))), 0.0f, 1e-5f);
    const float d = glm::length(p + Vec3(0, 1.5f, 0));
    // Linear roll-off from 1 to 10 has a range of 9: at 2.5 units the gain is 1 - 1.5 / 9 = 0.833.
    // No cap at 1 is needed because the height alone keeps d at 1.5 or more.
    const float expected = d >= 10.0f ? 0.0f : 1.0f - (d - 1.0f) / 9.0f;
    EXPECT_NEAR(params(s).gain, expected, 1e-5f) << "at " << p.x << "," << p.z;
  }
}

TEST_F(Audio3dTest, GainCombinesVolumeOneShotScaleAndBlend) {
  struct Case {
    float volume, scale, blend, distance, expected;
  };
  // Gain is volume * scale * blended attenuation. At 5.5 units the attenuation is 1 - 4.5 / 9 =
  // 0.5, so a scale of 5 gives 2.5. In the last row the attenuation is 0 and a half blend lifts it
  // to 0.5.
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 5.5f, 0.5f},   // halfway down the linear roll-off
      {0.5f, 1.0f, 1.0f, 5.5f, 0.25f},
      {1.0f, 5.0f, 1.0f, 5.5f, 2.5f},   // one-shot scales go above 1
      {0.8f, 1.0f, 0.0f, 50.0f, 0.8f},  // 2D ignores distance
      {1.0f, 1.0f, 0.5f, 10.0f, 0.5f},
  };
  for (const Case& c : cases) {
    auto& s = source("S");
    soldier_voice(s);
    s.set_volume(c.volume);
    s.set_spatial_blend(c.blend);
    s.transform().set_position(Vec3(0, 0, c.distance));
    s.play_one_shot(clip("c", 5.0f), c.scale);
    frames(1);
    const auto& voices = audio.voices();
    // The voice is looked up by source address, since main_voice does not report one-shots and
    // every round names its object "S".
    const auto it = std::find_if(voices.begin(), voices.end(), [&](const auto& v) { return v.active && v.source == &s; });
    ASSERT_NE(it, voices.end());
    EXPECT_NEAR(record.voice_params(it->id)->gain, c.expected, 1e-5f)
        << "volume " << c.volume << " scale " << c.scale << " blend " << c.blend;
    s.stop();
  }
}

TEST_F(Audio3dTest, PanDirectionFollowsTheListenerOrientation) {
  auto& s = source("S", clip("c", 10.0f));
  soldier_voice(s);
  s.transform().set_position(Vec3(5, 0, 0));  // to the right of a listener looking along +z
  s.play();
  frames(1);
  EXPECT_NEAR(params(s).direction.x, 1.0f, 1e-5f);
  camera.transform().set_rotation(math::euler(0, 180, 0));  // turn around: now on the left
  frames(1);
  EXPECT_NEAR(params(s).direction.x, -1.0f, 1e-5f);
  // A quarter turn brings the listener's forward axis onto +x, where the source is, so the
  // direction in listener space becomes +z.
  camera.transform().set_rotation(math::euler(0, 90, 0));  // face it
  frames(1);
  EXPECT_NEAR(params(s).direction.z, 1.0f, 1e-5f);
  // The source is now 4 units away, 3 past the minimum distance, which leaves 1 - 3 / 9 = 0.667.
  camera.transform().set_position(Vec3(5, 0, -4));  // listener moved: gain follows the listener too
  frames(1);
  EXPECT_NEAR(params(s).gain, 1.0f - 3.0f / 9.0f, 1e-5f);
  // A flat source gets the straight-ahead direction whatever its real bearing.
  s.set_spatial_blend(0.0f);
  frames(1);
  EXPECT_EQ(params(s).direction, Vec3(0, 0, 1));
}

// Velocity comes from the change of position between frames, so the siren has to be moved frame by
// frame to be heard as moving.
TEST_F(Audio3dTest, DopplerShiftsPitchOfMovingSourcesOnly) {
  auto& siren = source("Siren", clip("siren", 10.0f));
  siren.set_spatial_blend(1.0f);
  siren.set_pitch(1.5f);
  auto& quiet = source("Quiet", clip("q", 10.0f));
  soldier_voice(quiet);  // Doppler off
  siren.transform().set_position(Vec3(0, 0, 100));
  quiet.transform().set_position(Vec3(0, 0, 100));
  siren.play();
  quiet.play();
  frames(1);
  EXPECT_FLOAT_EQ(params(siren).pitch, 1.5f);  // not moving yet
  for (int i = 0; i < 3; ++i) {
    siren.transform().translate(Vec3(0, 0, -3.43f));  // 34.3 units per second towards the listener
    quiet.transform().translate(Vec3(0, 0, -3.43f));
    frames(1);
  }
  // 343 / 308.7 is about 1.111, which multiplies the source's own pitch of 1.5 to about 1.667.
  EXPECT_NEAR(params(siren).pitch, 1.5f * 343.0f / (343.0f - 34.3f), 1e-3f);
  EXPECT_FLOAT_EQ(params(quiet).pitch, 1.0f);
  // The jump from about z = 89.7 to -400 within one frame would be nearly 4900 units per second if
  // it were taken as speed.
  siren.transform().set_position(Vec3(0, 0, -400));  // a respawn is no motion
  frames(1);
  EXPECT_FLOAT_EQ(params(siren).pitch, 1.5f);
}

TEST_F(Audio3dTest, ListenerVolumeAndSoundsAtAPoint) {
  audio.set_listener_volume(0.25f);
  EXPECT_FLOAT_EQ(record.listener_gain(), 0.25f);
  // The listener component feeds the same output gain as set_listener_volume, and 3 is clamped to
  // 1. Both calls take effect without a frame.
  camera.get<AudioListener>()->set_volume(3.0f);
  EXPECT_FLOAT_EQ(record.listener_gain(), 1.0f);
  EXPECT_EQ(audio.listener(), camera.get<AudioListener>());

  audio.play_clip_at_point(clip("boom", 0.25f), Vec3(0, 0, 4), 0.5f);
  EXPECT_EQ(record.count(engine::audio::AudioRecord::Kind::OneShot, "boom"), 1u);
  frames(1);
  ASSERT_EQ(audio.active_voices(), 1u);
  const auto& v = *std::find_if(audio.voices().begin(), audio.voices().end(), [](const auto& x) { return x.active; });
  EXPECT_NEAR(record.voice_params(v.id)->gain, 0.5f * 0.25f, 1e-5f);  // logarithmic: 1/4 at 4 units
  // The clip lasts 0.25 s: still alive after one frame, over after three.
  frames(2);
  EXPECT_EQ(audio.active_voices(), 0u);

  // Without a listener sounds are heard from the origin; a second listener takes over.
  engine::GameObject& other = world.create_object("Other");
  other.transform().set_position(Vec3(0, 0, 4));
  // The listener added last becomes the current one, and switching its object off hands the role
  // back to the camera.
  other.add<AudioListener>();
  EXPECT_EQ(audio.listener(), other.get<AudioListener>());
  other.set_active(false);
  EXPECT_EQ(audio.listener(), camera.get<AudioListener>());
}
