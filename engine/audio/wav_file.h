#pragma once
// RIFF/WAVE reading and writing: PCM 8 or 16 bit, mono or stereo (plain or extensible
// header). Files are outside input: sizes are capped and every chunk is checked.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

inline constexpr size_t kMaxWavFileBytes = size_t{64} << 20;

// Decodes WAV bytes into a clip named `name`. On bad data returns null and sets `error`
// to what is wrong (without the name).
ClipPtr parse_wav(std::span<const uint8_t> bytes, std::string name, std::string& error);

// Reads a file; on failure logs an error naming the file and returns null. The clip is
// named `name`, or after the path as given when `name` is empty.
ClipPtr load_wav(const std::string& path, std::string name = {});
// As load_wav (the file is read and checked now), but the samples are let go and read
// again when the clip is first played: a clip never played holds none.
ClipPtr load_wav_on_demand(const std::string& path, std::string name = {});

// 16-bit PCM WAV bytes of a clip.
std::vector<uint8_t> encode_wav(const AudioClip& clip);

}  // namespace engine::audio
