// The program's command line, run as a user would: a bad value is one line on standard
// error naming the option and the reason, with status 2 and nothing played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/process.h"

namespace {

// Both streams are kept whole, so a check can print the one it did not search.
struct Result {
  int status;
  std::string out, err;
};

Result ravelin(std::vector<std::string> args) {
  const char* tmp = std::getenv("RAVELIN_TEST_TMP");
  // Worked out once, on the first call, so every run in this process shares one data folder and
  // whatever a run leaves there is present for the next. A later change of RAVELIN_TEST_TMP has no
  // effect.
  static const std::string data =
      (std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string()) / "command-line-test")
          .string();
  std::vector<std::string> argv{RAVELIN_PROGRAM, "--headless", "--data-dir", data};
  argv.insert(argv.end(), args.begin(), args.end());
  test::Process p(argv);
  // Nothing is ever typed here: a program that reads its standard input meets the end at once
  // instead of waiting.
  p.close_stdin();
  Result r;
  r.out = p.read_all_stdout();
  r.err = p.read_all_stderr();
  r.status = p.wait();
  return r;
}

// The last line of standard error (the log may write info lines before it).
std::string last_line(const std::string& text) {
  // Trailing newlines go first, or rfind would stop at the final one and the result would be
  // empty: "a\nb\n" gives "b". Text without a newline comes back whole.
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const size_t nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

// The text is searched for within the last line, so an entry may stop short, as the list of scenes
// does after its first name.
struct BadInput {
  std::vector<std::string> args;
  std::string says;  // the reason as printed
};

TEST(CommandLine, BadValuesAreUsageErrorsNamingOptionAndReason) {
  // Several values sit just past a limit: 1001 is one above the highest frame rate, and
  // 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit seed can hold. Others
  // are well formed but unusable, such as nan and inf.
  const std::vector<BadInput> cases = {
      {{"--level", "0"}, "ravelin: --level: 0 is out of range (it must be at least 1)"},
      {{"--level", "abc"}, "ravelin: --level: 'abc' is not a whole number"},
      {{"--level", "2.5"}, "ravelin: --level: '2.5' is not a whole number"},
      {{"--level", "99999999999"}, "ravelin: --level: 99999999999 is out of range (it must be at least 1)"},
      {{"--dt", "nan"}, "ravelin: --dt: 'nan' is not a finite number"},
      {{"--dt", "inf"}, "ravelin: --dt: 'inf' is not a finite number"},
      {{"--dt", "0"}, "ravelin: --dt: 0 is out of range (it must be from 0.0001 to 1)"},
      {{"--dt", "1/60"}, "ravelin: --dt: '1/60' is not a number"},
      {{"--seed", "-1"}, "ravelin: --seed: '-1' is negative"},
      {{"--seed", "18446744073709551616"}, "ravelin: --seed: '18446744073709551616' is out of range"},
      {{"--frames", "-3"}, "ravelin: --frames: -3 is out of range (it must be at least 0)"},
      {{"--max-fps", "-1"}, "ravelin: --max-fps: -1 is out of range (it must be from 0 to 1000)"},
      {{"--max-fps", "1001"}, "ravelin: --max-fps: 1001 is out of range (it must be from 0 to 1000)"},
      {{"--max-fps", "sixty"}, "ravelin: --max-fps: 'sixty' is not a whole number"},
      {{"--mode", "deathmatch"}, "ravelin: --mode: 'deathmatch' is not one of campaign,tdm"},
      {{"--exec", "/"}, "ravelin: --exec: '/' is a folder, not a script file"},
      {{"--exec", "/no/such/script"}, "ravelin: --exec: '/no/such/script' does not exist"},
      {{"--scene", "nosuch"}, "ravelin: --scene: no scene named 'nosuch' (the scenes: boot"},
      {{"--no-such-option"}, "--no-such-option"},
  };
  for (const BadInput& c : cases) {
    // An option tested without a value has no args[1] to read.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const Result r = ravelin(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(last_line(r.err).find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("mission summary"), std::string::npos);
  }
}

TEST(CommandLine, LevelPastTheLadderPlaysAndReportsTheLastLevel) {
  // The run stops after 30 frames, long enough to get a summary but not to finish, so the reported
  // level can be read without playing it through.
  const Result r = ravelin({"--autoplay", "--seed", "3", "--level", "999999", "--frames", "30"});
  EXPECT_EQ(r.status, 1) << "stopped by --frames, so unfinished";
  // The newline is part of the match, so 14850 would not pass for 1485.
  EXPECT_NE(r.out.find("  level: 1485\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  outcome: unfinished\n"), std::string::npos) << r.out;
}

TEST(CommandLine, FramesCapAnAutoplayedMission) {
  const Result r = ravelin({"--autoplay", "--seed", "3", "--frames", "45"});
  ASSERT_NE(r.out.find("mission summary"), std::string::npos) << r.err;
  const size_t at = r.out.find("  frames: ");
  // Must stop the test here: npos + 10 would wrap round to 9 and the number would be read from
  // unrelated text.
  ASSERT_NE(at, std::string::npos);
  // The label "  frames: " is 10 characters long, and stol stops at the first character after the
  // digits.
  EXPECT_LE(std::stol(r.out.substr(at + 10)), 45);
}

}  // namespace
