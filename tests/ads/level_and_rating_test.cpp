// The level reports, the rating button and panel, sharing, the promoted-game button and
// the analytics service's event check.
#include <gtest/gtest.h>

#include "ads/get_data_from_server.h"
#include "ads/level_complete_analytics.h"
#include "ads/level_fail_analytics.h"
#include "ads/level_start_analytics.h"
#include "ads/links.h"
#include "ads/rate_us_check.h"
#include "ads/rate_us_panel.h"
#include "ads/share.h"
#include "ads/top_new_games.h"
#include "engine/game_object.h"
#include "engine/net/reachability.h"
#include "engine/platform/platform.h"
#include "engine/prefs/event_log.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager.h"
#include "services/analytics.h"
#include "services/share_service.h"

namespace {

using engine::GameObject;

// Runs each component in a fresh world over an in-memory profile store and reads the outcome from
// the analytics log, the opened URLs, the share service or the stored keys. Setup makes the store
// current before the world exists, and teardown drops the world before the store is unset, so
// components have a store for their whole life. The level number is static and outlives the world,
// so the level tests set it before a report runs. The last test stands apart from the fixture and
// passes names and parameters straight to the analytics service.
class LevelAndRatingTest : public ::testing::Test {
 protected:
  engine::prefs::ProfileStore store{":memory:"};
  std::unique_ptr<engine::World> world;
  Get_Data_From_Server* downloader = nullptr;

  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    world = std::make_unique<engine::World>();
    world->service<engine::net::ReachabilityMonitor>().force(engine::net::Reachability::ReachableViaLan);
    GameObject& o = world->create_object("ads_obj");
    // The object stays inactive while it is put together, so the downloader wakes only after its
    // URL override is set.
    o.set_active(false);
    downloader = &o.add<Get_Data_From_Server>();
    downloader->content_url_override = "";
    o.set_active(true);
    world->create_object("Links").add<links>();
    world->step();
  }
  void TearDown() override {
    world.reset();
    engine::prefs::ProfileStore::set_current(nullptr);
    // The level number is static: without this reset the next test would start on the last level
    // set here.
    GameManager::level_no = 1;
  }
  template <class T>
  void run_once() {
    // Reports by letting a component of type T live for one step. The object is then destroyed and
    // stepped once more, so the next call does not run beside an old copy.
    GameObject& o = world->create_object("Report");
    o.add<T>();
    world->step();
    world->destroy(o);
    world->step();
  }
  // Returns a copy of the newest events, at most 100, which is far more than a test here logs
  // between clears.
  std::vector<engine::prefs::LoggedEvent> events() { return world->service<services::Analytics>().log().tail(100); }
  const std::vector<std::string>& opened() { return world->service<engine::platform::Platform>().opened_urls(); }
};

TEST_F(LevelAndRatingTest, LevelStartsAreReportedOnceEachInOrder) {
  store.set_int(keys::level_start_count, 1);
  struct Step {
    int level;
    int reported;  // 0: nothing
    int count_after;
  };
  // The stored count names the next level to report, and a report moves it on by one. From 1,
  // level 1 reports and leaves 2; level 1 again and level 3 do not match 2; level 2 matches and
  // leaves 3. Level 0 is treated as level 1, which is not 3, so it stays silent.
  for (const Step s : {Step{1, 1, 2}, Step{1, 0, 2}, Step{3, 0, 2}, Step{2, 2, 3}, Step{0, 0, 3}}) {
    SCOPED_TRACE(::testing::Message() << "level " << s.level);
    // Clearing the log in each round makes the size check below count this step's events alone.
    world->service<services::Analytics>().log().clear();
    GameManager::level_no = s.level;
    run_once<level_Start_analytics>();
    const auto e = events();
    if (s.reported) {
      ASSERT_EQ(e.size(), 1u);
      EXPECT_EQ(e[0].name, "rvg0_Level_Start");
      EXPECT_EQ(e[0].params[0].second, s.reported);
    } else {
      EXPECT_TRUE(e.empty());
    }
    EXPECT_EQ(store.get_int(keys::level_start_count), s.count_after);
  }
  EXPECT_EQ(GameManager::level_no, 1);  // a level 0 became level 1
}

TEST_F(LevelAndRatingTest, FailuresOfLevelsOneToFiveCountAndReport) {
  for (int n = 1; n <= 5; ++n) store.set_int(keys::level_fail_count(n), 1);
  struct Step {
    int level;
    bool reported;
  };
  // Level 3 comes twice because, unlike a start, a failure may be reported again and again. Levels
  // 6, 0 and -2 lie outside one to five and must neither log nor count.
  for (const Step s : {Step{3, true}, Step{3, true}, Step{6, false}, Step{0, false}, Step{-2, false}}) {
    SCOPED_TRACE(::testing::Message() << "level " << s.level);
    world->service<services::Analytics>().log().clear();
    GameManager::level_no = s.level;
    run_once<Level_Fail_Analytics>();
    EXPECT_EQ(events().size(), s.reported ? 1u : 0u);
  }
  // Seeded with 1 and raised by two failures, so 3. The keys for levels 6 and 0 must not even be
  // created, which is why has_key is used instead of reading a default.
  EXPECT_EQ(store.get_int(keys::level_fail_count(3)), 3);
  EXPECT_FALSE(store.has_key(keys::level_fail_count(6)));
  EXPECT_FALSE(store.has_key(keys::level_fail_count(0)));
  world->service<services::Analytics>().log().clear();
  GameManager::level_no = 3;
  store.delete_key(keys::level_fail_count(3));
  store.set_int(keys::level_fail_count(3), 1);
  run_once<Level_Fail_Analytics>();
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].name, "rvg0_Level_no_3");
  // The event carries the count as it stood before this failure was added: the store held 1, so 1
  // is reported.
  EXPECT_EQ(events()[0].params[0], (std::pair<std::string, int>{"_Fail_count_is", 1}));
}

TEST_F(LevelAndRatingTest, OnlyTheHighestUnlockedLevelReportsItsWin) {
  // With 4 stored, a win on level 3 is a replay and stays silent, while 4 and 5 are not below the
  // stored level and report their own numbers.
  store.set_int(keys::levels_unlocked, 4);
  for (const int level : {3, 4, 5}) {
    GameManager::level_no = level;
    run_once<level_complete_analytics>();
  }
  // The log is not cleared between the three runs, so the two events appear in the order the
  // levels were played.
  const auto e = events();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].params[0].second, 4);
  EXPECT_EQ(e[1].params[0].second, 5);
}

TEST_F(LevelAndRatingTest, TheRatingButtonFollowsTheStoredAnswer) {
  auto more_games = std::make_shared<engine::Sprite>();
  struct Case {
    int answer;
    bool catalogue;
  };
  // Only the stored answer 0 turns the button into the catalogue button. Both -1 and 1 keep its
  // own picture and lead to the rating page.
  for (const Case c : {Case{-1, false}, Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.answer);
    store.set_int(keys::yes_no_rate_us, c.answer);
    GameObject& o = world->create_object("Rate");
    // The check must wake after the icon, the replacement sprite and the old click handler are in
    // place, so the object is activated last.
    o.set_active(false);
    auto& image = o.add<engine::ui::Image>();
    auto& button = o.add<engine::ui::Button>();
    // This listener stands in for one set up in the scene. If the check left it attached, the
    // press below would fail the test.
    button.on_click().add_listener([] { FAIL() << "the scene's own handler must be replaced"; });
    auto& check = o.add<rate_us_check>();
    check.icon = image;
    check.more_Games = more_games;
    o.set_active(true);
    world->step();
    EXPECT_EQ(image.sprite == more_games, c.catalogue);
    EXPECT_TRUE(button.press());
    EXPECT_EQ(opened().back(), c.catalogue ? links::more_games_link : links::rate_us_link);
    world->destroy(o);
    world->step();
  }
  // The checks above compare against the constant itself and would still pass if it changed, so
  // its text is pinned here once.
  EXPECT_EQ(links::rate_us_link, "https://play.store.example/store/apps/details?id=com.ravelin.strike");
}

TEST_F(LevelAndRatingTest, RatingFromThePanelOpensTheStoreAndRemembersIt) {
  GameObject& panel = world->create_object("RateUs");
  auto& p = panel.add<rate_us_panel>();
  p.rate_us_ingame_pressed();
  EXPECT_EQ(opened().back(), links::rate_us_link);
  EXPECT_EQ(store.get_int(keys::rate_us_pressed), 1);
  EXPECT_FALSE(panel.active_self());
}

TEST_F(LevelAndRatingTest, SharingHandsTheInvitationWithTheRatingLinkToTheShareSheet) {
  world->create_object("Share").add<Share>().share_game();
  const auto& last = world->service<services::ShareService>().last();
  // Stops the test here when nothing was shared, since the lines below dereference the record.
  ASSERT_TRUE(last);
  EXPECT_EQ(last->title, "Ravelin Games");
  EXPECT_EQ(last->subject, "Real awesome game");
  EXPECT_EQ(last->text, "Try this game as a challenge " + links::rate_us_link);
  EXPECT_FALSE(world->service<services::ShareService>().notice_visible());  // headless: recorded only
}

TEST_F(LevelAndRatingTest, APromotedGameThatIsThisGameOpensTheCatalogue) {
  GameObject& o = world->create_object("TopNewGames");
  auto& button = o.add<Top_new_games>();
  world->step();
  button.open_top_new_game();  // nothing downloaded: the second catalogue link
  EXPECT_EQ(opened().back(), links::more_games_link1);
  const std::string self = links::store_page(downloader->my_package_id);
  // Slots 1 to 5 all get the same link, so the result does not depend on which of them the button
  // picks.
  for (size_t i = 1; i <= 5; ++i) downloader->top_new_games_links[i] = self;
  button.open_top_new_game();
  EXPECT_EQ(opened().back(), links::more_games_link);
  for (size_t i = 1; i <= 5; ++i) downloader->top_new_games_links[i] = links::store_page("com.example.other");
  button.open_top_new_game();
  EXPECT_EQ(opened().back(), "https://play.store.example/store/apps/details?id=com.example.other");
}

TEST(Analytics, InvalidEventsAreDroppedWithAWarning) {
  struct Case {
    std::string name;
    services::EventParams params;
    bool valid;
  };
  // Eleven parameters with distinct, well-formed names, so that only their number can cause the
  // rejection.
  services::EventParams eleven;
  for (int i = 0; i < 11; ++i) eleven.emplace_back("p" + std::to_string(i), i);
  // Apart from the first, each case breaks a single rule: the name's length or characters, or the
  // parameters' number, names or uniqueness. The name "ok" keeps the blame on the parameters.
  const std::vector<Case> cases = {
      {"rvg0_Level_Start", {{"level_number", 1}}, true},
      {"", {}, false},
      {"has space", {}, false},
      {"line\nfeed", {}, false},
      {"caf\xc3\xa9", {}, false},
      {std::string(65, 'a'), {}, false},
      {"ok", eleven, false},
      {"ok", {{"", 1}}, false},
      {"ok", {{"a", 1}, {"a", 2}}, false},
      {"ok", {{std::string(41, 'p'), 1}}, false},
  };
  engine::World world;
  auto& analytics = world.service<services::Analytics>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(analytics.custom_event(c.name, c.params), c.valid);
  }
  EXPECT_EQ(analytics.log().count(), 1u);
  // Ten cases with one valid among them give one logged event and nine dropped ones.
  EXPECT_EQ(analytics.dropped(), cases.size() - 1);
}

}  // namespace
