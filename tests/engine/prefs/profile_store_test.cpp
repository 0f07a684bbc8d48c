/*
 * Checks that a key-value profile of ints, floats and strings kept in an SQLite file survives
 * reopening, killed processes, damaged files and refused writes. Each fixture test works in a
 * fresh temporary folder, and many write through one store and then open a second on the same
 * path, so the values compared come from the file and not from memory. Cases that need a kill,
 * lowered privileges or a file size limit run in a forked child, which keeps those effects out of
 * the test process. Such a child reports over a pipe or by its exit status, and the parent then
 * opens the file it left.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/log.h"
#include "engine/prefs/profile_store.h"

namespace fs = std::filesystem;
using engine::prefs::ProfileStore;

namespace {

struct Store : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    char tmpl[] = "/tmp/ravelin-prefs-XXXXXX";
    dir = mkdtemp(tmpl);
    path = (dir / "profile.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(Store, TypedValuesHasKeyDeleteAndTypeMismatchAsAbsent) {
  ProfileStore s(path);
  EXPECT_TRUE(s.persistent());
  s.set_int("Coins", 250);
  s.set_float("PlayerSen", 0.75f);
  s.set_string("Music", "yes");
  EXPECT_EQ(s.get_int("Coins"), 250);
  EXPECT_EQ(s.get_float("PlayerSen"), 0.75f);
  EXPECT_EQ(s.get_string("Music"), "yes");
  EXPECT_EQ(s.get_int("Music", -1), -1) << "a string read as int counts as absent";
  // No conversion between numbers: Coins holds the int 250, yet asking for a float gives the
  // caller's default, not 250.0.
  EXPECT_EQ(s.get_float("Coins", 9.0f), 9.0f);
  EXPECT_EQ(s.get_string("coins", "none"), "none") << "keys are case-sensitive";
  EXPECT_TRUE(s.has_key("Coins"));
  s.delete_key("Coins");
  EXPECT_FALSE(s.has_key("Coins"));
  s.set_int("Music", 1);  // a key may change type
  EXPECT_EQ(s.get_int("Music"), 1);
  EXPECT_EQ(s.get_string("Music", "gone"), "gone");
}

TEST_F(Store, ValuesSurviveReopeningAndEntriesAreSorted) {
  {
    ProfileStore s(path);
    s.set_int("b", 2);
    // 0.1 has no exact binary form, so the plain equality after reopening demands the very same
    // float back, not one that went through rounded text.
    s.set_float("a", 0.1f);
    s.set_string("c", "text with 'quotes' and \"double\"");
    s.set_int("gone", 1);
    s.delete_key("gone");
  }
  ProfileStore s(path);
  auto e = s.entries();
  // Inserted as b, a, c and read back as a, b, c; the deleted key must not return from the file.
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].first, "a");
  EXPECT_EQ(std::get<float>(e[0].second), 0.1f);
  EXPECT_EQ(std::get<int>(e[1].second), 2);
  EXPECT_EQ(std::get<std::string>(e[2].second), "text with 'quotes' and \"double\"");
}

TEST_F(Store, AProcessKilledRightAfterItsLastWriteLosesNothing) {
  constexpr int kKeys = 200;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Opened after the fork, because an SQLite connection must not be carried from a parent into
    // its child.
    ProfileStore s(path);
    for (int i = 0; i < kKeys; ++i) s.set_int("key" + std::to_string(i), i * 3);
    s.set_string("last", "written");
    raise(SIGKILL);  // no destructor, no close, no flush
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Without this a child that ended normally would pass too, and the test would say nothing about
  // a kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  ProfileStore s(path);
  // The default of -1 can never equal i * 3, so a lost key shows even for key0, whose stored value
  // is 0.
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(s.get_int("key" + std::to_string(i), -1), i * 3) << i;
  EXPECT_EQ(s.get_string("last"), "written");
}

TEST_F(Store, ADamagedFileIsMovedAsideAndAFreshStoreStarted) {
  {
    std::ofstream f(path, std::ios::binary);
    f << "this is not a database, just some bytes that happen to be here";
    for (int i = 0; i < 5000; ++i) f.put(static_cast<char>(i * 37));
  }
  engine::Log::Capture log;
  ProfileStore s(path);
  EXPECT_TRUE(log.contains("is damaged"));
  EXPECT_TRUE(log.contains("moved it to"));
  EXPECT_TRUE(s.persistent());
  EXPECT_FALSE(s.has_key("anything"));
  s.set_int("fresh", 1);
  bool found_aside = false;
  for (auto& entry : fs::directory_iterator(dir))
    found_aside |= entry.path().filename().string().rfind("profile.db.damaged-", 0) == 0;
  EXPECT_TRUE(found_aside);
  // The first store is still open here, so the value can reach this one only if the write already
  // went to the new file at the original path.
  ProfileStore again(path);
  EXPECT_EQ(again.get_int("fresh"), 1);
}

TEST_F(Store, AFileDamagedInsideIsDetectedToo) {
  {
    ProfileStore s(path);
    // The values alone come to 500 * 200 = 100,000 bytes, so the 20,000 bytes overwritten below,
    // from offset 4196 on, fall well inside the file.
    for (int i = 0; i < 500; ++i) s.set_string("k" + std::to_string(i), std::string(200, 'x'));
  }
  // Overwrite pages past the header: the file still opens, its content does not read.
  {
    // Opening for both input and output keeps the existing content; output alone would truncate
    // the file to nothing.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096 + 100);
    for (int i = 0; i < 20000; ++i) f.put(static_cast<char>(0xA5));
  }
  // A leftover write-ahead log could supply intact copies of the overwritten pages. Removing a
  // file that does not exist is no error here.
  fs::remove(path + "-wal");
  engine::Log::Capture log;
  ProfileStore s(path);
  EXPECT_TRUE(log.contains("is damaged"));
  s.set_int("works", 1);
  EXPECT_EQ(s.get_int("works"), 1);
}

TEST_F(Store, AnUnusableLocationFallsBackToMemoryWithAClearLine) {
  engine::Log::Capture log;
  ProfileStore s((dir / "no" / "such" / "folder" / "profile.db").string());
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(log.contains("keeping the profile in memory"));
  EXPECT_TRUE(s.set_int("x", 3)) << "the memory store keeps values for the run";
  EXPECT_EQ(s.get_int("x"), 3);
  std::vector<std::string> told;
  s.set_warning_listener([&](const std::string& line) { told.push_back(line); });
  // Together with setting the listener this gives two occasions to warn, but one line in all is
  // expected.
  s.set_int("y", 4);
  ASSERT_EQ(told.size(), 1u) << "a listener set late still hears it, once";
  EXPECT_NE(told[0].find("progress will not be kept"), std::string::npos) << told[0];
  EXPECT_TRUE(ProfileStore(":memory:").warning().empty()) << "a store asked to live in memory is not a fault";
}

namespace {

// Builds a profile file the way another tool (or an older build) might have left it: a
// table without the game's NOT NULL constraints (a rowid table's primary key admits NULL),
// holding the rows given as SQL values.
void write_raw_table(const std::string& path, const std::vector<std::string>& rows) {
  // The assertion below returns from this helper alone, which is why it must return void; the
  // calling test goes on.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The value sits in the column its kind selects: kind 0 uses ival, 1 uses fval and 2 uses sval.
  // The rows in the test below leave the other two NULL.
  std::string sql = "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);";
  // Rows are pasted in as SQL text, not bound as parameters, so a case can spell out NULL, a blob
  // or a number of the wrong size.
  for (const std::string& r : rows) sql += "INSERT INTO prefs VALUES (" + r + ");";
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

bool moved_aside(const fs::path& dir) {
  for (auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind("profile.db.damaged-", 0) == 0) return true;
  return false;
}

// Runs `body` in a child process and returns what it reported: "" when all its checks
// held. As a plain user the child cannot override file permissions, as root would.
std::string in_child(const fs::path& dir, bool plain_user, const std::function<std::string()>& body) {
  // mkdtemp creates the folder for its owner alone, and SQLite may need to create side files next
  // to the database.
  if (plain_user) fs::permissions(dir, fs::perms::all);  // the plain user must reach the folder
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "no pipe";
  pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipe_fds[0]);
    std::string report;
    // The order matters: the user id goes last, since a process that has given up root may no
    // longer change its groups. When the tests already run as a plain user the whole step is
    // skipped.
    if (plain_user && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                           setresuid(65534, 65534, 65534) != 0))
      report = "cannot drop privileges";
    else
      report = body();
    if (!report.empty() && ::write(pipe_fds[1], report.data(), report.size()) < 0) _exit(3);
    // Leaves without running exit handlers or flushing buffers copied from the parent, so the
    // child never continues into the rest of the test run.
    _exit(0);
  }
  // As long as the parent holds a write end of its own, the read loop below would never see the
  // end of the pipe and would hang.
  close(pipe_fds[1]);
  std::string report;
  char buffer[256];
  // Read to the end before waiting: a child whose report overfills the pipe blocks until someone
  // reads, and a parent already waiting for it would block as well.
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A crash leaves the pipe empty, which would look like success; this text makes the report
  // non-empty.
  if (WIFSIGNALED(status)) report += " (the child ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  return report;
}

}  // namespace

// Rows the game would never write: each is skipped with one line, the file stays where it
// is, and every readable row and later write survives.
TEST_F(Store, UnreadableRowsAreSkippedAndTheRestOfTheProfileKept) {
  struct Case {
    const char* what;
    const char* row;
  };
  const Case cases[] = {
      {"a NULL key", "NULL, 0, 1, NULL, NULL"},
      {"a key stored as bytes", "x'6b6579', 0, 1, NULL, NULL"},
      {"no kind", "'k', NULL, 1, NULL, NULL"},
      {"an unknown kind", "'k', 9, 1, NULL, NULL"},
      {"an int without its number", "'k', 0, NULL, NULL, NULL"},
      {"an int that is text", "'k', 0, 'abc', NULL, NULL"},
      {"an int past 32 bits", "'k', 0, 1099511627776, NULL, NULL"},
      {"a float without its number", "'k', 1, NULL, NULL, NULL"},
      {"a string without its text", "'k', 2, NULL, NULL, NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A clean folder for each case, so neither the previous file nor anything moved aside can
    // affect the next.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The bad row stands between two good ones, so finding the name afterwards proves that reading
    // went on past it.
    write_raw_table(path, {"'total_coins', 0, 120, NULL, NULL", c.row, "'name', 2, NULL, NULL, 'Ann'"});
    {
      engine::Log::Capture log;
      ProfileStore s(path);
      EXPECT_TRUE(log.contains("skipped 1 unreadable row")) << (log.lines().empty() ? "" : log.lines()[0]);
      EXPECT_FALSE(log.contains("is damaged"));
      EXPECT_EQ(s.get_int("total_coins"), 120);
      EXPECT_EQ(s.get_string("name"), "Ann");
      EXPECT_EQ(s.entries().size(), 2u);
      EXPECT_TRUE(s.set_int("levels_unlocked", 4));
      EXPECT_TRUE(s.warning().empty()) << s.warning();
    }
    EXPECT_FALSE(moved_aside(dir));
    ProfileStore again(path);
    EXPECT_EQ(again.get_int("total_coins"), 120);
    EXPECT_EQ(again.get_int("levels_unlocked"), 4);
  }
}

TEST_F(Store, KeysAndValuesWithNulBytesComeBackWhole) {
  using namespace std::string_literals;
  // The s suffix keeps the full length: the key has 5 characters and the value 4, its last one a
  // NUL. As plain C strings they would end at the first NUL, and the long key would become the
  // same as the short one.
  const std::string nul_key = "ab\0cd"s, plain_key = "ab", value = "x\0y\0"s;
  {
    ProfileStore s(path);
    ASSERT_TRUE(s.set_string(nul_key, value));
    ASSERT_TRUE(s.set_int(plain_key, 1));  // a different key, not the same one cut short
    ASSERT_TRUE(s.set_float("\0"s, 2.5f));
    ASSERT_TRUE(s.set_string("empty", ""));
  }
  ProfileStore s(path);
  EXPECT_EQ(s.entries().size(), 4u);
  EXPECT_EQ(s.get_string(nul_key), value);
  EXPECT_EQ(s.get_string(nul_key).size(), 4u);
  EXPECT_EQ(s.get_int(plain_key), 1);
  EXPECT_EQ(s.get_float("\0"s), 2.5f);
  EXPECT_TRUE(s.has_key("empty"));
  // The delete has to match the whole key too; cut at the NUL it would remove "ab", which is
  // checked to be still there after reopening.
  EXPECT_TRUE(s.delete_key(nul_key));
  ProfileStore again(path);
  EXPECT_FALSE(again.has_key(nul_key));
  EXPECT_EQ(again.get_int(plain_key), 1);
}

// A file the user may read but not write: the profile shows, every write fails, nothing
// changes, the player is told once.
TEST_F(Store, AReadOnlyFileIsReadAndRefusesEveryWrite) {
  {
    ProfileStore s(path);
    s.set_int("total_coins", 55);
    s.set_string("MyWeapon", "2");
  }
  // Read access for everyone, because the child may run as a different user from the file's owner.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string report = in_child(dir, true, [&]() -> std::string {
    engine::Log::set_stderr(false);
    ProfileStore s(path);
    int warnings = 0;
    std::string told;
    s.set_warning_listener([&](const std::string& line) {
      ++warnings;
      told = line;
    });
    // Failed gtest checks in a forked child would stay in its copy of the test state, so each
    // broken expectation is added to a text that the parent compares with the empty string.
    std::string r;
    if (!s.persistent() || s.writable()) r += "not a read-only file store; ";
    if (s.get_int("total_coins") != 55) r += "the profile was not read; ";
    if (s.set_int("total_coins", 999)) r += "a write was acknowledged; ";
    if (s.get_int("total_coins") != 55) r += "a refused write changed the value; ";
    if (s.set_string("new_key", "v") || s.has_key("new_key")) r += "a new key appeared; ";
    if (s.delete_key("MyWeapon") || !s.has_key("MyWeapon")) r += "a refused delete removed the key; ";
    if (s.delete_all() || s.entries().size() != 2) r += "a refused clear emptied the store; ";
    if (s.last_error().empty()) r += "no reason given; ";
    // Four changes were refused by now: two sets, a delete and a clear. The listener must still
    // have been called exactly once.
    if (warnings != 1 || told.find("progress will not be kept") == std::string::npos)
      r += "warned " + std::to_string(warnings) + " times: " + told + "; ";
    return r;
  });
  EXPECT_EQ(report, "");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ProfileStore s(path);
  EXPECT_EQ(s.get_int("total_coins"), 55);
  EXPECT_FALSE(s.has_key("new_key"));
}

// A store that stops being able to write midway (here the file may grow no further): what
// a write acknowledged is on disk, what it refused is not, and the file still opens.
TEST_F(Store, AWriteThatCannotBeStoredIsAnErrorAndNothingAcknowledgedIsLost) {
  { ProfileStore s(path); s.set_int("seed", 1); }
  // Room for 64 KiB more, while the loop tries to store 64 * 8 KiB = 512 KiB, so a refusal is
  // certain to come.
  const auto limit = static_cast<rlim_t>(fs::file_size(path) + 64 * 1024);
  const std::string report = in_child(dir, false, [&]() -> std::string {
    engine::Log::set_stderr(false);
    signal(SIGXFSZ, SIG_IGN);  // a refused write, not a killed process
    // Lowers the soft and the hard limit, for the child alone; the parent can write freely when it
    // reopens the file.
    rlimit r{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) return "no file size limit";
    ProfileStore s(path);
    std::string acknowledged;
    int refused = 0;
    for (int i = 0; i < 64; ++i) {
      const std::string key = "k" + std::to_string(i);
      if (s.set_string(key, std::string(8 * 1024, 'a' + i % 26))) {
        // After the first refusal the store must go on refusing, so the acknowledged keys form an
        // unbroken run from k0.
        if (refused) return "a write was acknowledged after a refusal";
        acknowledged += key + " ";
      } else {
        ++refused;
        if (s.has_key(key)) return "a refused key is readable";
      }
    }
    if (!refused) return "the limit never refused a write";
    if (s.warning().empty()) return "no warning";
    if (s.last_error().find("disk I/O error") == std::string::npos && s.last_error().find("full") == std::string::npos)
      return "the reason is not the disk's: " + s.last_error();
    // The prefix tells success from an error text; the keys follow, as in "ok k0 k1 ", for the
    // parent to look up.
    return "ok " + acknowledged;
  });
  ASSERT_EQ(report.rfind("ok ", 0), 0u) << report;
  ProfileStore s(path);
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.get_int("seed"), 1);
  std::istringstream keys(report.substr(3));
  int found = 0;
  for (std::string key; keys >> key; ++found) EXPECT_EQ(s.get_string(key).size(), 8u * 1024) << key;
  // If no key had been acknowledged, the loop above would check nothing and still pass.
  EXPECT_GT(found, 0);
}

// Values stored together: all of them or none, also when the file refuses the write.
TEST_F(Store, ValuesStoredTogetherAreAllStoredOrNone) {
  {
    ProfileStore s(path);
    ASSERT_TRUE(s.set_all({{"total_coins", 75}, {"medic_pack_count", 3}, {"note", std::string("kits")}}));
    // An empty set has nothing to store and counts as success.
    EXPECT_TRUE(s.set_all({}));
  }
  ProfileStore s(path);
  EXPECT_EQ(s.get_int("total_coins"), 75);
  EXPECT_EQ(s.get_int("medic_pack_count"), 3);
  EXPECT_EQ(s.get_string("note"), "kits");

  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string report = in_child(dir, true, [&]() -> std::string {
    engine::Log::set_stderr(false);
    ProfileStore ro(path);
    // Both values differ from the stored 75 and 3, so a change to just one of them would show
    // below.
    if (ro.set_all({{"total_coins", 0}, {"medic_pack_count", 9}})) return "a refused purchase was acknowledged";
    if (ro.get_int("total_coins") != 75 || ro.get_int("medic_pack_count") != 3) return "a refused purchase changed a value";
    if (ro.last_error().empty()) return "no reason given";
    return "";
  });
  EXPECT_EQ(report, "");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

// A player buying in a loop is killed at random moments: after every kill the balance and
// the goods bought with it agree, and every purchase acknowledged before the kill is kept.
TEST_F(Store, PurchasesKilledAtAnyMomentNeverLeaveCoinsAndGoodsDisagreeing) {
  // After n purchases the file must hold 1,000,000 - 25n coins and 3n packs; for n = 4 that is
  // 999,900 and 12. The start balance allows 40,000 purchases over all rounds.
  constexpr int kStart = 1'000'000, kPrice = 25, kPack = 3;
  { ProfileStore s(path); s.set_all({{"total_coins", kStart}, {"medic_pack_count", 0}, {"bought", 0}}); }
  // A fixed seed repeats the same series of delays in every run, though where in a purchase the
  // kill lands still depends on timing.
  unsigned seed = 12345;
  for (int round = 0; round < 40; ++round) {
    int pipe_fd[2];
    ASSERT_EQ(pipe(pipe_fd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fd[0]);
      engine::Log::set_stderr(false);
      ProfileStore s(path);
      for (;;) {
        const int coins = s.get_int("total_coins");
        const int bought = s.get_int("bought") + 1;
        // A child that runs out of coins exits by itself; the kill and the wait in the parent
        // still work, as an ended child stays until it is waited for.
        if (coins < kPrice) break;
        // The count is sent only after the store has said yes. A kill between the two leaves the
        // file one purchase ahead of the pipe, so the parent accepts a larger count but never a
        // smaller one.
        if (s.set_all({{"total_coins", coins - kPrice}, {"medic_pack_count", s.get_int("medic_pack_count") + kPack},
                       {"bought", bought}}))
          (void)!::write(pipe_fd[1], &bought, sizeof bought);  // acknowledged to the parent
      }
      _exit(0);
    }
    close(pipe_fd[1]);
    seed = seed * 1103515245u + 12345u;
    // Sleeps between 2,000 and 21,999 microseconds. The shift drops the lowest bits, which vary
    // least in a generator of this kind.
    usleep(2000 + (seed >> 8) % 20000);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // What was written to the pipe outlives the killed child, and the loop ends at the pipe's end;
    // the last whole int is the newest acknowledged purchase.
    int acknowledged = 0, n = 0;
    while (read(pipe_fd[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acknowledged = n;
    close(pipe_fd[0]);

    ProfileStore s(path);
    // The default of -1 makes a missing counter fail the first check, even when nothing was
    // acknowledged. The next round's child buys on from the state found here.
    const int bought = s.get_int("bought", -1);
    ASSERT_GE(bought, acknowledged) << "round " << round << ": an acknowledged purchase was lost";
    ASSERT_EQ(s.get_int("total_coins"), kStart - bought * kPrice) << "round " << round;
    ASSERT_EQ(s.get_int("medic_pack_count"), bought * kPack) << "round " << round;
  }
}
