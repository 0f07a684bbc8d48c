/*
 * Reads WAV files into clips and writes clips out as WAV. Parsing walks the chunks up to the
 * sample data, then checks the format as a whole before converting to 16-bit samples. Loading
 * reads the file under a size limit, hands the bytes to the parser and logs what went wrong.
 * On-demand loading runs that same full check once, drops the decoded samples and keeps a callback
 * that reads the file again. Numbers are assembled byte by byte, so the host's byte order does not
 * matter.
 */
#include "engine/audio/wav_file.h"

#include <cstring>
#include <fstream>
#include <optional>

#include "engine/log.h"

namespace engine::audio {
namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The PCM sub-format GUID of an extensible header, after its first two bytes.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

// Every refusal returns null with the reason in `error`, which is left untouched on success.
ClipPtr parse_wav(std::span<const uint8_t> bytes, std::string name, std::string& error) {
  if (bytes.size() > kMaxWavFileBytes) {
    error = "file is larger than the 64 MiB limit";
    return nullptr;
  }
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  bool have_format = false;
  uint16_t channels = 0, bits = 0, block_align = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t data_size = 0;

  // Starts past the 12-byte RIFF header. The size stored in that header is not consulted; the
  // bounds come from the bytes given.
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const size_t size = le32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = bytes.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below take 16 bytes; a longer chunk is accepted and its extra bytes are
      // skipped.
      if (size < 16 || size > available) {
        error = "format chunk is truncated";
        return nullptr;
      }
      const uint8_t* f = chunk + 8;
      uint16_t format = le16(f);
      channels = le16(f + 2);
      rate = le32(f + 4);
      block_align = le16(f + 12);
      bits = le16(f + 14);
      if (format == kFormatExtensible) {
        if (size < 40) {
          error = "extensible format chunk is truncated";
          return nullptr;
        }
        // The first two bytes of the sub-format GUID hold the actual format code, which then goes
        // through the same PCM test as a plain header.
        const uint8_t* guid = f + 24;
        if (std::memcmp(guid + 2, kPcmGuidTail, sizeof kPcmGuidTail) != 0) {
          error = "extensible format is not PCM";
          return nullptr;
        }
        format = le16(guid);
      }
      if (format != kFormatPcm) {
        error = "format " + std::to_string(format) + " is not PCM";
        return nullptr;
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (size > available) {
        error = "data chunk is truncated (" + std::to_string(available) + " of " + std::to_string(size) + " bytes)";
        return nullptr;
      }
      data = chunk + 8;
      data_size = size;
      // The walk ends at the first data chunk, so a format chunk placed after it is not seen and
      // the file is refused below.
      break;
    }
    if (size > available) break;  // a trailing chunk we do not read
    // A 5-byte chunk at 12 has its body at 20 and ends at 25, so the next one starts at 26.
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }

  if (!have_format) {
    error = "no format chunk before the data";
    return nullptr;
  }
  if (!data) {
    error = "no data chunk";
    return nullptr;
  }
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels (only mono and stereo are supported)";
    return nullptr;
  }
  if (bits != 8 && bits != 16) {
    error = std::to_string(bits) + "-bit samples (only 8 and 16 bit are supported)";
    return nullptr;
  }
  if (rate == 0 || rate > static_cast<uint32_t>(AudioClip::kMaxSampleRate)) {
    error = "sample rate " + std::to_string(rate) + " is out of range";
    return nullptr;
  }
  // For 16-bit stereo this must be 4. As channels and bits are already checked, a match also means
  // the division below is not by zero.
  if (block_align != channels * bits / 8) {
    error = "block alignment " + std::to_string(block_align) + " does not match the format";
    return nullptr;
  }
  // A partial frame at the end is dropped: 403 bytes of 4-byte frames give 100 frames.
  const size_t frames = data_size / block_align;
  if (frames == 0) {
    error = "no samples";
    return nullptr;
  }
  std::vector<int16_t> samples(frames * channels);
  if (bits == 16) {
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(le16(data + 2 * i));
  } else {
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
  }
  auto clip = AudioClip::from_samples(std::move(name), std::move(samples), channels, static_cast<int>(rate));
  if (!clip) error = "clip could not be made";
  return clip;
}

namespace {

std::optional<std::vector<uint8_t>> read_sound_file(const std::string& path) {
  // Opened at the end, so the position gives the file size and the limit is applied before any
  // memory is taken for the contents.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    log_error("audio: cannot open sound file '", path, "'");
    return std::nullopt;
  }
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > kMaxWavFileBytes) {
    log_error("audio: sound file '", path, "' is larger than the 64 MiB limit");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    log_error("audio: cannot read sound file '", path, "'");
    return std::nullopt;
  }
  return bytes;
}

// An empty name makes the path the clip's name.
ClipPtr read_wav(const std::string& path, std::string name) {
  auto bytes = read_sound_file(path);
  if (!bytes) return nullptr;
  std::string error;
  ClipPtr clip = parse_wav(*bytes, name.empty() ? path : std::move(name), error);
  if (!clip) log_error("audio: bad sound file '", path, "': ", error);
  return clip;
}

}  // namespace

ClipPtr load_wav(const std::string& path, std::string name) { return read_wav(path, std::move(name)); }

// Decodes the whole file up front, so a bad one is reported at load and not at first play;
// `checked` and its samples are let go on return.
ClipPtr load_wav_on_demand(const std::string& path, std::string name) {
  ClipPtr checked = read_wav(path, std::move(name));
  if (!checked) return nullptr;
  const int channels = checked->channels(), rate = checked->sample_rate();
  auto source = [path, channels, rate]() -> std::optional<std::vector<int16_t>> {
    ClipPtr again = read_wav(path, {});
    // The file may have changed since the check, and samples in another format would not fit the
    // clip already handed out.
    if (!again || again->channels() != channels || again->sample_rate() != rate) return std::nullopt;
    return again->samples();
  };
  return AudioClip::on_demand(checked->name(), checked->frames(), channels, rate, std::move(source));
}

// Writes a 44-byte header, then 16-bit PCM. The RIFF size counts what follows its own field, so 36
// plus the data: 100 stereo frames are 400 data bytes, a RIFF size of 436 and a 444-byte file.
std::vector<uint8_t> encode_wav(const AudioClip& clip) {
  const uint32_t data_bytes = static_cast<uint32_t>(clip.samples().size() * 2);
  const uint16_t channels = static_cast<uint16_t>(clip.channels());
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  put32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, kFormatPcm);
  put16(out, channels);
  put32(out, static_cast<uint32_t>(clip.sample_rate()));
  put32(out, static_cast<uint32_t>(clip.sample_rate()) * channels * 2);
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  put_tag(out, "data");
  put32(out, data_bytes);
  for (int16_t s : clip.samples()) put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine::audio
