// Every data file the game reads, damaged one way at a time in a copy of the data folder,
// against the real program: one message that names the file and the fault, status 1, no
// crash, and nothing started.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets.h"
#include "tests/app/process.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Returns the whole file byte for byte. A path that cannot be opened also gives an empty string,
// the same as an empty file, because nothing is copied from the closed stream.
std::string read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed at the end of
// the statement, and the new bytes are in place before the program is started on them. The length
// comes from the string, so zero bytes are written too.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A file's JSON with one field set to a value of the wrong type.
std::function<void(const fs::path&)> retype(const char* pointer, json value) {
  // `pointer` is captured as a bare char pointer and read only when the damage is applied, so
  // callers must pass a string literal or something that lives as long.
  return [pointer, value](const fs::path& p) {
    json j = json::parse(read(p));
    // The path walks keys and list indexes: "/weapons/0/bullets_per_clip" is the field of the
    // first entry of "weapons". The field must already exist, since this operator adds a missing
    // one instead of failing.
    j[json::json_pointer(pointer)] = value;
    write(p, j.dump(2));
  };
}

struct DataFiles : ::testing::Test {
  fs::path root;
  void SetUp() override {
    const char* tmp = std::getenv("RAVELIN_TEST_TMP");
    // The process id keeps test processes that run at the same time out of each other's folders.
    // The folder is removed first because an earlier process with the same id may have left one
    // behind.
    root = fs::path(tmp ? tmp : "/tmp") / ("data-files-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
};

}  // namespace

// Starts the program once per pair of file and damage: five files with six common damages and one
// wrong type each, 35 runs in all.
TEST_F(DataFiles, EveryDamagedFileStopsTheProgramWithOneMessageNamingIt) {
  struct Damage {
    const char* what;
    std::function<void(const fs::path&)> apply;
    const char* fault;  // part of the message
  };
  // In the truncated case the old text is read while the arguments are evaluated, before `write`
  // empties the file. The binary case gives the length 10 explicitly, as a string built from the
  // literal alone would end at its first zero byte.
  const Damage common[] = {
      {"missing", [](const fs::path& p) { fs::remove(p); }, "cannot be read"},
      {"empty", [](const fs::path& p) { write(p, ""); }, "is empty"},
      {"truncated", [](const fs::path& p) { write(p, read(p).substr(0, read(p).size() / 2)); }, "not valid JSON"},
      {"binary", [](const fs::path& p) { write(p, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); }, "not valid JSON"},
      {"a list, not an object", [](const fs::path& p) { write(p, "[1, 2, 3]"); }, ""},
      {"a folder in its place", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, "is not a file"},
  };
  struct File {
    const char* name;
    // Differs per file because the files share no common field to retype.
    Damage wrong_type;  // a field deep inside with a value of the wrong type
  };
  const File files[] = {
      {"weapons.json", {"a count as text", retype("/weapons/0/bullets_per_clip", "thirty"), "bullets_per_clip"}},
      {"levels.json", {"a curve as a number", retype("/waves", 4), "waves"}},
      {"soldiers.json", {"hit points as text", retype("/assault/hit_points", "many"), "hit_points"}},
      {"maps/mission1.json", {"the environments as a number", retype("/environments", 3), "environments"}},
      {"voice/announcer.json", {"a line's words as a number", retype("/lines/0/text", 7), "text"}},
  };
  for (const File& file : files) {
    std::vector<const Damage*> damages;
    // Only addresses are stored; `common` and `files` both outlive the list.
    for (const Damage& d : common) damages.push_back(&d);
    damages.push_back(&file.wrong_type);
    for (const Damage* d : damages) {
      SCOPED_TRACE(std::string(file.name) + ", " + d->what);
      const fs::path assets = root / "assets";
      // Starts from an undamaged copy on each round, so a run sees exactly one fault and not those
      // of the rounds before.
      fs::remove_all(assets);
      fs::copy(engine::asset_root(), assets, fs::copy_options::recursive);
      const fs::path damaged = assets / file.name;
      d->apply(damaged);

      // `env` sets the variable for the child process alone, and this process keeps its own asset
      // root for the next copy.
      test::Process p({"/usr/bin/env", "RAVELIN_ASSETS=" + assets.string(), RAVELIN_PROGRAM, "--headless", "--data-dir",
                       (root / "data").string()});
      const std::string out = p.read_all_stdout();
      const std::string err = p.read_all_stderr();
      EXPECT_EQ(p.wait(), 1) << err;
      EXPECT_EQ(out, "") << "nothing started";
      std::vector<std::string> errors;
      // Lines that start with "[info]" are not counted. `rfind` with position 0 can match only at
      // the start of the line, so it is a prefix test. A message spread over two lines counts as
      // two and fails.
      std::istringstream lines(err);
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("[info]", 0) != 0) errors.push_back(line);
      ASSERT_EQ(errors.size(), 1u) << err;
      const std::string& message = errors[0];
      // The voice lines are a folder of files: a missing one shows as a line nobody has.
      const bool voice_gone = std::string(d->what) == "missing" && std::string(file.name).rfind("voice/", 0) == 0;
      EXPECT_NE(message.find((voice_gone ? assets / "voice" : damaged).string() + ":"), std::string::npos) << message;
      EXPECT_NE(message.find(voice_gone ? "no voice file has the line" : d->fault), std::string::npos) << message;
      // The C++ runtime prints this word when an exception leaves the program uncaught.
      EXPECT_EQ(message.find("terminate"), std::string::npos) << message;
    }
  }
}

// A translators' catalogue is a data file like the others: damaged, the game does not start.
TEST_F(DataFiles, ADamagedCatalogueStopsTheProgramNamingIt) {
  struct Damage {
    const char* what;
    std::function<void(const fs::path&)> apply;
    const char* fault;
  };
  // The last case appends one entry, which is a duplicate only because the catalogue already holds
  // "PLAY". The cut string is likewise appended after the intact text.
  const Damage damages[] = {
      {"missing", [](const fs::path& p) { fs::remove(p); }, "cannot be read"},
      {"a folder in its place", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, "is not a file"},
      {"cut inside a string", [](const fs::path& p) { write(p, read(p) + "msgid \"OPEN\n"); }, "unterminated"},
      {"binary", [](const fs::path& p) { write(p, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); }, "unknown keyword"},
      {"a text twice", [](const fs::path& p) { write(p, read(p) + "\nmsgid \"PLAY\"\nmsgstr \"X\"\n"); }, "twice"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    const fs::path assets = root / "assets";
    fs::remove_all(assets);
    fs::copy(engine::asset_root(), assets, fs::copy_options::recursive);
    const fs::path damaged = assets / "lang" / "fr.po";
    d.apply(damaged);
    test::Process p({"/usr/bin/env", "RAVELIN_ASSETS=" + assets.string(), RAVELIN_PROGRAM, "--headless", "--data-dir",
                     (root / "data").string()});
    const std::string out = p.read_all_stdout();
    const std::string err = p.read_all_stderr();
    EXPECT_EQ(p.wait(), 1) << err;
    EXPECT_EQ(out, "");
    // The whole error output is searched here and its lines are not counted, unlike in the test
    // above.
    EXPECT_NE(err.find(damaged.string() + ":"), std::string::npos) << err;
    EXPECT_NE(err.find(d.fault), std::string::npos) << err;
  }
}
