/*
 * Checks the announcer's sounds from their data to the clips in the player. The slot table is
 * compared with the voice line data and the effect fields, the generated WAV files are loaded and
 * measured, and load_announcer_clips is run with and without a voice folder. The last tests run
 * the generator script itself into temporary folders and look at its files, exit status and
 * errors. Tests that need generated speech skip themselves where its tools are absent; the others
 * run everywhere.
 */
#include "hud/announcer_clips.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/assets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/wav_file.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "hud/announcer_effects.h"
#include "hud/voice_lines.h"

// Handed to posix_spawnp so that the generator inherits this process's environment, including the
// PATH on which it looks for its tools.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::audio::ClipPtr;

const fs::path kScript = fs::path(RAVELIN_SOURCE_DIR) / "tools/make-voice-lines";

// An unset PATH is treated as an empty one and finds nothing. Empty entries are passed over,
// although a shell would take them as the current directory.
bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// The voice lines can only have been made where espeak-ng and sox are installed.
bool generator_available() { return on_path("espeak-ng") && on_path("sox"); }
// A macro because GTEST_SKIP returns from the function it stands in. Inside a helper function it
// would leave only the helper, and the test would carry on.
#define SKIP_WITHOUT_GENERATOR()                                                                    \
  do {                                                                                              \
    if (!generator_available())                                                                     \
      GTEST_SKIP() << "espeak-ng or sox is not installed (scripts/setup installs them), so the voice " \
                      "lines could not be made";                                                    \
  } while (false)

// Whatever an earlier run left under this name is deleted first, so each caller needs a name of
// its own and always starts with an empty folder.
fs::path temp_dir(const std::string& name) {
  const char* tmp = std::getenv("RAVELIN_TEST_TMP");
  fs::path dir = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A file that cannot be opened gives an empty string, so callers that compare two files check
// first that one exists.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct GeneratorRun {
  // -1 when the program could not be started, its exit code when it ended by itself, and 128 when
  // a signal ended it.
  int status = -1;
  std::string errors;
};

// The generator as the build runs it, without a shell; its standard error kept.
GeneratorRun run_generator(const fs::path& assets, const fs::path& out) {
  // Next to the output folder and not inside it, because tests count the files in that folder or
  // expect it to be empty.
  const fs::path err = out.parent_path() / (out.filename().string() + ".stderr");
  std::vector<std::string> argv = {fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
                                   kScript.string(), "--assets", assets.string(), "--out", out.string()};
  // These pointers refer to the characters held by argv, so argv must stay unchanged until the
  // process has been started. The closing null marks the end of the list.
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // A file takes any amount of text, so the child cannot block on a full pipe while this process
  // sits in waitpid. It is read only after the child has ended.
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  GeneratorRun run;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.errors = read_file(err);
  return run;
}

float peak(const engine::audio::AudioClip& clip) {
  int m = 0;
  // Widened to int before abs because the magnitude of -32768 is 32768, one more than int16_t
  // holds. Such a sample gives a peak slightly above 1.
  for (int16_t s : clip.samples()) m = std::max(m, std::abs(static_cast<int>(s)));
  return static_cast<float>(m) / 32767.0f;
}

float rms(const std::vector<float>& v) {
  // Summed in double: over tens of thousands of samples a float total would lose the small squares
  // of quiet passages.
  double sum = 0;
  for (float x : v) sum += static_cast<double>(x) * x;
  return v.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(v.size())));
}

std::vector<float> as_float(const engine::audio::AudioClip& clip) {
  std::vector<float> v;
  v.reserve(clip.samples().size());
  for (int16_t s : clip.samples()) v.push_back(static_cast<float>(s) / 32768.0f);
  return v;
}

// Energy of the voice's fundamental (80-250 Hz) against its speech band (400-3000 Hz),
// summed over Goertzel bins.
float low_to_mid(const engine::audio::AudioClip& clip) {
  const std::vector<float> v = as_float(clip);
  const float rate = static_cast<float>(clip.sample_rate());
  // Energy near one frequency by the Goertzel recurrence: each sample updates two running values,
  // and the last two give the squared magnitude without a full transform. The factor is twice the
  // cosine of the phase step per sample; at a quarter of the sample rate, for example, it is 0.
  auto bin = [&](float f) {
    const float c = 2.0f * std::cos(6.2831853f * f / rate);
    float s1 = 0, s2 = 0;
    for (float x : v) {
      const float s = x + c * s1 - s2;
      s2 = s1;
      s1 = s;
    }
    return static_cast<double>(s1 * s1 + s2 * s2 - c * s1 * s2);
  };
  double low = 0, mid = 0;
  // This makes 35 low bins against 131 in the speech band, so the ratio has no meaning as an
  // absolute level. It serves to compare two clips measured the same way, and it needs some energy
  // in the speech band to divide by.
  for (float f = 80; f <= 250; f += 5) low += bin(f);
  for (float f = 400; f <= 3000; f += 20) mid += bin(f);
  return static_cast<float>(low / mid);
}

// The clip library's root as the program sets it, restored afterwards.
class WithSoundRoot {
 public:
  // The old root is copied before the new one is set. The destructor puts it back even when a
  // failed ASSERT leaves the test early, so later tests find the library as it was.
  explicit WithSoundRoot(const std::string& root) : saved_(engine::audio::ClipLibrary::instance().root()) {
    engine::audio::ClipLibrary::instance().set_root(root);
  }
  ~WithSoundRoot() { engine::audio::ClipLibrary::instance().set_root(saved_); }

 private:
  std::string saved_;
};

TEST(AnnouncerClipsTest, EveryLineOfTheTableIsInTheData) {
  const VoiceLines& data = VoiceLines::shared();
  std::vector<std::string_view> fields;
  for (const AnnouncerVoiceSlot& slot : announcer_voice_slots()) {
    SCOPED_TRACE(slot.field);
    fields.push_back(slot.field);
    // On two bools, != is an exclusive or: a slot fills either a single clip or a list, never both
    // and never neither.
    EXPECT_TRUE((slot.clip == nullptr) != (slot.list == nullptr));
    for (std::string_view line : slot.lines) {
      if (line.empty()) continue;
      EXPECT_NE(data.find(line), nullptr) << line;
    }
  }
  // Together with the effects, every clip field of the announcer is filled.
  for (auto f : announcer_effect_fields()) fields.push_back(f);
  // Sorting makes the order of the tables irrelevant while duplicates stay in. The comparison thus
  // catches a missing field, an unknown one, and one filled by both voice and effects.
  std::sort(fields.begin(), fields.end());
  const std::vector<std::string_view> all = {
      "barrel_blast", "dont_waste_bullet", "enemy_die_sound", "fail_music", "fire_sound", "generic_mission_fail",
      "golden_bullet", "head_shot", "heli_destroy_sound", "kill_them_all", "looser", "mans_left", "mission_accom",
      "open_fire", "random_military_sound", "request_air_support", "shoot_for_head", "spotted_sound",
      "success_music", "try_again", "try_some_time", "under_heavy_fire", "wave_sounds", "you_are_notgood",
      "you_are_spotted", "you_not_forjob"};
  EXPECT_EQ(fields, all);
}

TEST(AnnouncerClipsTest, TheGeneratedFileOfEveryLineExistsAndLoads) {
  SKIP_WITHOUT_GENERATOR();
  const VoiceLines& data = VoiceLines::shared();
  ASSERT_GT(data.size(), 0u);
  for (const auto& [name, line] : data.lines()) {
    SCOPED_TRACE(name);
    const std::string path = engine::sound_root() + "/voice/" + name + ".wav";
    ASSERT_TRUE(fs::exists(path)) << path;
    ClipPtr clip = engine::audio::load_wav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sample_rate(), 22050);
    EXPECT_GT(clip->length(), 0.15f);
    EXPECT_LT(clip->length(), 6.0f);
    // -1 dBFS is 10^(-1/20) = 0.891 of full scale.
    EXPECT_NEAR(peak(*clip), 0.891f, 0.02f);  // normalised to -1 dBFS
  }
}

TEST(AnnouncerClipsTest, LoadingFillsEveryFieldWithItsLinesAndEffects) {
  SKIP_WITHOUT_GENERATOR();
  WithSoundRoot root(engine::sound_root());
  engine::World world;
  auto& player = world.create_object("Announcer").add<interactive_sound_player>();
  engine::Log::Capture log;
  load_announcer_clips(player);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  for (const AnnouncerVoiceSlot& slot : announcer_voice_slots()) {
    SCOPED_TRACE(slot.field);
    if (slot.clip) {
      // The slot holds a pointer to a member of the player, so one loop can check every field
      // without naming it.
      ASSERT_NE(player.*slot.clip, nullptr);
      EXPECT_EQ((player.*slot.clip)->name(), voice_clip_name(slot.lines.front()));
      continue;
    }
    const auto& clips = player.*slot.list;
    ASSERT_EQ(clips.size(), slot.lines.size());
    for (size_t i = 0; i < clips.size(); ++i) {
      // An empty line keeps its place in the list as a null clip. Dropping it would shift the
      // clips after it, and mans_left, which is indexed by a number of men, would announce the
      // wrong one.
      if (slot.lines[i].empty()) {
        EXPECT_EQ(clips[i], nullptr);
      } else {
        ASSERT_NE(clips[i], nullptr);
        EXPECT_EQ(clips[i]->name(), voice_clip_name(slot.lines[i]));
      }
    }
  }
  ASSERT_EQ(player.mans_left.size(), 11u);  // indexed by the number of men, 0 empty
  EXPECT_EQ(player.mans_left[0], nullptr);
  EXPECT_EQ(player.mans_left[10]->name(), "voice/mans_left_10.wav");
  for (const ClipPtr* c : {&player.looser, &player.fail_music, &player.success_music, &player.barrel_blast,
                           &player.fire_sound, &player.heli_destroy_sound}) {
    ASSERT_NE(*c, nullptr);
    EXPECT_TRUE((*c)->name().starts_with("announcer/")) << (*c)->name();
  }
  // Made once: a second announcer shares the clips.
  auto& second = world.create_object("Second").add<interactive_sound_player>();
  load_announcer_clips(second);
  // The pointers are compared, not the samples: equal content made a second time would not pass.
  EXPECT_EQ(second.looser, player.looser);
}

TEST(AnnouncerClipsTest, WithoutTheVoiceFolderOneLineSaysWhereAndTheEffectsStillCome) {
  const fs::path empty = temp_dir("announcer_no_voice");
  WithSoundRoot root(empty.string());
  engine::World world;
  auto& player = world.create_object("Announcer").add<interactive_sound_player>();
  // Put into a voice field beforehand to show that loading leaves a field alone when it has no
  // file for it, and does not clear it.
  ClipPtr kept = engine::audio::AudioClip::tone("kept", 440.0f, 0.1f);
  player.head_shot = kept;
  engine::Log::Capture log;
  load_announcer_clips(player);
  // One line for the whole missing folder, not one for each clip that could not be loaded.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find((empty / "voice").string()), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("RAVELIN_SOUNDS"), std::string::npos);
  EXPECT_EQ(player.head_shot, kept);
  EXPECT_TRUE(player.wave_sounds.empty());
  EXPECT_NE(player.barrel_blast, nullptr);
  fs::remove_all(empty);
}

TEST(AnnouncerClipsTest, EffectsAreShortLoudAndTheSameEveryTimeWithoutTouchingTheGamesRandom) {
  // A copy of the game's generator in its present state. If making an effect drew even one number
  // from the global one, the two would give different numbers at the end of the test.
  engine::Random before = engine::Random::global();
  for (std::string_view field : announcer_effect_fields()) {
    SCOPED_TRACE(field);
    ClipPtr a = make_announcer_effect(field);
    ClipPtr b = make_announcer_effect(field);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "announcer/" + std::string(field));
    EXPECT_EQ(a->channels(), 1);
    EXPECT_EQ(a->sample_rate(), kAnnouncerEffectRate);
    EXPECT_GT(a->length(), 0.5f);
    EXPECT_LT(a->length(), 3.5f);
    EXPECT_NEAR(peak(*a), 0.9f, 0.01f);
    EXPECT_GT(rms(as_float(*a)), 0.03f);
    // Each call builds the clip again, so equal samples mean that any noise in it repeats exactly.
    EXPECT_EQ(a->samples(), b->samples());
  }
  // A field of the announcer, but one filled by a voice line, so there is no effect for it.
  EXPECT_EQ(make_announcer_effect("head_shot"), nullptr);
  EXPECT_EQ(engine::Random::global().next_u64(), before.next_u64());
}

TEST(VoiceLineGeneratorTest, RunsAgainToTheSameBytesAndRemovesFilesOfGoneLines) {
  SKIP_WITHOUT_GENERATOR();
  const fs::path out = temp_dir("voice_lines_again");
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the generator starts. It stands for a line that has since left the data.
  std::ofstream(out / "gone_line.wav") << "old";
  GeneratorRun run = run_generator(fs::path(kScript).parent_path() / "../assets/voice", out);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(fs::exists(out / "gone_line.wav"));
  size_t files = 0;
  for (const auto& [name, line] : VoiceLines::shared().lines()) {
    SCOPED_TRACE(name);
    const std::string file = name + ".wav";
    ASSERT_TRUE(fs::exists(out / file));
    EXPECT_EQ(read_file(out / file), read_file(fs::path(engine::sound_root()) / "voice" / file));
    ++files;
  }
  // The loop showed that every expected file is there; the equal count shows that nothing else is.
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(out), fs::directory_iterator())), files);
  fs::remove_all(out);
}

TEST(VoiceLineGeneratorTest, TheRadioBandCutsTheLowsAndAddsTheSquelch) {
  SKIP_WITHOUT_GENERATOR();
  const fs::path assets = temp_dir("voice_lines_radio_in");
  const fs::path out = temp_dir("voice_lines_radio_out");
  // Both lines have the same text, voice and pitch, so any difference between the two clips comes
  // from the radio setting.
  std::ofstream(assets / "radio.json") << R"({"voice": "en-us+m3", "lines": [
    {"name": "plain", "text": "Hold your position.", "pitch": 40},
    {"name": "radio", "text": "Hold your position.", "pitch": 40, "radio": true}]})";
  GeneratorRun run = run_generator(assets, out);
  ASSERT_EQ(run.status, 0) << run.errors;
  ClipPtr plain = engine::audio::load_wav((out / "plain.wav").string());
  ClipPtr radio = engine::audio::load_wav((out / "radio.wav").string());
  ASSERT_TRUE(plain && radio);
  EXPECT_NEAR(radio->length() - plain->length(), 0.125f, 0.01f);  // squelch in and out
  // The ratio has to fall to less than a twentieth, about 13 dB. Comparing ratios and not raw
  // energies keeps a difference in loudness between the clips out of the result.
  EXPECT_LT(low_to_mid(*radio), 0.05f * low_to_mid(*plain));
  fs::remove_all(assets);
  fs::remove_all(out);
}

TEST(VoiceLineGeneratorTest, BadDataFailsNamingTheFileTheLineAndWhatIsWrong) {
  const fs::path assets = temp_dir("voice_lines_bad_in");
  const fs::path out = temp_dir("voice_lines_bad_out");
  std::ofstream(assets / "a.json") << "{\"lines\": [\n"
                                      "  {\"name\": \"fine\", \"text\": \"Fine.\"},\n"
                                      "  {\"name\": \"Not-Fine\", \"text\": \"x\"},\n"
                                      "  {\"name\": \"slow\", \"text\": \"x\", \"speed\": 5}\n"
                                      "]}\n";
  // Valid by itself; its fault is that a.json already uses the name, so names have to be unique
  // across all files of the folder.
  std::ofstream(assets / "b.json") << "{\"lines\": [\n  {\"name\": \"fine\", \"text\": \"Again.\"}\n]}\n";
  GeneratorRun run = run_generator(assets, out);
  EXPECT_NE(run.status, 0);
  // All three faults must come out of a single run: the generator goes on past the first one, and
  // past the first file, before it gives up.
  for (const std::string expected :
       {"a.json:3: line 'Not-Fine': \"name\" must be made of a-z, 0-9 and _", "a.json:4: line 'slow': \"speed\"",
        "b.json:2: line 'fine': the name is already used at "})
    EXPECT_NE(run.errors.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << run.errors;
  // The newline is part of the search, so the number has to end there and a line such as 21 would
  // not match.
  EXPECT_NE(run.errors.find("a.json:2\n"), std::string::npos) << run.errors;  // where it was first used
  // The line "fine" in a.json is valid, yet no file is written for it: one fault anywhere keeps
  // the whole output back.
  EXPECT_TRUE(fs::is_empty(out));
  fs::remove_all(assets);
  fs::remove_all(out);
}

}  // namespace
