#pragma once
// The real output, on OpenAL Soft. Our own distance and Doppler maths are used, so
// OpenAL's are switched off; each voice is a listener-relative OpenAL source placed along
// the pan direction. Clip data is uploaded to one OpenAL buffer per clip on first play and
// freed once the clip is gone.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

class OpenAlBackend final : public AudioBackend {
 public:
  static constexpr size_t kMaxSources = 128;

  // Opens the default device. OpenAL Soft's own silent "No Output" device counts as no
  // device unless `accept_silent_device`. Null with `error` set on failure.
  static std::unique_ptr<OpenAlBackend> open(std::string& error, bool accept_silent_device = false);
  ~OpenAlBackend() override;

  std::string_view name() const override { return "openal"; }
  const std::string& device_name() const;

  void start(VoiceId id, const VoiceStart& start) override;
  void update(VoiceId id, const VoiceParams& params) override;
  void stop(VoiceId id) override;
  void set_voice_paused(VoiceId id, bool paused) override;
  void set_voice_loop(VoiceId id, bool loop) override;
  void set_listener_gain(float gain) override;

  // Whether OpenAL itself is still rendering any voice (its mixer runs on its own clock).
  bool rendering() const;
  size_t buffer_count() const;

  struct Impl;

 private:
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::audio
