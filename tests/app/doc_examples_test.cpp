// Every console example in the notes runs: each block is an --exec script of a headless
// game on a fresh data folder, and must succeed.
#include "tests/app/doc_examples.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/process.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Keeps the end, where a failing run says why: of 2500 characters the first 500 are replaced by
// "...".
std::string tail(const std::string& text, size_t n = 2000) {
  return text.size() <= n ? text : "..." + text.substr(text.size() - n);
}

TEST(DocExamples, OnlyConsoleBlocksAreExamples) {
  const std::string markdown =
      "Text.\n"
      "```console\n"
      "echo a\n"
      "```\n"
      "```\n"
      "echo not an example\n"
      "```\n"
      "````markdown\n"
      "```console\n"
      "echo quoted inside another block\n"
      "```\n"
      "````\n"
      "~~~ console extra words\n"
      "# ravelin --scene 1 --level 3\n"
      "```\n"
      "frames 2\n"
      "~~~\n"
      "```console\n"
      "# ravelin --scene \"two words\"\n"
      "# ravelinx is only a comment\n"
      "```\n"
      "```console\n"
      "# ravelinx --scene 9\n"
      "```\n"
      "```consoles\n"
      "```\n";
  auto examples = test::console_examples(markdown);
  ASSERT_EQ(examples.size(), 4u);
  EXPECT_EQ(examples[0].line, 2);
  EXPECT_TRUE(examples[0].args.empty());
  EXPECT_EQ(examples[0].script, "echo a\n");
  EXPECT_EQ(examples[1].line, 13);
  EXPECT_EQ(examples[1].args, (std::vector<std::string>{"--scene", "1", "--level", "3"}));
  // A fence of the other mark does not close the block.
  EXPECT_EQ(examples[1].script, "# ravelin --scene 1 --level 3\n```\nframes 2\n");
  EXPECT_EQ(examples[2].args, (std::vector<std::string>{"--scene", "two words"}));
  // "# ravelinx" merely begins with the same letters, so it gives no arguments.
  EXPECT_TRUE(examples[3].args.empty());

  // An unclosed block runs to the end of the file.
  auto open = test::console_examples("```console\nscene\n");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].script, "scene\n");
}

TEST(DocExamples, EveryConsoleExampleInTheNotesRuns) {
  std::vector<fs::path> notes;
  for (const auto& entry : fs::directory_iterator(DOCS_DIR))
    if (entry.path().extension() == ".md") notes.push_back(entry.path());
  // A directory is listed in no particular order; sorting makes the runs and their failures come
  // in the same order each time.
  std::sort(notes.begin(), notes.end());

  const char* tmp = getenv("RAVELIN_TEST_TMP");
  // A variable that is set but empty counts as unset.
  fs::path base = tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path();
  fs::create_directories(base);

  size_t in_console_notes = 0;
  for (const fs::path& note : notes) {
    for (const test::DocExample& example : test::console_examples(read_file(note))) {
      // Gives a failure as file and line, so the example can be found in the notes.
      const std::string where = "docs/" + note.filename().string() + ":" + std::to_string(example.line);
      SCOPED_TRACE(where);
      if (note.filename() == "console.md") ++in_console_notes;
      // Both spellings are caught, the separate word and the joined form such as "--exec=file".
      bool clashes = std::any_of(example.args.begin(), example.args.end(), [](const std::string& a) {
        return a == "--exec" || a == "--data-dir" || a.rfind("--exec=", 0) == 0 || a.rfind("--data-dir=", 0) == 0;
      });
      EXPECT_FALSE(clashes) << "the test gives --exec and --data-dir itself";
      // Skips just this example; the others still run.
      if (clashes) continue;

      std::string folder = (base / "doc-example-XXXXXX").string();
      // mkdtemp replaces the X's inside folder itself, so the paths built from it below name the
      // real directory and must come after this call.
      ASSERT_NE(mkdtemp(folder.data()), nullptr);
      // Not created here: the program starts on a folder that does not exist yet. The script lies
      // beside it, not in it.
      const fs::path data = fs::path(folder) / "data";
      const fs::path script = fs::path(folder) / "example.txt";
      // The temporary stream is destroyed at the end of the statement, which flushes and closes
      // the file before the program opens it.
      std::ofstream(script) << example.script;

      std::vector<std::string> argv{RAVELIN_PROGRAM, "--headless"};
      argv.insert(argv.end(), example.args.begin(), example.args.end());
      argv.insert(argv.end(), {"--data-dir", data.string(), "--exec", script.string()});
      test::Process program(argv);
      std::string out, err;
      // Takes both streams to their end before waiting, so a talkative example cannot block on a
      // full pipe.
      program.read_both(out, err);
      EXPECT_EQ(program.wait(), 0) << "output:\n" << tail(out) << "\nlog:\n" << tail(err);
      // Reached after a failed example too, since EXPECT does not leave the test.
      fs::remove_all(folder);
    }
  }
  // Without this the test would pass with nothing run if the blocks were no longer recognised.
  EXPECT_GT(in_console_notes, 0u) << "docs/console.md shows its commands in console blocks";
}

}  // namespace
