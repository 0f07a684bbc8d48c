/*
 * Runs console command lines against a world with some recorded audio activity and compares the
 * printed text exactly. Plays and mutes go into the recording output first, then the audio
 * commands read that record back as text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/audio_commands.h"
#include "engine/console/console.h"
#include "tests/engine/audio/audio_fixture.h"

class AudioCommandsTest : public test::AudioTest {
 protected:
  AudioCommandsTest() : console(world, out) { engine::audio::add_audio_commands(console); }
  // Output of one command line.
  std::string run(const char* line) {
    // Emptying the shared stream first means the result holds this command's output alone; last_ok
    // keeps whether it succeeded.
    out.str("");
    last_ok = console.execute(line);
    return out.str();
  }
  std::ostringstream out;
  engine::console::Console console;
  bool last_ok = false;
};

TEST_F(AudioCommandsTest, ScriptsReadTheRecord) {
  auto& s = source("Announcer", clip("mission_accom_1", 2.0f));
  s.set_pitch(0.5f);
  s.play_one_shot(s.clip(), 5.0f);
  frames(2);
  s.set_mute(true);
  s.play();

  EXPECT_EQ(run("audio backend"), "null\n");
  // At pitch 0.5 the two-second one-shot lasts four seconds, so it still sounds beside the later
  // play.
  EXPECT_EQ(run("audio voices"), "2\n");
  EXPECT_EQ(run("audio count mission_accom_1"), "2\n");
  EXPECT_EQ(run("audio count \"mission_accom_1\""), "2\n");
  EXPECT_EQ(run("audio count nothing"), "0\n");
  EXPECT_EQ(run("audio log"),
            "0 one_shot mission_accom_1 volume=1 scale=5 pitch=0.5 /Announcer\n"
            "0.2 mute - /Announcer\n"
            "0.2 play mission_accom_1 volume=1 scale=1 pitch=0.5 /Announcer muted\n");
  // The number limits the log to its latest entries.
  EXPECT_EQ(run("audio log 1"), "0.2 play mission_accom_1 volume=1 scale=1 pitch=0.5 /Announcer muted\n");
  EXPECT_TRUE(last_ok);
  run("audio clear");
  EXPECT_EQ(run("audio log"), "");

  EXPECT_NE(run("audio log many").find("error: "), std::string::npos);
  EXPECT_FALSE(last_ok);
  EXPECT_NE(run("audio").find("error: usage"), std::string::npos);
  EXPECT_FALSE(last_ok);
}
