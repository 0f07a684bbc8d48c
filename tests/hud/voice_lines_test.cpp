/*
 * Exercises the table of spoken HUD lines, from one JSON string up to the game's own set. A single
 * file goes through add_file, which returns false and fills the error string when it refuses; the
 * lookups by name and by clip path then read the same entries. Folder loading returns a table and
 * puts its complaints in the log, so those tests install a log capture before they load.
 */
#include "hud/voice_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

TEST(VoiceLinesTest, FindsLinesByNameAndByTheirClipName) {
  VoiceLines table;
  std::string error;
  ASSERT_TRUE(table.add_file(R"({"_comment": "x", "voice": "en-us+m3", "lines": [
      {"name": "head_shot", "text": "Head shot!", "pitch": 60, "radio": true},
      {"name": "wave_2", "text": "New wave incoming!"}]})",
                             "announcer.json", error))
      << error;
  ASSERT_EQ(table.size(), 2u);
  const VoiceLine* line = table.find("head_shot");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, "Head shot!");
  EXPECT_EQ(line->file, "announcer.json");
  EXPECT_EQ(table.find_clip("voice/wave_2.wav"), table.find("wave_2"));
  EXPECT_EQ(voice_clip_name("wave_2"), "voice/wave_2.wav");
  // The clip lookup wants the exact path that voice_clip_name builds: folder, name and extension.
  // The last wav path is well formed but names no line in the table.
  for (const char* clip : {"wave_2", "voice/wave_2", "wave_2.wav", "sfx/wave_2.wav", "voice/wave_3.wav", ""})
    EXPECT_EQ(table.find_clip(clip), nullptr) << clip;
}

TEST(VoiceLinesTest, ABadFileIsRefusedWholeWithWhatIsWrong) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each error is a fragment looked for inside the message. Entries are counted from zero, and
  // once an entry has a valid name the message uses that name instead of the index.
  const Case cases[] = {
      {"{\"lines\": [", "not valid JSON"},
      {"{\"lines\": [], \"pitch\": 2e999}", "not valid JSON"},  // no double holds it
      {"[]", "\"lines\" list"},
      {"{\"lines\": {}}", "\"lines\" list"},
      {R"({"lines": [{"name": "ok", "text": "Fine."}, 3]})", "lines[1]: each line must be an object"},
      {R"({"lines": [{"name": "ok", "text": "Fine."}, {"name": "Bad", "text": "x"}]})", "lines[1]: \"name\""},
      {R"({"lines": [{"name": "a-b", "text": "x"}]})", "lines[0]: \"name\""},
      {R"({"lines": [{"name": "", "text": "x"}]})", "lines[0]: \"name\""},
      {R"({"lines": [{"text": "x"}]})", "lines[0]: \"name\""},
      {R"({"lines": [{"name": "quiet"}]})", "line 'quiet': \"text\""},
      {R"({"lines": [{"name": "quiet", "text": ""}]})", "line 'quiet': \"text\""},
      {R"({"lines": [{"name": "twice", "text": "a"}, {"name": "twice", "text": "b"}]})",
       "line 'twice': the name is used twice"},
      {R"({"lines": [{"name": "taken", "text": "again"}]})", "line 'taken': the name is already used in first.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    VoiceLines table;
    std::string error;
    // The table starts with one good line, which gives the last case a name to clash with and
    // shows that a refusal leaves earlier files alone.
    ASSERT_TRUE(table.add_file(R"({"lines": [{"name": "taken", "text": "Taken."}]})", "first.json", error));
    EXPECT_FALSE(table.add_file(c.json, "second.json", error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(table.size(), 1u);  // nothing of the bad file
    // Two cases put a valid "ok" before the bad entry, so finding it would mean lines were stored
    // before the whole file was checked.
    EXPECT_EQ(table.find("ok"), nullptr);
  }
}

TEST(VoiceLinesTest, AFolderLoadsEveryGoodFileAndNamesTheBadOne) {
  const char* tmp = std::getenv("RAVELIN_TEST_TMP");
  const fs::path dir = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "voice_lines_folder";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Each stream is a temporary, closed at the end of its statement, so the files are complete on
  // disk before the folder is read.
  std::ofstream(dir / "a.json") << R"({"lines": [{"name": "one", "text": "One."}]})";
  std::ofstream(dir / "b.json") << R"({"lines": [{"name": "BAD", "text": "Two."}]})";
  std::ofstream(dir / "c.json") << R"({"lines": [{"name": "three", "text": "Three."}]})";
  std::ofstream(dir / "notes.txt") << "not a data file";

  engine::Log::Capture log;
  VoiceLines table = VoiceLines::load_folder(dir.string());
  EXPECT_EQ(table.size(), 2u);
  EXPECT_NE(table.find("one"), nullptr);
  EXPECT_NE(table.find("three"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find((dir / "b.json").string()), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("lines[0]"), std::string::npos) << log.lines()[0];

  engine::Log::Capture missing;
  EXPECT_EQ(VoiceLines::load_folder((dir / "absent").string()).size(), 0u);
  EXPECT_TRUE(missing.contains("absent"));
  fs::remove_all(dir);
}

TEST(VoiceLinesTest, TheGamesOwnLinesLoadWithoutComplaint) {
  engine::Log::Capture log;
  const VoiceLines& shared = VoiceLines::shared();
  // The streamed text is evaluated only on failure, when the list has a first element.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  ASSERT_NE(shared.find("mission_accomplished_1"), nullptr);
  EXPECT_EQ(shared.find("mission_accomplished_1")->text, "Mission accomplished.");
  EXPECT_EQ(&VoiceLines::shared(), &shared);
}

}  // namespace
