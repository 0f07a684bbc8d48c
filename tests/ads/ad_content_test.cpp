// The house ads' content from an ad-content server on 127.0.0.1 inside the test: the
// documented paths, the size and format checks, and bad answers leaving local content.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>

#include "ads/get_data_from_server.h"
#include "ads/server_calling.h"
#include "services/remote_config.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/net/web_client.h"
#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "tests/engine/net/test_images.h"
#include "tests/engine/net/test_server.h"

namespace {

using namespace std::chrono_literals;

// What the test server replies for one path. With hang set, the reply is held back until the
// server is released.
struct Answer {
  int status = 200;
  std::string body;
  std::string type = "text/plain";
  bool hang = false;
};

// Builds the comma-separated list: up to 16 pairs of link and name, then five picture links once
// the count reaches 37 (16 * 2 + 5). A count of 5 gives two pairs, because a third would need 6
// entries.
std::string campaign_list(int entries) {
  std::string text;
  for (int k = 1; k <= 16 && 2 * k <= entries; ++k)
    text += "com.example.game" + std::to_string(k) + ",Game " + std::to_string(k) + ",";
  for (int n = 1; n <= 5 && entries >= 37; ++n) text += "com.example.pic" + std::to_string(n) + ",";
  return text + "\n";
}

// Runs the downloader in a real world against a local server whose replies come from the answers
// map. A test changes that map, calls start() to build a world, and then checks the downloader's
// fields and the paths the server saw.
class AdContentTest : public ::testing::Test {
 protected:
  net_test::TestServer server;
  std::mutex mutex;
  std::map<std::string, Answer> answers;
  std::vector<std::string> requested;
  engine::prefs::ProfileStore store{":memory:"};
  std::unique_ptr<engine::World> world;
  Get_Data_From_Server* downloader = nullptr;

  void SetUp() override {
    // The counter is static and outlives a test, so it is reset here and again in TearDown().
    Get_Data_From_Server::inst_counter = 0;
    engine::prefs::ProfileStore::set_current(&store);
    answers["/com.ravelin.strike/compaign.html"] = {200, campaign_list(37)};
    answers["/com.ravelin.strike/ads.jpg"] = {200, net_test::encode_jpeg(net_test::quadrants(512, 512)), "image/jpeg"};
    for (int n = 1; n <= 5; ++n)
      answers["/inst/" + std::to_string(n) + ".jpg"] = {200, net_test::encode_jpeg(net_test::quadrants(64, 48)),
                                                         "image/jpeg"};
    // One route takes every path. An unknown one gets a 404 but is still recorded, so a request to
    // a wrong path shows up in paths().
    server.http().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      {
        // The lock covers only the record and the copy of the answer. Holding it through a hanging
        // reply would block paths() in the test.
        std::lock_guard lock(mutex);
        requested.push_back(req.path);
        auto it = answers.find(req.path);
        a = it == answers.end() ? Answer{404, "not found"} : it->second;
      }
      if (a.hang) server.block_until_released();
      res.status = a.status;
      res.set_content(a.body, a.type);
    });
  }
  void TearDown() override {
    // Handlers still held by a hanging answer are let go first. The world is then destroyed while
    // its profile store is still the current one.
    server.release();
    world.reset();
    engine::prefs::ProfileStore::set_current(nullptr);
    Get_Data_From_Server::inst_counter = 0;
  }
  void start(const std::string& base) {
    // Replaces any earlier world, so objects taken from that one are gone and downloader is set
    // anew below.
    world = std::make_unique<engine::World>();
    // Forced, so the result does not depend on the network of the machine running the test.
    world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
    engine::GameObject& o = world->create_object("ads_obj");
    o.set_active(false);  // configured before it wakes, as the scene builder does
    auto& d = o.add<Get_Data_From_Server>();
    d.content_url_override = base;
    downloader = &d;
    o.set_active(true);
    settle();
  }
  // Frames until no download is running (or a few seconds have passed).
  void settle(int max_frames = 400) {
    auto& client = world->service<engine::net::WebClient>();
    for (int i = 0; i < max_frames; ++i) {
      client.wait_for_results(10ms);
      world->step();
      // The i > 2 gives the scripts at least four frames to begin a download before "none in
      // flight" counts as finished. A smaller max_frames wins over it: settle(1) runs exactly one
      // frame.
      if (client.in_flight() == 0 && i > 2) break;
    }
  }
  std::vector<std::string> paths() {
    std::lock_guard lock(mutex);
    return requested;
  }
  int names_got() const {
    int n = 0;
    for (const auto& s : downloader->native_names) n += s.empty() ? 0 : 1;
    return n;
  }
  int icons_got() const {
    int n = 0;
    for (const auto& s : downloader->native_images) n += s ? 1 : 0;
    return n;
  }
};

TEST_F(AdContentTest, GoodContentFillsNamesIconsAndOnePictureFromTheDocumentedPaths) {
  start(server.url("/"));
  EXPECT_TRUE(downloader->LinksGot);
  EXPECT_TRUE(downloader->NativeIconGot);
  EXPECT_EQ(names_got(), 16);
  EXPECT_EQ(icons_got(), 16);
  // Slots count from 1 here: the third pair of the list, game3, lands in slot 3.
  EXPECT_EQ(downloader->native_links[3], "https://play.store.example/store/apps/details?id=com.example.game3");
  ASSERT_TRUE(downloader->Selected_Inst_images[1]);
  // The picture is picked at run time, so the test reads its number and derives the expected link
  // and path from it.
  const int n = downloader->PreRandVal;
  // Picture n's link is the entry the format gives it: slot 6 - n of inst_links.
  EXPECT_EQ(downloader->Selected_inst_links[1],
            "https://play.store.example/store/apps/details?id=com.example.pic" + std::to_string(n));
  // The list first; the sheet and the picture are asked for together, in either order.
  std::vector<std::string> got = paths();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "/com.ravelin.strike/compaign.html");
  // "/com..." sorts before "/inst...", which fixes the order of the two requests whichever came
  // first.
  std::sort(got.begin() + 1, got.end());
  EXPECT_EQ(got[1], "/com.ravelin.strike/ads.jpg");
  EXPECT_EQ(got[2], "/inst/" + std::to_string(n) + ".jpg");
}

TEST_F(AdContentTest, AnEmptyBaseSendsNothing) {
  start("");
  // With nothing in flight this adds four more frames, in which a late request would show.
  settle(30);
  EXPECT_FALSE(downloader->LinksGot);
  EXPECT_TRUE(paths().empty());
}

TEST_F(AdContentTest, BadAnswersLeaveTheLocalContentAndAreRetriedByTheNextScene) {
  const std::string list = "/com.ravelin.strike/compaign.html", sheet = "/com.ravelin.strike/ads.jpg";
  const std::string jpeg = net_test::encode_jpeg(net_test::quadrants(512, 512));
  struct Case {
    const char* what;
    std::string path;
    Answer answer;
    bool list_got, icons_got;
  };
  // Each case spoils one answer and says what must still arrive. A bad list also costs the icons,
  // while a bad sheet leaves the list in place. 70000 bytes is past the 65536 of 64 KiB, and the
  // PNG is refused although its path and content type both say JPEG.
  const std::vector<Case> cases = {
      {"list 404", list, {404, "gone"}, false, false},
      {"list 500", list, {500, "oops"}, false, false},
      {"list is an HTML error page with 200", list, {200, "<html><body>Error, try later</body></html>", "text/html"}, false, false},
      {"list past 64 KiB", list, {200, std::string(70000, 'a')}, false, false},
      {"sheet 404", sheet, {404, "gone"}, true, false},
      {"truncated sheet", sheet, {200, jpeg.substr(0, jpeg.size() / 2), "image/jpeg"}, true, false},
      {"a 1000 x 1000 sheet", sheet, {200, net_test::encode_jpeg(net_test::quadrants(1000, 1000)), "image/jpeg"}, true, false},
      {"a PNG named .jpg", sheet, {200, net_test::encode_png(net_test::quadrants(512, 512)), "image/jpeg"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copied, because the next line overwrites the entry; it is put back before the retry.
    const Answer good = answers[c.path];
    answers[c.path] = c.answer;
    Get_Data_From_Server::inst_counter = 0;
    start(server.url("/"));
    EXPECT_EQ(downloader->LinksGot, c.list_got);
    EXPECT_EQ(downloader->NativeIconGot, c.icons_got);
    EXPECT_EQ(icons_got(), c.icons_got ? 16 : 0);
    if (!c.list_got) {
      EXPECT_EQ(names_got(), 0);
    }
    // The next scene's ServerCalling asks again and, with a sound answer, gets it.
    answers[c.path] = good;
    world->create_object("ServerCalling").add<ServerCalling>();
    settle();
    // The first call can stop if nothing is in flight between the list and the sheet; the second
    // carries on from there.
    settle();
    EXPECT_TRUE(downloader->LinksGot);
    EXPECT_TRUE(downloader->NativeIconGot);
    EXPECT_EQ(names_got(), 16);
  }
}

TEST_F(AdContentTest, AHangingServerLeavesEverythingLocal) {
  answers["/com.ravelin.strike/compaign.html"].hang = true;
  // The held request never leaves the client idle, so the settle() inside start() can use up all
  // its 400 frames, each waiting at most 10 ms.
  start(server.url("/"));
  settle(20);
  EXPECT_FALSE(downloader->LinksGot);
  EXPECT_TRUE(downloader->list_in_flight());
  // A second request of the same kind is not sent while one runs.
  world->create_object("ServerCalling").add<ServerCalling>();
  settle(5);
  // The server records a path before it hangs, so the stuck request is the one counted.
  EXPECT_EQ(paths().size(), 1u);
}

TEST_F(AdContentTest, PicturesNeverRepeatTheLastNumberAndOnlyTwoAreSelected) {
  start(server.url("/"));
  // start() has already fetched one picture; the twelve rounds below bring the counter to 13.
  std::vector<int> numbers{downloader->PreRandVal};
  for (int i = 0; i < 12; ++i) {
    downloader->start_routine(downloader->DownloadInstImage(), "DownloadInstImage");
    settle();
    numbers.push_back(downloader->PreRandVal);
  }
  for (size_t i = 1; i < numbers.size(); ++i) EXPECT_NE(numbers[i], numbers[i - 1]);
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 13);
  EXPECT_TRUE(downloader->Selected_Inst_images[1]);
  EXPECT_TRUE(downloader->Selected_Inst_images[2]);
  EXPECT_FALSE(downloader->Selected_Inst_images[0]);
  for (size_t c = 1; c <= 5; ++c) EXPECT_TRUE(downloader->Inst_images[c]);
}

TEST_F(AdContentTest, OfflineNothingIsRequested) {
  // Built by hand because start() would force the network to be reachable.
  world = std::make_unique<engine::World>();
  world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::NotReachable);
  engine::GameObject& o = world->create_object("ads_obj");
  o.set_active(false);
  downloader = &o.add<Get_Data_From_Server>();
  downloader->content_url_override = server.url("/");
  o.set_active(true);
  // A plain run of 30 frames, as settle() would stop after four with no download running.
  for (int i = 0; i < 30; ++i) world->step();
  EXPECT_TRUE(paths().empty());
}

TEST_F(AdContentTest, TheRemoteSettingComesOverHttpAndAFailedFetchKeepsIt) {
  // The empty base keeps the ad downloader silent, leaving the server to the configuration
  // requests.
  start("");
  auto& remote = world->service<services::RemoteConfig>();
  ASSERT_TRUE(remote.set_source(server.url("/config.json")));
  struct Step {
    Answer answer;
    bool ok;
    int priority;
  };
  // The steps share one world and build on each other: the 2 from the first must survive three
  // different failures, and the last shows that 0 is a real value that replaces it.
  for (const Step& s : {Step{{200, R"({"Priority": 2, "Other": "text"})"}, true, 2}, Step{{500, "oops"}, false, 2},
                        Step{{200, std::string(70000, ' ') + "{}"}, false, 2}, Step{{200, "<html>"}, false, 2},
                        Step{{200, R"({"Priority": 0})"}, true, 0}}) {
    answers["/config.json"] = s.answer;
    const uint64_t before = remote.fetches_completed();
    remote.fetch();
    // Waits for the completed count to move, since last_outcome() may look the same after two
    // failures in a row.
    for (int i = 0; i < 400 && remote.fetches_completed() == before; ++i) settle(1);
    EXPECT_EQ(remote.last_outcome().ok, s.ok) << remote.last_outcome().error;
    // The fallback of -1 would reveal a lost setting, which a fallback of 0 would hide in the last
    // step.
    EXPECT_EQ(remote.get_int("Priority", -1), s.priority);
    EXPECT_FALSE(remote.get_int("Other"));
  }
}

}  // namespace
