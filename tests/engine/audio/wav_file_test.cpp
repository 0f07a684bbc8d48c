/*
 * Checks WAV decoding and encoding, the library that hands out clips by name, and generated clips.
 * Most inputs are built in memory: a WavLayout describes the header, build() lays out the bytes,
 * and parse_wav returns a clip or fills an error string that the tests search. Tests that need
 * real files write them to a folder named after the process. The clip library is a single shared
 * instance, so a test that uses it clears it and sets its root first, then clears it and puts the
 * root back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/wav_file.h"
#include "engine/log.h"

using namespace engine::audio;

namespace {

// A hand-built WAV: header fields can be set to anything to make broken files.
struct WavLayout {
  // The tag 1 means integer PCM and 3 means float. It is ignored when extensible is set, since the
  // format is then named by the GUID.
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  // Negative rather than zero means computed, so a test can still write 0 as a wrong value.
  int block_align = -1;  // computed when negative
  // Two little-endian 16-bit samples, 0x1000 = 4096 and 0xF000 = -4096: two mono frames or one
  // stereo frame.
  std::vector<uint8_t> data = {0x00, 0x10, 0x00, 0xF0};
  bool extensible = false;
  // Read only when extensible is set; false names float samples instead of PCM.
  bool pcm_guid = true;
  // Zero means the true size of data; another value makes the header disagree with the bytes that
  // follow.
  uint32_t data_size_override = 0;
  std::vector<uint8_t> extra_chunk;  // body of a "LIST" chunk placed before "fmt "
};

// Low byte first, as RIFF stores its numbers.
void put16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(static_cast<uint8_t>(v));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters without a terminator, so t must have at least four; "fmt " needs
// its trailing space.
void tag(std::vector<uint8_t>& o, const char* t) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(t[i]));
}

// Chunks go out in the order LIST, fmt, data. Nothing is validated, because the broken layouts
// must reach the parser as they were asked for.
std::vector<uint8_t> build(const WavLayout& s) {
  std::vector<uint8_t> o;
  tag(o, "RIFF");
  // Holds the place of the RIFF size, which is known only at the end and patched in there.
  put32(o, 0);
  tag(o, "WAVE");
  if (!s.extra_chunk.empty()) {
    tag(o, "LIST");
    put32(o, static_cast<uint32_t>(s.extra_chunk.size()));
    o.insert(o.end(), s.extra_chunk.begin(), s.extra_chunk.end());
    // RIFF chunks start at even offsets. The pad byte is not counted in the chunk's size, so a
    // body of 3 bytes records 3 and takes up 4.
    if (s.extra_chunk.size() & 1) o.push_back(0);
  }
  tag(o, "fmt ");
  // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size and the 22 bytes it
  // counts.
  put32(o, s.extensible ? 40 : 16);
  put16(o, s.extensible ? 0xFFFE : s.format);
  put16(o, s.channels);
  put32(o, s.rate);
  // Bytes in one frame: 2 channels of 16 bits give 4.
  const uint16_t align = s.block_align >= 0 ? static_cast<uint16_t>(s.block_align)
                                            : static_cast<uint16_t>(s.channels * s.bits / 8);
  // Follows the overridden alignment too, so the two fields agree and the alignment itself is the
  // fault a test sees.
  put32(o, s.rate * align);
  put16(o, align);
  put16(o, s.bits);
  if (s.extensible) {
    // Counts what follows: 2 bytes of valid bits, 4 of speaker mask and 16 of GUID.
    put16(o, 22);
    put16(o, s.bits);
    // The speaker mask: front left and right for stereo, front centre otherwise.
    put32(o, s.channels == 2 ? 3 : 4);
    // The first byte carries the plain format tag, 1 for PCM or 3 for float; the remaining bytes
    // are the same for both.
    const uint8_t guid[16] = {static_cast<uint8_t>(s.pcm_guid ? 1 : 3), 0, 0, 0, 0, 0, 0x10, 0,
                              0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    o.insert(o.end(), guid, guid + 16);
  }
  tag(o, "data");
  put32(o, s.data_size_override ? s.data_size_override : static_cast<uint32_t>(s.data.size()));
  o.insert(o.end(), s.data.begin(), s.data.end());
  // The RIFF size leaves out its own tag and size field: the default layout is 48 bytes long and
  // records 40.
  const uint32_t riff = static_cast<uint32_t>(o.size() - 8);
  for (int i = 0; i < 4; ++i) o[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return o;
}

// The process id keeps test programs running side by side apart. Tests in one process share the
// folder, so their file names must not clash.
std::filesystem::path temp_dir() {
  const char* base = std::getenv("RAVELIN_TEST_TMP");
  auto dir = std::filesystem::path(base ? base : "/tmp") / ("audio-wav-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(WavFile, DecodesEveryPcmLayout) {
  struct Case {
    const char* what;
    WavLayout layout;
    int channels;
    size_t frames;
    std::vector<int16_t> samples;
  };
  WavLayout mono16;
  WavLayout stereo16;
  stereo16.channels = 2;
  WavLayout mono8;
  mono8.bits = 8;
  // Eight-bit samples are unsigned around 128 and scale by 256: 0 gives -32768, 128 gives 0, and
  // 255 gives 127 * 256 = 32512.
  mono8.data = {0, 128, 255};
  WavLayout stereo8;
  stereo8.bits = 8;
  stereo8.channels = 2;
  stereo8.data = {0, 255};
  WavLayout extensible;
  extensible.extensible = true;
  WavLayout with_odd_chunk;
  with_odd_chunk.extra_chunk = {'a', 'b', 'c'};  // padded to an even size
  const Case cases[] = {
      {"mono 16", mono16, 1, 2, {4096, -4096}},
      {"stereo 16", stereo16, 2, 1, {4096, -4096}},
      {"mono 8 is unsigned", mono8, 1, 3, {-32768, 0, 32512}},
      {"stereo 8", stereo8, 2, 1, {-32768, 32512}},
      {"extensible header", extensible, 1, 2, {4096, -4096}},
      {"odd chunk before fmt", with_odd_chunk, 1, 2, {4096, -4096}},
  };
  for (const Case& c : cases) {
    std::string error;
    ClipPtr clip = parse_wav(build(c.layout), "x", error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    EXPECT_EQ(clip->channels(), c.channels) << c.what;
    EXPECT_EQ(clip->frames(), c.frames) << c.what;
    EXPECT_EQ(clip->samples(), c.samples) << c.what;
    // No layout in the table changes the rate, so 8000 holds for every row.
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / 8000.0f) << c.what;
  }
}

TEST(WavFile, RejectsBrokenFilesWithAReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Applies one edit to a layout that is otherwise valid, so the reason reported can be tied to
  // that edit.
  auto with = [](auto edit) {
    WavLayout s;
    edit(s);
    return build(s);
  };
  std::vector<uint8_t> truncated_header = build(WavLayout{});
  // Keeps the 12-byte RIFF header, the 8-byte chunk header and 10 of the 16 format bytes.
  truncated_header.resize(30);
  // The 3-channel and 24-bit rows also resize the data to 6 bytes, which is whole frames in both,
  // so a partial frame cannot be the cause of the refusal.
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
      {"cut inside fmt", truncated_header, "format chunk is truncated"},
      {"float samples", with([](WavLayout& s) { s.format = 3; }), "is not PCM"},
      {"extensible float", with([](WavLayout& s) { s.extensible = true; s.pcm_guid = false; }), "not PCM"},
      {"3 channels", with([](WavLayout& s) { s.channels = 3; s.data.resize(6); }), "3 channels"},
      {"24 bit", with([](WavLayout& s) { s.bits = 24; s.data.resize(6); }), "24-bit"},
      {"rate 0", with([](WavLayout& s) { s.rate = 0; }), "sample rate 0"},
      {"huge rate", with([](WavLayout& s) { s.rate = 5'000'000; }), "out of range"},
      {"wrong block align", with([](WavLayout& s) { s.block_align = 7; }), "block alignment"},
      {"data longer than file", with([](WavLayout& s) { s.data_size_override = 1000; }), "data chunk is truncated"},
      {"no samples", with([](WavLayout& s) { s.data.clear(); }), "no samples"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_wav(c.bytes, "x", error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": got '" << error << "'";
  }
}

TEST(WavFile, EncodeThenParseKeepsEverySample) {
  ClipPtr tone = AudioClip::tone("beep", 440.0f, 0.05f, 0.8f, 22050);
  ASSERT_TRUE(tone);
  std::vector<int16_t> stereo;
  // The right channel is the left one negated, so swapped or merged channels would show. At 0.8 of
  // full scale no sample is -32768, whose negation would not fit.
  for (int16_t s : tone->samples()) {
    stereo.push_back(s);
    stereo.push_back(static_cast<int16_t>(-s));
  }
  ClipPtr both = AudioClip::from_samples("st", stereo, 2, 22050);
  for (const ClipPtr& clip : {tone, both}) {
    std::string error;
    ClipPtr back = parse_wav(encode_wav(*clip), "back", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->samples(), clip->samples());
    EXPECT_EQ(back->channels(), clip->channels());
    EXPECT_EQ(back->sample_rate(), 22050);
  }
}

TEST(WavFile, LoadErrorsNameTheFile) {
  const auto dir = temp_dir();
  const std::string bad = (dir / "broken.wav").string();
  {
    // A data chunk with no format chunk before it.
    std::vector<uint8_t> bytes;
    tag(bytes, "RIFF");
    put32(bytes, 16);
    tag(bytes, "WAVE");
    tag(bytes, "data");
    put32(bytes, 0);
    // The stream closes at the end of this block, so the bytes are on disk before load_wav opens
    // the file.
    std::ofstream out(bad, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  engine::Log::Capture log;
  EXPECT_FALSE(load_wav(bad));
  EXPECT_TRUE(log.contains(bad));
  EXPECT_TRUE(log.contains("no format chunk"));
  log.clear();
  const std::string missing = (dir / "missing.wav").string();
  EXPECT_FALSE(load_wav(missing));
  EXPECT_TRUE(log.contains(missing));
}

// A sound file is checked when asked for and read again when first played: a scene that
// asks for every line it might say holds only the samples of those said.
TEST(ClipLibrary, SoundFilesHoldTheirSamplesOnlyOncePlayed) {
  const auto dir = temp_dir();
  auto write = [&](const std::string& name, const AudioClip& clip) {
    auto bytes = encode_wav(clip);
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  ClipPtr tone = AudioClip::tone("t", 300.0f, 0.05f, 0.5f, 22050);
  for (const char* name : {"kept.wav", "gone.wav", "changed.wav"}) write(name, *tone);
  write("bad.wav", *tone);
  {
    // Replaces the valid file written just above with a RIFF tag followed by junk.
    std::ofstream out(dir / "bad.wav", std::ios::binary | std::ios::trunc);
    out << "RIFF....WAVEjunk";
  }
  ClipLibrary& lib = ClipLibrary::instance();
  // Drops clips left by earlier tests, which could otherwise answer for the same names.
  lib.clear();
  lib.set_root(dir.string());
  engine::Log::Capture log;
  // A damaged file is refused at once, as before, not when first played.
  EXPECT_FALSE(lib.get("bad.wav"));
  EXPECT_TRUE(log.contains("bad sound file"));

  // Getting a clip yields its format and length without its samples; the call to samples() further
  // down is what reads them.
  ClipPtr kept = lib.get("kept.wav"), gone = lib.get("gone.wav"), changed = lib.get("changed.wav");
  ASSERT_TRUE(kept && gone && changed);
  for (const ClipPtr& c : {kept, gone, changed}) {
    EXPECT_FALSE(c->samples_loaded()) << c->name();
    EXPECT_EQ(c->frames(), tone->frames());
    EXPECT_EQ(c->sample_rate(), 22050);
    EXPECT_FLOAT_EQ(c->length(), tone->length());
  }
  EXPECT_EQ(kept->samples(), tone->samples());
  EXPECT_TRUE(kept->samples_loaded());

  // Whatever happens to the file before the first play, the clip keeps the length every
  // voice was timed by, in silence, and says why.
  std::filesystem::remove(dir / "gone.wav");
  // A valid sound but four times as long, so the changed length is the only ground for refusing
  // it.
  write("changed.wav", *AudioClip::tone("u", 300.0f, 0.2f, 0.5f, 22050));
  log.clear();
  for (const ClipPtr& c : {gone, changed}) {
    // The clips are mono, so the sample count equals the frame count.
    ASSERT_EQ(c->samples().size(), tone->frames()) << c->name();
    EXPECT_TRUE(std::all_of(c->samples().begin(), c->samples().end(), [](int16_t v) { return v == 0; }));
  }
  EXPECT_TRUE(log.contains("cannot open sound file"));
  EXPECT_TRUE(log.contains("clip 'changed.wav' could not be made (their length changed)"));
  lib.clear();
  lib.set_root(engine::sound_root());
}

TEST(ClipLibrary, LoadsFromTheRootOnceAndRefusesEscapes) {
  const auto dir = temp_dir();
  ClipPtr tone = AudioClip::tone("t", 200.0f, 0.01f);
  {
    auto bytes = encode_wav(*tone);
    std::filesystem::create_directories(dir / "sfx");
    std::ofstream out(dir / "sfx" / "click.wav", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ClipLibrary& lib = ClipLibrary::instance();
  lib.clear();
  lib.set_root(dir.string());
  ClipPtr a = lib.get("sfx/click.wav");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "sfx/click.wav");
  // Compares pointers: the second request must return the very same clip.
  EXPECT_EQ(lib.get("sfx/click.wav"), a);  // cached, not loaded again

  engine::Log::Capture log;
  // One climbs out directly, one goes through a subfolder and then up twice, and one is an
  // absolute path.
  for (const char* bad : {"../secret.wav", "sfx/../../x.wav", "/etc/x.wav"}) {
    EXPECT_FALSE(lib.get(bad)) << bad;
  }
  EXPECT_TRUE(log.contains("outside the sound folder"));
  EXPECT_FALSE(lib.get("never_added"));
  EXPECT_TRUE(log.contains("no clip named 'never_added'"));

  lib.add(AudioClip::noise("gen", 0.01f));
  ASSERT_TRUE(lib.find("gen"));
  // Field values resolve through the library.
  auto v = engine::ValueTraits<ClipPtr>::from(engine::Value("gen"));
  ASSERT_TRUE(v && *v);
  EXPECT_EQ((*v)->name(), "gen");
  EXPECT_EQ(engine::ValueTraits<ClipPtr>::to(*v), engine::Value("gen"));
  // An empty value converts successfully to no clip, so a field can be cleared; that differs from
  // a failed conversion.
  auto none = engine::ValueTraits<ClipPtr>::from(engine::Value());
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  lib.clear();
  lib.set_root(engine::sound_root());  // as every other test finds it
}

TEST(AudioClip, GeneratedClipsHaveTheirLengthAndRejectBadFormats) {
  ClipPtr tone = AudioClip::tone("t", 1000.0f, 0.5f, 0.5f, 8000);
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->frames(), 4000u);
  EXPECT_FLOAT_EQ(tone->length(), 0.5f);
  int16_t peak = 0;
  // At 8000 Hz a 1000 Hz tone has eight samples a cycle, so the peak can reach the crest: half of
  // full scale, about 16384.
  for (int16_t s : tone->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_NEAR(peak, 16384, 50);

  ClipPtr n1 = AudioClip::noise("n", 0.1f, 0.5f, 7);
  ClipPtr n2 = AudioClip::noise("n", 0.1f, 0.5f, 7);
  ASSERT_TRUE(n1 && n2);
  EXPECT_EQ(n1->samples(), n2->samples());
  // Equal arguments repeat the samples, yet each clip has its own id, so an id does not stand for
  // content.
  EXPECT_NE(n1->id(), n2->id());

  engine::Log::Capture log;
  // Three samples do not divide into stereo frames. The next row is one whole frame of six, so
  // there only the channel count can be refused.
  EXPECT_FALSE(AudioClip::from_samples("odd", {1, 2, 3}, 2, 8000));
  EXPECT_FALSE(AudioClip::from_samples("six", {1, 2, 3, 4, 5, 6}, 6, 8000));
  EXPECT_FALSE(AudioClip::tone("silent", 440.0f, 0.0f));
  EXPECT_FALSE(AudioClip::tone("rate", 440.0f, 1.0f, 0.5f, 0));
  EXPECT_TRUE(log.contains("'odd'"));
  EXPECT_TRUE(log.contains("'six'"));
  // Values beyond full scale are clamped to 1 and -1, then scaled by 32767, which is why the low
  // end is -32767 and not -32768.
  const float loud[] = {2.0f, -2.0f};
  ClipPtr clamped = AudioClip::from_float_samples("c", loud, 1, 8000);
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->samples(), (std::vector<int16_t>{32767, -32767}));
}
