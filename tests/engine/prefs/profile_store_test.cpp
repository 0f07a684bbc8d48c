/*
 * Checks ProfileStore against real files in a temporary directory made for each test: typed reads,
 * reopening, a killed process, damaged files and the fallback to memory. Persistence is checked by
 * opening another store on the same path, so the values have to come from the file and not from
 * the first object.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/prefs/profile_store.h"

namespace fs = std::filesystem;
using engine::prefs::ProfileStore;

namespace {

struct Store : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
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
  // The key exists but holds "yes", so the caller's default comes back instead of a conversion or
  // an error.
  EXPECT_EQ(s.get_int("Music", -1), -1) << "a string read as int counts as absent";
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
    // The inner block destroys this store before the file is opened again.
    ProfileStore s(path);
    s.set_int("b", 2);
    s.set_float("a", 0.1f);
    s.set_string("c", "text with 'quotes' and \"double\"");
    s.set_int("gone", 1);
    s.delete_key("gone");
  }
  ProfileStore s(path);
  auto e = s.entries();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].first, "a");
  // 0.1 has no exact binary form, so exact equality shows that the float is stored without losing
  // precision.
  EXPECT_EQ(std::get<float>(e[0].second), 0.1f);
  EXPECT_EQ(std::get<int>(e[1].second), 2);
  EXPECT_EQ(std::get<std::string>(e[2].second), "text with 'quotes' and \"double\"");
}

TEST_F(Store, AProcessKilledRightAfterItsLastWriteLosesNothing) {
  constexpr int kKeys = 200;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ProfileStore s(path);
    for (int i = 0; i < kKeys; ++i) s.set_int("key" + std::to_string(i), i * 3);
    s.set_string("last", "written");
    raise(SIGKILL);  // no destructor, no close, no flush
    // Reached only if the signal did not end the child; it keeps the child from running on into
    // the parent's checks, and WIFSIGNALED then fails.
    _exit(0);
  }
  int status = 0;
  // The child must be gone before the parent opens the same file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  ProfileStore s(path);
  // The default of -1 can never equal i * 3, so a lost key cannot pass as a stored value.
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
  // The damaged file must be kept under a new name, not deleted. Only the start of that name is
  // compared, because the rest varies.
  bool found_aside = false;
  for (auto& entry : fs::directory_iterator(dir))
    found_aside |= entry.path().filename().string().rfind("profile.db.damaged-", 0) == 0;
  EXPECT_TRUE(found_aside);
  ProfileStore again(path);
  EXPECT_EQ(again.get_int("fresh"), 1);
}

TEST_F(Store, AFileDamagedInsideIsDetectedToo) {
  {
    ProfileStore s(path);
    // About 100,000 bytes of values, enough for the overwrite below, bytes 4196 to 24195, to fall
    // inside stored content.
    for (int i = 0; i < 500; ++i) s.set_string("k" + std::to_string(i), std::string(200, 'x'));
  }
  // Overwrite pages past the header: the file still opens, its content does not read.
  {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096 + 100);
    for (int i = 0; i < 20000; ++i) f.put(static_cast<char>(0xA5));
  }
  // A leftover write-ahead log could supply intact copies of the overwritten pages and hide the
  // damage. Removing a file that is not there is no error.
  fs::remove(path + "-wal");
  engine::Log::Capture log;
  ProfileStore s(path);
  EXPECT_TRUE(log.contains("is damaged"));
  s.set_int("works", 1);
  EXPECT_EQ(s.get_int("works"), 1);
}

TEST_F(Store, AnUnusableLocationFallsBackToMemoryWithAClearLine) {
  engine::Log::Capture log;
  // The parent folders do not exist, so no file can be created. The store still has to accept and
  // return values for as long as it lives.
  ProfileStore s((dir / "no" / "such" / "folder" / "profile.db").string());
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(log.contains("keeping the profile in memory"));
  s.set_int("x", 3);
  EXPECT_EQ(s.get_int("x"), 3);
}
