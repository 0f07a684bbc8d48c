// The whole program with its ad layer: the ad-content server of tools/ on a free port,
// a boot into level-1 and level-2 missions with shows closing themselves, and what the
// analytics log, the platform and the share sheet then hold.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/ads_program/program_fixture.h"
#include "tests/app/process.h"

namespace {

using test::ContentServer;
using test::Finished;
using test::lines_of;
using test::ravelin;
using test::temp_dir;

// Both runs share one data folder, so the second finds the first one's profile and its analytics
// log grows across the two.
TEST(AdsProgram, ABootIntoTwoMissionsReportsItsEventsAndReadsTheDocumentedPaths) {
  const std::string dir = temp_dir("ads-program");
  const std::string log = dir + "/access.log";
  ContentServer server(log);
  // An empty url means the server never announced itself. Stopping here matters: the program would
  // take "" as a base that sends nothing, and the later checks would fail for the wrong reason.
  ASSERT_FALSE(server.url().empty());
  const std::vector<std::string> common{"--data-dir", dir, "--ads", "auto", "--content-url", server.url()};

  std::vector<std::string> level1 = common;
  level1.insert(level1.end(), {"--level", "1"});
  // The boot asks for consent (declined, as an unanswered question counts) and the menu's
  // Play starts the campaign's first level.
  const Finished first = ravelin(level1,
                            "call /Boot preloadingscene.yes_consent 0\n"
                            "net wait 10\n"
                            "seconds 6\n"
                            "call /MainMenu main_menu_1.play_btn_presssed\n"
                            "seconds 2\n"
                            "net wait 10\n"
                            "get /ads_obj Get_Data_From_Server.LinksGot\n"
                            "get /ads_obj Get_Data_From_Server.NativeIconGot\n"
                            "get /ads_obj Get_Data_From_Server.native_names_got\n"
                            "get /ads_obj Get_Data_From_Server.selected_pictures\n");
  ASSERT_EQ(first.status, 0) << first.out;
  // Two pictures: the service object's own at the boot, and the mission's call for one
  // more, since the first had come in by the time the player pressed Play.
  EXPECT_NE(first.out.find("true\ntrue\n16\n2\n"), std::string::npos) << first.out;
  // Read once the program has exited, so no request is still on its way into the log.
  std::vector<std::string> paths = lines_of(log);
  // Page, sheet and two pictures make four. The assertion also guards the indexes and the begin()
  // + 1 below.
  ASSERT_EQ(paths.size(), 4u);
  // The first line keeps its place, which proves that the page was asked for before anything else.
  // Among the rest "GET /com" sorts before "GET /inst", so the sheet lands at index 1 whatever
  // order they arrived in.
  std::sort(paths.begin() + 1, paths.end());  // the sheet and the pictures go out together
  EXPECT_EQ(paths[0], "GET /com.ravelin.strike/compaign.html 200 600");
  // rfind(prefix, 0) == 0 is a starts-with test. Which pictures were picked, and the sheet's last
  // figure, stay open.
  EXPECT_EQ(paths[1].rfind("GET /com.ravelin.strike/ads.jpg 200 ", 0), 0u);
  EXPECT_EQ(paths[2].rfind("GET /inst/", 0), 0u);
  EXPECT_EQ(paths[3].rfind("GET /inst/", 0), 0u);

  std::vector<std::string> level2 = common;
  // The second start opens level 2 directly, on the profile the first one made.
  level2.insert(level2.end(), {"--scene", "1", "--level", "2"});
  // The content server is still the same one, but its access log is not read again after this run.
  const Finished second = ravelin(level2,
                             "net wait 10\n"
                             "frames 200\n"
                             "call /GameStarter game_starter.start_the_game\n"
                             "frames 10\n"
                             "call /GameManager GameManager.CallGameWon\n"
                             "seconds 15\n"
                             "analytics tail 10\n"
                             "send /GameManager rate_us_pressed\n"
                             "send /GameManager share_game\n"
                             "platform urls\n"
                             "share last\n");
  ASSERT_EQ(second.status, 0) << second.out;
  // The level 1 line was written by the first run; the other three come from this one.
  const char* expected_events =
      "rvg0_Level_Start level_number=1\n"
      "rvg0_Level_Start level_number=2\n"
      "rvg0_For_Tessel _Ad_count=1\n"
      "rvg0_Level_Complete level_number=2\n";
  EXPECT_NE(second.out.find(expected_events), std::string::npos) << second.out;
  EXPECT_NE(second.out.find("https://play.store.example/store/apps/details?id=com.ravelin.strike\n"), std::string::npos)
      << second.out;
  EXPECT_NE(second.out.find("title: Ravelin Games\nsubject: Real awesome game\n"
                            "text: Try this game as a challenge "
                            "https://play.store.example/store/apps/details?id=com.ravelin.strike\n"),
            std::string::npos)
      << second.out;

  // Started directly, since ravelin() would add --headless, a seed and a script.
  test::Process dump({RAVELIN_PROGRAM, "--data-dir", dir, "--analytics-dump"});
  // Read to the end before wait(), so the child cannot stall on a full pipe.
  const std::string dumped = dump.read_all_stdout();
  EXPECT_EQ(dump.wait(), 0);
  // Equality, where the tail was only searched: the log holds these four events and no others.
  EXPECT_EQ(dumped, expected_events);
}

TEST(AdsProgram, TheContentServerMisbehavesOnlyWhereAskedAndNeverLeavesItsFolder) {
  const std::string dir = temp_dir("ads-server-faults");
  // Each fault is tied to one path, so the other pictures of the same run show normal service.
  ContentServer server(dir + "/access.log", {"--status", "/inst/3.jpg=500", "--truncate", "/inst/2.jpg"});
  ASSERT_FALSE(server.url().empty());
  // The client takes scheme, host and port only, and each path below brings its own leading "/".
  // The assertion above keeps size() - 1 from wrapping on an empty url.
  const std::string host = server.url().substr(0, server.url().size() - 1);  // without the last "/"
  httplib::Client client(host);
  auto size_of = [](const std::string& file) { return static_cast<size_t>(std::filesystem::file_size(file)); };
  struct Case {
    const char* path;
    int status;
    long bytes;  // -1: any
  };
  const std::string inst = std::string(AD_CONTENT_DIR) + "/inst/";
  // An untouched picture, one cut to half (integer division, so 1001 bytes would give 500), a
  // forced error, a missing file, a folder, and two climbs out of the root, plain and
  // percent-encoded.
  for (const Case c : {Case{"/inst/1.jpg", 200, static_cast<long>(size_of(inst + "1.jpg"))},
                       Case{"/inst/2.jpg", 200, static_cast<long>(size_of(inst + "2.jpg") / 2)},
                       Case{"/inst/3.jpg", 500, -1}, Case{"/inst/9.jpg", 404, -1}, Case{"/inst", 404, -1},
                       Case{"/../../etc/passwd", 404, -1}, Case{"/%2e%2e/%2e%2e/etc/passwd", 404, -1}}) {
    SCOPED_TRACE(c.path);
    auto res = client.Get(c.path);
    // The result is empty when the transfer itself failed, and reading it would be invalid. The
    // halved picture must pass here too, so its stated length has to match the shorter body.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    if (c.bytes >= 0) {
      EXPECT_EQ(static_cast<long>(res->body.size()), c.bytes);
    }
  }
  // One line for each of the seven cases, the refused ones included.
  EXPECT_EQ(lines_of(dir + "/access.log").size(), 7u);
}

TEST(AdsProgram, AnEmptyContentBaseSendsNoRequest) {
  const std::string dir = temp_dir("ads-program-empty");
  const std::string log = dir + "/access.log";
  ContentServer server(log);
  const Finished run = ravelin({"--data-dir", dir, "--ads", "auto", "--content-url", ""}, "frames 120\nnet wait 5\n");
  EXPECT_EQ(run.status, 0) << run.out;
  // A log that was never created reads as empty too, so it does not matter when the server opens
  // it.
  EXPECT_TRUE(lines_of(log).empty());
}

TEST(AdsProgram, BadServiceOptionsAreRefusedNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  for (const Case& c : {Case{{"--content-url", "ftp://content.example/"}, "--content-url"},
                        Case{{"--content-url", "javascript:alert(1)"}, "--content-url"},
                        Case{{"--date", "2026-02-30"}, "--date"},
                        Case{{"--ads", "sometimes"}, "--ads"},
                        Case{{"--reachability", "wifi"}, "--reachability"},
                        Case{{"--remote-config", "gopher://x.example/c"}, "--remote-config"}}) {
    SCOPED_TRACE(c.named);
    // With a single headless frame the program would end by itself if it took the option, and the
    // status check would then report it.
    std::vector<std::string> argv{RAVELIN_PROGRAM, "--headless", "--frames", "1"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    test::Process p(argv);
    p.read_all_stdout();
    const std::string err = p.read_all_stderr();
    // Status 2 marks a refused command line, as opposed to 0 for a finished run.
    EXPECT_EQ(p.wait(), 2);
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    // Exactly one newline: a single message, with no usage text after it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace
