// The analytics event log: events with their parameters in order, a write once per
// flush, reopening, and a damaged file moved aside.
#include "engine/prefs/event_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace fs = std::filesystem;
using engine::prefs::EventLog;

namespace {

struct Log : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    // mkdtemp writes the unique name over the X's in place, so the template has to be a writable
    // array; a string literal would not do.
    char tmpl[] = "/tmp/ravelin-events-XXXXXX";
    dir = mkdtemp(tmpl);
    path = (dir / "analytics.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Log, EventsKeepTheirOrderAndParametersAcrossAFlushAndAReopen) {
  {
    EventLog log(path);
    EXPECT_TRUE(log.persistent());
    log.append("a_Level_Start", {{"level_number", 1}}, 100.5);
    log.append("a_For_Tessel", {{"_Ad_count", 7}, {"second", -3}}, 101.0);
    EXPECT_EQ(log.pending(), 2u);
    EXPECT_EQ(log.count(), 2u);  // the unwritten ones count too
    EXPECT_TRUE(log.flush());
    EXPECT_EQ(log.pending(), 0u);
    // Left pending on purpose: the log goes out of scope before the same path is opened again, so
    // the third event tested below must have come from the file.
    log.append("a_Level_Complete", {}, 102.0);  // written by the destructor
  }
  EventLog again(path);
  const auto events = again.tail(10);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "a_Level_Start");
  EXPECT_EQ(events[1].params, (std::vector<std::pair<std::string, int>>{{"_Ad_count", 7}, {"second", -3}}));
  EXPECT_DOUBLE_EQ(events[1].time, 101.0);
  EXPECT_EQ(events[2].name, "a_Level_Complete");
  EXPECT_LT(events[0].id, events[2].id);
  // The newest two, oldest first, mixing written and pending events.
  again.append("pending", {{"x", 1}}, 103.0);
  // Three events are written and one is pending, so a tail of two has to take one from each side:
  // a_Level_Complete from the file, then pending from memory.
  const auto last = again.tail(2);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].name, "a_Level_Complete");
  EXPECT_EQ(last[1].name, "pending");
  // Must drop both kinds: the three written events and the one not yet flushed.
  again.clear();
  EXPECT_EQ(again.count(), 0u);
  EXPECT_TRUE(again.tail(5).empty());
}

TEST_F(Log, ADamagedFileIsMovedAsideAndAFreshLogStarted) {
  {
    std::ofstream f(path, std::ios::binary);
    f << "not a database at all";
    for (int i = 0; i < 5000; ++i) f.put(static_cast<char>(i * 31));
  }
  engine::Log::Capture capture;
  EventLog log(path);
  EXPECT_TRUE(capture.contains("is damaged"));
  EXPECT_TRUE(log.persistent());
  log.append("fresh", {}, 1.0);
  EXPECT_TRUE(log.flush());
  bool aside = false;
  // Searching backwards from position 0 can match there alone, which makes this a starts-with
  // test; the or keeps an earlier hit when later entries do not match.
  for (auto& entry : fs::directory_iterator(dir)) aside |= entry.path().filename().string().rfind("analytics.db.damaged-", 0) == 0;
  EXPECT_TRUE(aside);
}

TEST_F(Log, AnUnusableLocationKeepsEventsInMemory) {
  engine::Log::Capture capture;
  // The folders in between are never created, so no file can be opened there. Flushing must still
  // report success and leave the event readable through tail.
  EventLog log((dir / "no" / "such" / "analytics.db").string());
  EXPECT_FALSE(log.persistent());
  log.append("kept", {{"n", 1}}, 1.0);
  EXPECT_TRUE(log.flush());
  ASSERT_EQ(log.tail(1).size(), 1u);
  EXPECT_EQ(log.tail(1)[0].name, "kept");
}

}  // namespace
