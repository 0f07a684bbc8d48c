/*
 * Runs the test bed as a separate process and checks what its console commands print and the
 * status it exits with. The Program fixture gives each test a new data folder and builds the
 * shared command line, whose script is either a file or "-" for standard input. Scripted tests
 * compare the whole output with a stored file, while the interactive ones write commands and read
 * the replies through the same running process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/process.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing expected file shows up as a
// mismatch in the comparison.
std::string read_file(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Program : ::testing::Test {
  fs::path data;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/ravelin-console-XXXXXX";
    data = mkdtemp(tmpl);
  }
  // The processes are locals of the test body, so their destructors have already waited for the
  // programs when the folder goes.
  void TearDown() override { fs::remove_all(data); }
  std::vector<std::string> args(const std::string& exec) {
    return {RAVELIN_TESTBED, "--headless", "--seed", "1", "--data-dir", data.string(), "--scene", "console-test",
            "--exec", exec};
  }
};

}  // namespace

TEST_F(Program, EveryCommandPrintsItsResultOnOneLine) {
  test::Process p(args(std::string(TESTS_DIR) + "/console_script.txt"));
  std::string out = p.read_all_stdout();
  std::string err = p.read_all_stderr();
  EXPECT_EQ(p.wait(), 0) << err;
  EXPECT_EQ(out, read_file(fs::path(TESTS_DIR) / "console_script.expected"));
  EXPECT_EQ(err.find("error:"), std::string::npos) << "results and errors go to standard output only";
}

// The full expected output together with status 1 shows that an error neither ends the script nor
// is forgotten at its end.
TEST_F(Program, BadInputPrintsClearErrorsAndTheScriptGoesOnButFails) {
  test::Process p(args(std::string(TESTS_DIR) + "/console_errors.txt"));
  std::string out = p.read_all_stdout();
  EXPECT_EQ(p.wait(), 1);
  EXPECT_EQ(out, read_file(fs::path(TESTS_DIR) / "console_errors.expected"));
}

TEST_F(Program, StandardInputIsExecutedLineByLineAndFlushedAtOnce) {
  test::Process p(args("-"));
  p.write("echo first\n");
  // Standard input is still open, so a reply held back until exit would leave this read waiting.
  EXPECT_EQ(p.read_line(), "first");  // answered before any more input exists
  // A successful set prints nothing, so the next line to arrive is the answer to get.
  p.write("set /World/Crate Gadget.count 4\nget /World/Crate Gadget.count\n");
  EXPECT_EQ(p.read_line(), "4");
  p.write("frames 2\ntime\n");
  EXPECT_EQ(p.read_line(), "0.05");
  p.close_stdin();
  EXPECT_EQ(p.read_line(), "");
  EXPECT_EQ(p.wait(), 0);
}

TEST_F(Program, TheProfileStoreLivesInTheDataFolderAcrossRuns) {
  {
    // The inner scope ends the first program before the second opens the same folder.
    test::Process p(args("-"));
    p.write("prefs set int Coins 77\n");
    p.close_stdin();
    EXPECT_EQ(p.wait(), 0);
  }
  EXPECT_TRUE(fs::exists(data / "profile.db"));
  EXPECT_TRUE(fs::exists(data / "ravelin.log"));
  test::Process p(args("-"));
  p.write("prefs get Coins\n");
  EXPECT_EQ(p.read_line(), "int 77");
}

TEST_F(Program, AnUnusableDataFolderOrUnknownSceneIsReportedClearly) {
  // A folder cannot be created beneath a regular file, even by root, so the case does not depend
  // on who runs the tests.
  fs::path file = data / "plain-file";
  std::ofstream(file) << "x";
  test::Process p({RAVELIN_TESTBED, "--headless", "--data-dir", (file / "sub").string(), "--frames", "1"});
  std::string err = p.read_all_stderr();
  EXPECT_EQ(p.wait(), 2);
  EXPECT_NE(err.find("cannot create the data folder"), std::string::npos) << err;

  test::Process q({RAVELIN_TESTBED, "--headless", "--data-dir", data.string(), "--scene", "atlantis"});
  std::string err2 = q.read_all_stderr();
  EXPECT_EQ(q.wait(), 2);
  EXPECT_NE(err2.find("--scene: no scene named 'atlantis'"), std::string::npos) << err2;

  test::Process r({RAVELIN_TESTBED, "--headless", "--data-dir", data.string(), "--exec", (data / "none.txt").string()});
  std::string err3 = r.read_all_stderr();
  EXPECT_EQ(r.wait(), 2);
  EXPECT_NE(err3.find("--exec: '" + (data / "none.txt").string() + "' does not exist"), std::string::npos) << err3;
}

TEST_F(Program, OutOfBoundsInputFailsTheScriptWithOneLineAndNoCrash) {
  struct Case {
    std::string line;
    std::string first_words;
  } cases[] = {
      {"set /World/Crate Gadget.levels " + std::string(50000, '[') + std::string(50000, ']'),
       "error: arrays nest deeper than 32 levels"},
      {"set /World/Crate Gadget.levels " + std::string(100000, '['), "error: unclosed '['"},
      {"timescale 3.4e38", "error: time scale takes a number from 0 to 100"},
      {"frames 2147483647", "error: frames takes a whole number from 0 to 1000000"},
      {"seconds 1e9", "error: seconds takes a number from 0 to 3600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_words);
    test::Process p(args("-"));
    p.write(c.line + "\necho after\n");
    p.close_stdin();
    std::string out, err;
    p.read_both(out, err);
    // A crash would show as 128 plus the signal number, for example 139 for a segmentation fault.
    EXPECT_EQ(p.wait(), 1) << err;  // a failed command, not a signal
    // rfind from position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(out.rfind(c.first_words, 0), 0u) << out.substr(0, 120);
    size_t first_line = out.find('\n');
    // The message must not echo the 100000 characters of input, and without any newline npos fails
    // here too.
    EXPECT_LT(first_line, 200u);
    EXPECT_EQ(out.substr(first_line + 1), "after\n");
  }
}
