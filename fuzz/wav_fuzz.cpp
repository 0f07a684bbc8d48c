// RIFF/WAVE files: a clip that is accepted must survive being written and read back.
#include "engine/audio/wav_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  std::string error;
  auto clip = engine::audio::parse_wav({data, size}, "fuzz.wav", error);
  if (!clip) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const std::vector<uint8_t> again = engine::audio::encode_wav(*clip);
  auto reread = engine::audio::parse_wav(again, "again.wav", error);
  FUZZ_CHECK(reread != nullptr);
  FUZZ_CHECK(engine::audio::encode_wav(*reread) == again);
  return 0;
}
