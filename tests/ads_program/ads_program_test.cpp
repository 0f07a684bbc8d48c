// The whole program with its ad layer: the ad-content server of tools/ on a free port,
// a boot into level-1 and level-2 missions with shows closing themselves, and what the
// analytics log, the platform and the share sheet then hold.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/process.h"

namespace {

std::string temp_dir(const std::string& name) {
  const char* root = std::getenv("RAVELIN_TEST_TMP");
  const std::filesystem::path dir = std::filesystem::path(root ? root : "/tmp") / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The server as its own process, stopped with the test.
class ContentServer {
 public:
  explicit ContentServer(const std::string& log, std::vector<std::string> flags = {})
      : process_(command(log, std::move(flags))) {
    const std::string first = process_.read_line();
    const std::string prefix = "listening on ";
    if (first.rfind(prefix, 0) == 0) url_ = first.substr(prefix.size());
  }
  ~ContentServer() {
    process_.close_stdin();
    process_.terminate();
  }
  const std::string& url() const { return url_; }

 private:
  static std::vector<std::string> command(const std::string& log, std::vector<std::string> flags) {
    std::vector<std::string> argv{AD_CONTENT_SERVER, "--root", AD_CONTENT_DIR, "--log", log};
    argv.insert(argv.end(), flags.begin(), flags.end());
    return argv;
  }
  test::Process process_;
  std::string url_;
};

struct Finished {
  int status;
  std::string out;
};

Finished ravelin(const std::vector<std::string>& args, const std::string& script) {
  std::vector<std::string> argv{RAVELIN_PROGRAM, "--headless", "--seed", "5", "--exec", "-"};
  argv.insert(argv.end(), args.begin(), args.end());
  test::Process p(argv);
  p.write(script);
  p.close_stdin();
  Finished r;
  r.out = p.read_all_stdout();
  p.read_all_stderr();
  r.status = p.wait();
  return r;
}

TEST(AdsProgram, ABootIntoTwoMissionsReportsItsEventsAndReadsTheDocumentedPaths) {
  const std::string dir = temp_dir("ads-program");
  const std::string log = dir + "/access.log";
  ContentServer server(log);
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
  std::vector<std::string> paths = lines_of(log);
  ASSERT_EQ(paths.size(), 4u);
  std::sort(paths.begin() + 1, paths.end());  // the sheet and the pictures go out together
  EXPECT_EQ(paths[0], "GET /com.ravelin.strike/compaign.html 200 600");
  EXPECT_EQ(paths[1].rfind("GET /com.ravelin.strike/ads.jpg 200 ", 0), 0u);
  EXPECT_EQ(paths[2].rfind("GET /inst/", 0), 0u);
  EXPECT_EQ(paths[3].rfind("GET /inst/", 0), 0u);

  std::vector<std::string> level2 = common;
  // The second start opens level 2 directly, on the profile the first one made.
  level2.insert(level2.end(), {"--scene", "1", "--level", "2"});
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

  test::Process dump({RAVELIN_PROGRAM, "--data-dir", dir, "--analytics-dump"});
  const std::string dumped = dump.read_all_stdout();
  EXPECT_EQ(dump.wait(), 0);
  EXPECT_EQ(dumped, expected_events);
}

TEST(AdsProgram, TheContentServerMisbehavesOnlyWhereAskedAndNeverLeavesItsFolder) {
  const std::string dir = temp_dir("ads-server-faults");
  ContentServer server(dir + "/access.log", {"--status", "/inst/3.jpg=500", "--truncate", "/inst/2.jpg"});
  ASSERT_FALSE(server.url().empty());
  const std::string host = server.url().substr(0, server.url().size() - 1);  // without the last "/"
  httplib::Client client(host);
  auto size_of = [](const std::string& file) { return static_cast<size_t>(std::filesystem::file_size(file)); };
  struct Case {
    const char* path;
    int status;
    long bytes;  // -1: any
  };
  const std::string inst = std::string(AD_CONTENT_DIR) + "/inst/";
  for (const Case c : {Case{"/inst/1.jpg", 200, static_cast<long>(size_of(inst + "1.jpg"))},
                       Case{"/inst/2.jpg", 200, static_cast<long>(size_of(inst + "2.jpg") / 2)},
                       Case{"/inst/3.jpg", 500, -1}, Case{"/inst/9.jpg", 404, -1}, Case{"/inst", 404, -1},
                       Case{"/../../etc/passwd", 404, -1}, Case{"/%2e%2e/%2e%2e/etc/passwd", 404, -1}}) {
    SCOPED_TRACE(c.path);
    auto res = client.Get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    if (c.bytes >= 0) {
      EXPECT_EQ(static_cast<long>(res->body.size()), c.bytes);
    }
  }
  EXPECT_EQ(lines_of(dir + "/access.log").size(), 7u);
}

TEST(AdsProgram, AnEmptyContentBaseSendsNoRequest) {
  const std::string dir = temp_dir("ads-program-empty");
  const std::string log = dir + "/access.log";
  ContentServer server(log);
  const Finished run = ravelin({"--data-dir", dir, "--ads", "auto", "--content-url", ""}, "frames 120\nnet wait 5\n");
  EXPECT_EQ(run.status, 0) << run.out;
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
    std::vector<std::string> argv{RAVELIN_PROGRAM, "--headless", "--frames", "1"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    test::Process p(argv);
    p.read_all_stdout();
    const std::string err = p.read_all_stderr();
    EXPECT_EQ(p.wait(), 2);
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace
