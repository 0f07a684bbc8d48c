// The program's start-up with a profile it cannot fully use: it never stops, it never
// acknowledges a value it did not keep, and it says once that progress will not be kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/app/process.h"

namespace fs = std::filesystem;

namespace {

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Root writes through permissions; the plain-user cases run the program as "nobody".
std::vector<std::string> as_plain_user(std::vector<std::string> argv) {
  if (geteuid() == 0) argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  return argv;
}

struct Outcome {
  int status;
  std::string out, err;
};

struct ProfileStart : ::testing::Test {
  fs::path root;
  void SetUp() override {
    char tmpl[] = "/tmp/ravelin-profile-start-XXXXXX";
    root = mkdtemp(tmpl);
    fs::permissions(root, fs::perms::all);
  }
  void TearDown() override {
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(root, ec)) fs::permissions(e.path(), fs::perms::all, ec);
    fs::remove_all(root);
  }
  // Runs the console lines against the data folder `data`.
  Outcome run(const fs::path& data, const std::string& lines, bool plain_user = false) {
    std::vector<std::string> argv = {RAVELIN_TESTBED, "--headless", "--seed", "1", "--data-dir", data.string(),
                                     "--scene", "console-test", "--exec", "-"};
    test::Process p(plain_user ? as_plain_user(argv) : argv);
    p.write(lines);
    p.close_stdin();
    Outcome r;
    r.out = p.read_all_stdout();
    r.err = p.read_all_stderr();
    r.status = p.wait();
    return r;
  }
};

}  // namespace

// Every data folder the program cannot write: the game runs on a profile in memory,
// which answers what was set during the run, and says why nothing will be kept.
TEST_F(ProfileStart, AnUnusableDataFolderRunsWithTheProfileInMemory) {
  std::ofstream(root / "plain-file") << "x";
  fs::create_directories(root / "locked");
  fs::permissions(root / "locked", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  struct Case {
    const char* what;
    fs::path data;
    bool plain_user;
    const char* reason;
  };
  const Case cases[] = {
      {"a path through a plain file", root / "plain-file" / "sub", false, "cannot create the data folder"},
      {"a plain file", root / "plain-file", false, "plain-file: Not a directory"},
      {"a folder the user may not write", root / "locked", true, "not readable and writable"},
      {"a folder that cannot be created", root / "locked" / "new", true, "cannot create the data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome r = run(c.data, "prefs set int Coins 3\nprefs get Coins\n", c.plain_user);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "int 3\n");
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(count(r.err, "progress will not be kept"), 1u) << r.err;
  }
  EXPECT_TRUE(fs::is_empty(root / "locked"));
}

// A profile file the user may read but not write: the profile is there, a set is an error
// and changes nothing, and the next start still has the old value.
TEST_F(ProfileStart, AReadOnlyProfileAnswersButRefusesWrites) {
  const fs::path data = root / "data";
  fs::create_directories(data);
  fs::permissions(data, fs::perms::all);
  Outcome first = run(data, "prefs set int Coins 5\n", true);
  ASSERT_EQ(first.status, 0) << first.err;
  fs::permissions(data / "profile.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  Outcome r = run(data, "prefs get Coins\nprefs set int Coins 9\nprefs get Coins\nprefs delete Coins\nprefs get Coins\n", true);
  EXPECT_EQ(r.status, 1) << "a script whose write failed fails";
  EXPECT_EQ(r.out,
            "int 5\n"
            "error: the profile store did not keep 'Coins': the profile file is read-only\n"
            "int 5\n"
            "error: the profile store did not keep 'Coins': the profile file is read-only\n"
            "int 5\n");
  EXPECT_EQ(count(r.err, "progress will not be kept"), 1u) << r.err;

  fs::permissions(data / "profile.db", fs::perms::all);
  Outcome next = run(data, "prefs get Coins\n", true);
  EXPECT_EQ(next.out, "int 5\n");
}

// Profiles another tool or a damaged disk left behind: the game starts on each, keeps
// what reads, and moves aside only a file it cannot use at all.
TEST_F(ProfileStart, ADamagedProfileNeverStopsTheGame) {
  struct Case {
    const char* what;
    const char* sql;  // null: garbage bytes instead of a database
    const char* coins;
    bool moved_aside;
  };
  const Case cases[] = {
      {"a row without a key",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
       "INSERT INTO prefs VALUES (NULL, 0, 1, NULL, NULL); INSERT INTO prefs VALUES ('Coins', 0, 40, NULL, NULL);",
       "int 40", false},
      {"a table without a unique key",
       "CREATE TABLE prefs (key TEXT, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
       "INSERT INTO prefs VALUES (NULL, 0, 1, NULL, NULL);",
       "absent", true},
      {"a table of another shape", "CREATE TABLE prefs (name TEXT);", "absent", true},
      {"not a database", nullptr, "absent", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = root / c.what;
    fs::create_directories(data);
    const std::string db_path = (data / "profile.db").string();
    if (c.sql) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(db_path.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    } else {
      std::ofstream(db_path, std::ios::binary) << std::string(4096, '\xA5');
    }
    Outcome r = run(data, "prefs get Coins\nprefs set int Later 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(c.coins) + "\n");
    bool aside = false;
    for (auto& e : fs::directory_iterator(data)) aside |= e.path().filename().string().rfind("profile.db.damaged-", 0) == 0;
    EXPECT_EQ(aside, c.moved_aside) << r.err;
    EXPECT_EQ(run(data, "prefs get Later\n").out, "int 1\n") << "the store works after the start";
  }
}
