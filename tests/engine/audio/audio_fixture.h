#pragma once
// A headless world with the recording output and a few clips of known length.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace test {

class AudioTest : public ::testing::Test {
 protected:
  AudioTest()
      : world(std::make_unique<engine::FixedStepClock>(0.1)),  // ten frames a second keeps counts readable
        audio(world.service<engine::audio::AudioSystem>()),
        record(*audio.null_backend()) {}

  // A source on a new object, not playing on awake, with the given clip.
  engine::audio::AudioSource& source(const char* name, engine::audio::ClipPtr c = nullptr,
                                     engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.create_object(name, parent);
    auto& s = o.add<engine::audio::AudioSource>();
    s.set_play_on_awake(false);
    s.set_clip(std::move(c));
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  // A clip of exactly `seconds` at 1 kHz.
  static engine::audio::ClipPtr clip(const char* name, float seconds) {
    return engine::audio::AudioClip::tone(name, 100.0f, seconds, 0.5f, 1000);
  }

  engine::World world;
  engine::audio::AudioSystem& audio;
  engine::audio::NullAudioBackend& record;
};

}  // namespace test
