// The house ads and the rewarded videos of a mission, played through the console against
// the ad-content server: what the start and pause panels show, the house interstitial and
// its ring at a level's end, DOUBLE COINS, and a video whose screen went away.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ads_program/program_fixture.h"

namespace {

// Compared with whole output lines, so the script has to echo it alone on its line.
constexpr const char* kReady = "-- ready --";

// What the script printed after `echo -- ready --`: its set-up's lines ("net wait" counts
// frames) are left out.
std::vector<std::string> answers(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  bool ready = false;
  for (std::string line; std::getline(in, line);) {
    // Stored before the flag is updated, so the marker itself is left out and answers()[0] is the
    // first line after it. Without a marker the result is empty, and the size assertions of the
    // tests catch that.
    if (ready) lines.push_back(line);
    ready = ready || line == kReady;
  }
  return lines;
}

// The names of the server's sixteen games, from the campaign list it serves.
std::set<std::string> server_game_names() {
  // The lines are joined before splitting, so an entry may run across a line break of the page.
  const std::vector<std::string> page = test::lines_of(std::string(AD_CONTENT_DIR) + "/com.ravelin.strike/compaign.html");
  std::string all;
  for (const std::string& l : page) all += l;
  std::vector<std::string> entries;
  std::istringstream in(all);
  for (std::string e; std::getline(in, e, ',');) entries.push_back(e);
  std::set<std::string> names;
  // Names sit at the odd places 1, 3, ... 31, sixteen in all; the even entries are skipped. A
  // shorter page ends the loop early, and a repeated name is kept once, so a size of 16 proves
  // sixteen different names.
  for (size_t i = 1; i < 32 && i < entries.size(); i += 2) names.insert(entries[i]);
  return names;
}

// Each test has its own folder and server. The server is made in SetUp because its log path needs
// the folder first, and the unique_ptr stops it when the fixture goes.
class HouseAdsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders apart, so tests running side by side do not wipe each
    // other's profile.
    dir = test::temp_dir(std::string("house-ads-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    server = std::make_unique<test::ContentServer>(dir + "/access.log");
    // A fatal failure in SetUp makes the framework skip the test body, so no mission runs against
    // a missing server.
    ASSERT_FALSE(server->url().empty());
  }
  // A first-level mission opened directly, with shows closing themselves.
  test::Finished mission(const std::string& script) {
    // The date is fixed so that nothing depends on the day the test runs. The folder is the same
    // at each call, so a second mission in one test continues the first one's profile.
    return test::ravelin({"--data-dir", dir, "--ads", "auto", "--scene", "1", "--level", "1", "--date", "2026-12-23",
                          "--content-url", server->url()},
                         script);
  }
  std::string dir;
  std::unique_ptr<test::ContentServer> server;
};

// Scene paths shared by the scripts below. The ring is a child of the picture, so hiding the
// picture hides it as well.
constexpr const char* kStrip = "/HouseAds/HouseBanner/Strip";
constexpr const char* kPicture = "/HouseAds/HouseInterstitial/Picture";
constexpr const char* kRingCount = "/HouseAds/HouseInterstitial/Picture/TimerRing/Count";

TEST_F(HouseAdsProgram, TheStartPanelsBannerShowsAServerGameStandsStillWhileFrozenAndRotatesAfterStart) {
  // Seven commands after the marker answer with a line: "active" and "click" with 1 or 0, "get"
  // and "timescale" with the value. "seconds" prints nothing, so the answers are a[0] to a[6] in
  // script order.
  const test::Finished run = mission(std::string("net wait 10\nframes 5\necho ") + kReady + "\n" +
                                     "active " + kStrip + "\n" +
                                     "get " + kStrip + "/Name Text.text\n"
                                     "timescale\n"
                                     "seconds 10\n"
                                     "get " + kStrip + "/Name Text.text\n"
                                     "click /StartPanel/Card/StartButton\n"
                                     "seconds 6.2\n"
                                     "get " + kStrip + "/Name Text.text\n"
                                     "active " + kStrip + "\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> a = answers(run.out);
  // An exact count, so a stray line such as an error message fails here instead of shifting the
  // indexes below.
  ASSERT_EQ(a.size(), 7u) << run.out;
  const std::set<std::string> served = server_game_names();
  // Checks the parsing too: a page read wrongly would make the membership checks below
  // meaningless.
  ASSERT_EQ(served.size(), 16u);
  EXPECT_EQ(a[0], "1") << "the strip is up before START";
  EXPECT_TRUE(served.count(a[1])) << a[1] << " is not one of the server's games";
  EXPECT_EQ(a[2], "0") << "the mission waits frozen behind its start panel";
  EXPECT_EQ(a[3], a[1]) << "10 s frozen: no rotation";
  EXPECT_EQ(a[4], "1");
  // Only a change is required, not a particular next game, so the order of rotation stays free.
  EXPECT_NE(a[5], a[1]) << "6 s of play: another game";
  EXPECT_TRUE(served.count(a[5])) << a[5];
  EXPECT_EQ(a[6], "1") << "the banner stays up in play";
}

TEST_F(HouseAdsProgram, ThePausePanelLeavesNoBannerOfEitherKind) {
  // The strip is read before START, just after the pause and again 10 s later. The last reading
  // catches a timer that would bring the banner back while the panel is open.
  const test::Finished run = mission(std::string("net wait 10\nframes 5\necho ") + kReady + "\n" +
                                     "active " + kStrip + "\n" +
                                     "click /StartPanel/Card/StartButton\n"
                                     "seconds 1\n"
                                     "click /PlayerCanvas/GamePLayUiCanvas/PauseButton\n"
                                     "frames 2\n"
                                     "active /HudPanels/PausePanel\n"
                                     "active " + kStrip + "\n" +
                                     "static get AdManager.IsBannerOnScreen\n"
                                     "seconds 10\n"
                                     "active " + kStrip + "\n" +
                                     "static get AdManager.IsBannerOnScreen\n"
                                     "ads status\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> a = answers(run.out);
  // At least, not exactly: "ads status" prints further lines after the eight compared here.
  ASSERT_GE(a.size(), 8u) << run.out;
  // In order: the strip up, START clicked, pause clicked, the panel up, then strip and network
  // banner both down, twice.
  EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + 8),
            (std::vector<std::string>{"1", "1", "1", "1", "0", "false", "0", "false"}))
      << run.out;
  EXPECT_NE(run.out.find("  banner hidden\n"), std::string::npos) << "no network banner either\n" << run.out;
}

// The ad setting 1 and no fill: the level's end asks for the network's interstitial, gets
// none and shows the house one over the success panel.
TEST_F(HouseAdsProgram, ALevelEndWithoutFillShowsTheHouseInterstitialWhoseRingCountsRealTime) {
  // "ads fill 0" comes first, before any wait in which an ad could load. The level end is played
  // before the marker, so the first answers describe an interstitial that is already up. It is
  // closed, then requested again with the time scale at 0, which separates a ring on real time
  // from one on game time.
  const test::Finished run = mission(std::string("ads fill 0\nnet wait 10\n"
                                                 "static set read_date.MyAdSettingValue 1\n"
                                                 "frames 5\n"
                                                 "click /StartPanel/Card/StartButton\n"
                                                 "seconds 2\n"
                                                 "call /GameManager GameManager.CallGameWon\n"
                                                 "seconds 12\n"
                                                 "echo ") +
                                     kReady + "\n" +
                                     "active /HudPanels/LevelSuccessPanel\n"
                                     "static get Custom_Interstitial.custom_ins_started\n"
                                     "active " + kPicture + "\n" +
                                     "click " + kPicture + "/CloseButton\n" +
                                     "frames 1\n"
                                     "active " + kPicture + "\n" +
                                     // A second request, the mission frozen: the ring counts on.
                                     "timescale 0\n"
                                     "time\n"
                                     "call /ads_obj AdManager.ShowInterstitial_LevelEnd\n"
                                     "frames 1\n"
                                     "active " + kPicture + "\n" +
                                     "get " + kRingCount + " Text.text\n" +
                                     "seconds 1.2\n"
                                     "get " + kRingCount + " Text.text\n" +
                                     "seconds 1\n"
                                     "get " + kRingCount + " Text.text\n" +
                                     "seconds 1\n"
                                     "get " + kRingCount + " Text.text\n" +
                                     "seconds 1\n"
                                     "get " + kRingCount + " Text.text\n" +
                                     "seconds 0.6\n"
                                     "get " + kRingCount + " Text.text\n" +
                                     "seconds 0.4\n"
                                     "active " + kPicture + "/TimerRing\n" +
                                     "time\n"
                                     // The banner went down under the picture; closing it gives
                                     // the success panel its banner back.
                                     "call /HouseAds/HouseBanner custom_banner_timer.close_btn_banner\n"
                                     "active " + kStrip + "\n" +
                                     "click " + kPicture + "/CloseButton\n" +
                                     "frames 1\n"
                                     "active " + kPicture + "\n" +
                                     "static get Custom_Interstitial.custom_ins_started\n"
                                     "active " + kStrip + "\n" +
                                     "ads log\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> a = answers(run.out);
  // Twenty answers are compared and the ad log follows them. The check must precede the list
  // below, which reads a[5].
  ASSERT_GE(a.size(), 20u) << run.out;
  // a[5] stands in its own place because the game time is not known beforehand; what counts is
  // that the later reading equals it. The ring is read after 1.2, 2.2, 3.2, 4.2 and 4.8 s, which
  // leaves 3.8, 2.8, 1.8, 0.8 and 0.2 s, shown as 4, 3, 2, 1 and 0. At 5.2 s the ring is gone.
  const std::vector<std::string> expected{
      "1", "true", "1", "1", "0",              // the game's own level-end request showed it; CLOSE
      a[5],                                    // the game time, the mission frozen
      "1", "5", "4", "3", "2", "1", "0", "0",  // the ring: 5 to 0, gone after 5 s
      a[5],                                    // the game time stood still meanwhile
      "0", "1", "0", "false", "1"};            // banner down; CLOSE; the success panel's banner
  // Only the leading answers are compared; the cast gives the iterator the signed offset it takes.
  EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + static_cast<long>(expected.size())), expected)
      << run.out;
  // Together with the next check this proves the path taken: the network was asked, had nothing,
  // and never started a show.
  EXPECT_NE(run.out.find("failed to load Interstitial_Android [NO_FILL]"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("show start Interstitial_Android"), std::string::npos) << "no network interstitial";
}

// A won campaign mission with a rewarded video filled, run until the success panel stands;
// then the marker that the answers start from.
const std::string kWonWithAVideoReady = std::string(
                                            "ads fill 1\nnet wait 10\nframes 200\n"
                                            "click /StartPanel/Card/StartButton\n"
                                            "seconds 2\n"
                                            "call /GameManager GameManager.CallGameWon\n"
                                            "seconds 20\n"
                                            "echo ") +
                                        kReady + "\n";

TEST_F(HouseAdsProgram, DoubleCoinsPaysTheMissionRewardOnceAndALaterInterstitialPaysNothing) {
  // Coins are read three times: before the video, after it, and after a completed interstitial.
  // The saved total and the mission's own figure are read side by side, since both must rise by
  // the same reward.
  const test::Finished run = mission(kWonWithAVideoReady +
                                     "prefs get total_coins\n"
                                     "get /GameManager InGameGUI.total_coins\n"
                                     "click /HudPanels/LevelSuccessPanel/CampaignResult/DoubleCoinsButton\n"
                                     "seconds 20\n"
                                     "prefs get total_coins\n"
                                     "get /GameManager InGameGUI.total_coins\n"
                                     "call /ads_obj AdManager.ShowInterstitial_LevelEnd\n"
                                     "seconds 20\n"
                                     "prefs get total_coins\n"
                                     "echo -- log --\n"
                                     "ads log\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> a = answers(run.out);
  ASSERT_GE(a.size(), 7u) << run.out;
  // "prefs get" prints the type before the value, so "int 500" gives 500 once the first four
  // characters are dropped. A missing or differently typed entry stops the test before stoi can
  // throw.
  ASSERT_EQ(a[0].rfind("int ", 0), 0u) << a[0];
  // The reward is taken from the mission, not written here. With 500 saved and a reward of 100,
  // the video must leave "int 600" saved and 200 on the mission, and the interstitial must leave
  // the 600 alone.
  const int before = std::stoi(a[0].substr(4)), reward = std::stoi(a[1]);
  // A reward of 0 would let the checks of the payment pass without any payment.
  EXPECT_GT(reward, 0);
  EXPECT_EQ(a[2], "1") << "DOUBLE COINS is offered: a video is ready";
  EXPECT_EQ(a[3], "int " + std::to_string(before + reward)) << "paid once";
  EXPECT_EQ(a[4], std::to_string(2 * reward));
  EXPECT_EQ(a[5], a[3]) << "a completed interstitial pays nothing";
  // Cut at the marker so that the searches see the ad log alone and not the script's earlier
  // output.
  const std::string log = run.out.substr(run.out.find("-- log --"));
  const size_t rewarded = log.find("show complete Rewarded_Android completed");
  ASSERT_NE(rewarded, std::string::npos) << log;
  // The search starts at the video's line, so the interstitial must have completed after it.
  // Without this, the unchanged coins could just mean that no interstitial ran.
  EXPECT_NE(log.find("show complete Interstitial_Android completed", rewarded), std::string::npos) << log;
}

TEST_F(HouseAdsProgram, AVideoWhoseScreenWentAwayEndsWithoutACrashAndPaysNothing) {
  // The command that leaves the mission while the video plays, and the name "scene" must print
  // afterwards.
  struct Case {
    const char* away;
    const char* scene_after;
  };
  // One way out goes through the panel's own button to the menu, the other loads the mission scene
  // again. Both take away the panel that asked for the video.
  for (const Case& c : {Case{"click /HudPanels/LevelSuccessPanel/CampaignResult/HomeButton", "main_menu"},
                        Case{"load 1", "1"}}) {
    SCOPED_TRACE(c.away);
    // Three frames let the show begin before the screen goes; 25 s then let it run to its end with
    // nobody waiting. The second case starts on the first one's profile, so the coins are compared
    // within one run and not with a constant.
    const test::Finished run = mission(kWonWithAVideoReady +
                                       "prefs get total_coins\n"
                                       "click /HudPanels/LevelSuccessPanel/CampaignResult/DoubleCoinsButton\n"
                                       "frames 3\n"
                                       "echo -- away --\n" +
                                       c.away + "\n" +
                                       "seconds 25\n"
                                       "echo -- after --\n"
                                       "scene\n"
                                       "prefs get total_coins\n"
                                       "ads log\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> a = answers(run.out);
    ASSERT_GE(a.size(), 2u) << run.out;
    // The button took the click, so a video was really asked for.
    EXPECT_EQ(a[1], "1") << run.out;
    // Leaving by click prints an answer line of its own, so fixed indexes would not suit both
    // cases. Reading on from a second marker does.
    const std::string after = run.out.substr(run.out.find("-- after --"));
    std::istringstream in(after);
    std::string marker, scene, coins;
    // The marker line comes first and is dropped; the scene and the coins follow it.
    std::getline(in, marker);
    std::getline(in, scene);
    std::getline(in, coins);
    EXPECT_EQ(scene, c.scene_after);
    // Both are whole "prefs get" lines, so they are compared as text, type included.
    EXPECT_EQ(coins, a[0]) << "the video's end paid nobody";
    // The video did complete, so the unchanged coins are not the result of a skipped or failed
    // show.
    EXPECT_NE(after.find("show complete Rewarded_Android completed"), std::string::npos) << after;
  }
}

// The menu after the boot: the house banner stands in for the network's, and each coin
// video pays its amount once, shown on the reward panel, whose OK goes back to the menu.
TEST_F(HouseAdsProgram, TheMenusCoinVideosPayTheirAmountAndOkReturnsToTheMenu) {
  const std::string menu = "/MainMenu/MenuCanvas/";
  const std::string card = menu + "MainMenuPanel/FreeCoins/Card/";
  // Script for one video, nine answers: coins, click, coins, reward panel, menu panel, amount, OK
  // clicked, then both panels again. It ends with the menu in front, which the next video's click
  // needs.
  auto video = [&](const char* button) {
    return "prefs get total_coins\n"
           "click " + card + button + "\n" +
           "seconds 20\n"
           "prefs get total_coins\n"
           "active " + menu + "CoinRewardPanel\n" +
           "active " + menu + "MainMenuPanel\n" +
           "get " + menu + "CoinRewardPanel/Card/Amount Text.text\n" +
           "click " + menu + "CoinRewardPanel/Card/OkButton\n" +
           "frames 2\n"
           "active " + menu + "CoinRewardPanel\n" +
           "active " + menu + "MainMenuPanel\n";
  };
  // Not mission(): without --scene and --level the program goes through its boot to the menu. The
  // preference is set before the boot moves on, and filling is switched on 3 s before the marker
  // so that a video is ready by the first click.
  const test::Finished run = test::ravelin(
      {"--data-dir", dir, "--ads", "auto", "--date", "2026-12-23", "--content-url", server->url()},
      "prefs set int language_selected 1\n"
      "call /Boot preloadingscene.yes_consent 0\n"
      "net wait 10\n"
      "seconds 6\n"
      "ads fill 1\n"
      "seconds 3\n"
      "echo " + std::string(kReady) + "\n" +
      "scene\n"
      "active " + kStrip + "\n" +
      video("CoinsVideo") + video("LuckyCoinsVideo"));
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> a = answers(run.out);
  // Two answers for the menu and nine for each video, 20 in all; the slices below rely on it.
  ASSERT_EQ(a.size(), 2u + 2 * 9u) << run.out;
  EXPECT_EQ(a[0], "main_menu");
  EXPECT_EQ(a[1], "1") << "the house banner, the network having none on screen";
  // Takes the number after the last space, so "int 250" gives 250. In a line without a space rfind
  // gives npos, which plus 1 wraps to 0, and the whole line is read.
  auto coins = [](const std::string& line) { return std::stoi(line.substr(line.rfind(' ') + 1)); };
  for (int v = 0; v < 2; ++v) {
    SCOPED_TRACE(v == 0 ? "10 coins" : "lucky coins");
    // The first video's answers are a[2] to a[10], the second's a[11] to a[19].
    const std::vector<std::string> r(a.begin() + 2 + 9 * v, a.begin() + 2 + 9 * (v + 1));
    EXPECT_EQ(r[1], "1") << "offered: a video is ready";
    // Measured from the saved coins, so it is what was really paid and not what the panel claims.
    const int paid = coins(r[2]) - coins(r[0]);
    if (v == 0) {
      EXPECT_EQ(paid, 10);
    } else {
      // The lucky amount is drawn from 0 to 9, so a payment of nothing is valid here.
      EXPECT_GE(paid, 0);
      EXPECT_LT(paid, 10);
    }
    // Reward panel up and menu down, the amount, OK clicked, then the panels swapped back. The
    // amount must match the coins saved: from 250 to 257 the panel has to read "7".
    EXPECT_EQ(std::vector<std::string>(r.begin() + 3, r.end()),
              (std::vector<std::string>{"1", "0", std::to_string(paid), "1", "0", "1"}));
  }
}

}  // namespace

