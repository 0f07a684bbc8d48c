// The boot scene: the consent asked once and handed to the ad layer before it starts,
// the first-run defaults with the coin seed of the build's flavour, the stored audio
// settings loaded on every start, and the timed bar in front of the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "frontend/fake_loading.h"
#include "frontend/localization.h"
#include "frontend/preloadingscene.h"
#include "frontend/profile_keys.h"
#include "mission/game_manager1.h"
#include "scenes/boot.h"
#include "services/ad_network.h"
#include "services/service_settings.h"

using engine::GameObject;
using engine::World;
using engine::platform::BuildFlavour;
using engine::prefs::ProfileStore;

namespace {

struct Boot : ::testing::Test {
  ProfileStore store{":memory:"};
  World world;
  bool with_ads = false;
  std::vector<std::string> ad_starts;  // what the ad layer was started with, in order

  void SetUp() override {
    ProfileStore::set_current(&store);
    GameManager1::reset_shared_state();
    frontend::Localization::instance().reset();
    world.scenes().add("boot", [this](World& w) {
      scenes::build_boot(w);
      if (with_ads) w.create_object("Ads").set_tag("ads_obj");
    });
    world.scenes().add("main_menu", [](World& w) { w.create_object("Menu"); });
  }
  void TearDown() override {
    ProfileStore::set_current(nullptr);
    GameManager1::reset_shared_state();
  }

  preloadingscene& boot() { return *world.find_path("/Boot")->get<preloadingscene>(); }
  bool shown(const char* path) {
    GameObject* o = world.find_path(path);
    return o && o->active_in_hierarchy();
  }
  bool consent_shown() { return shown("/BootCanvas/ConsentDialog"); }
  bool loading_shown() { return shown("/BootCanvas/LoadingPanel"); }
  // Frames until the main menu is in, at most `limit`; -1 when it never came.
  int frames_to_menu(int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (world.active_scene_name() == "main_menu") return i;
      world.step();
    }
    return world.active_scene_name() == "main_menu" ? limit : -1;
  }
  void start(BuildFlavour flavour = BuildFlavour::Release) {
    world.service<engine::platform::Platform>().set_flavour(flavour);
    ASSERT_TRUE(world.load_scene("boot"));
    // Where the ad network would start: it reads the stored answer then.
    boot().start_ad_layer = [this](GameObject&) {
      ad_starts.push_back("consent " + std::to_string(preloadingscene::stored_consent()));
    };
  }
};

TEST_F(Boot, TheConsentIsAskedOnceAndASecondStartGoesStraightToTheMenu) {
  start();
  world.step();
  EXPECT_TRUE(consent_shown());
  EXPECT_FALSE(loading_shown());
  EXPECT_EQ(frames_to_menu(400), -1) << "nothing goes on until the player answers";
  EXPECT_FALSE(store.has_key(keys::PlayerConsent));

  boot().yes_consent(1);
  EXPECT_EQ(store.get_int(keys::PlayerConsent, -1), 1);
  EXPECT_FALSE(consent_shown());
  EXPECT_TRUE(loading_shown());
  EXPECT_GT(frames_to_menu(), 240) << "the bar takes its five seconds";

  start();
  world.step();
  EXPECT_FALSE(consent_shown());
  EXPECT_TRUE(loading_shown());
  EXPECT_GT(frames_to_menu(), 0) << "no input needed";
}

TEST_F(Boot, DecliningStoresNoAndGoesOnExactlyAsAccepting) {
  with_ads = true;
  std::vector<int> frames;
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    store.delete_all();
    store.set_int(keys::CounterForLevelStart, 3);
    start();
    world.step();
    // A double tap, and the other button in the same frame, answer once.
    boot().yes_consent(answer);
    boot().yes_consent(answer);
    boot().yes_consent(1 - answer);
    EXPECT_EQ(store.get_int(keys::PlayerConsent, -1), answer);
    EXPECT_FALSE(store.has_key(keys::CounterForLevelStart));
    EXPECT_EQ(ad_starts, (std::vector<std::string>{"consent " + std::to_string(answer)}))
        << "the answer is stored before the ad layer starts, and it starts once";
    ad_starts.clear();
    frames.push_back(frames_to_menu());
  }
  EXPECT_EQ(frames[0], frames[1]);
  EXPECT_GT(frames[0], 0);
}

TEST_F(Boot, TheStoredAnswerReachesTheAdLayerOnEveryStart) {
  with_ads = true;
  store.set_int(keys::PlayerConsent, 0);
  start();
  world.step();
  EXPECT_EQ(ad_starts, (std::vector<std::string>{"consent 0"}));
  EXPECT_EQ(preloadingscene::stored_consent(), 0);
}

// With the ad layer on, the boot scene makes the service object and the network starts
// with the answer as its consent metadata, after the answer and only once.
TEST_F(Boot, TheAdNetworkStartsWithTheAnswer) {
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    store.delete_all();
    World w;
    w.service<services::ServiceSettings>().ad_mode = services::AdMode::Auto;
    w.scenes().add("boot", scenes::build_boot);
    w.scenes().add("main_menu", [](World& m) { m.create_object("Menu"); });
    ASSERT_TRUE(w.load_scene("boot"));
    w.step();
    auto& network = w.service<services::AdNetwork>();
    EXPECT_FALSE(network.started()) << "not before the answer";
    w.find_path("/Boot")->get<preloadingscene>()->yes_consent(answer);
    EXPECT_TRUE(network.started());
    EXPECT_EQ(network.metadata("gdpr", "consent"), answer ? "true" : "false");
  }
}

TEST_F(Boot, WithoutTheAdLayerTheAnswerIsStoredAndTheCounterKept) {
  store.set_int(keys::CounterForLevelStart, 3);
  start();
  world.step();
  boot().yes_consent(1);
  EXPECT_EQ(store.get_int(keys::PlayerConsent), 1);
  EXPECT_EQ(store.get_int(keys::CounterForLevelStart), 3);
  EXPECT_GT(frames_to_menu(), 0);
}

// The coin seed of a fresh profile: the release build's 10, testing mode's 999999 (or
// 20 without coin raising) in the development flavour only; a balance is never replaced.
TEST_F(Boot, TheCoinSeedFollowsTheFlavourAndTestingModeOnlyExistsInDevelopment) {
  struct Case {
    BuildFlavour flavour;
    bool ask_testing_mode;
    bool do_not_increase;
    int stored;  // -1 none
    int coins;
    bool ignore_country;
  };
  const Case cases[] = {
      {BuildFlavour::Release, false, false, -1, 10, false},
      {BuildFlavour::Release, true, false, -1, 10, false},  // the control does nothing
      {BuildFlavour::Development, false, false, -1, 999999, true},
      {BuildFlavour::Development, true, true, -1, 20, true},
      {BuildFlavour::Development, false, false, 500, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flavour " << static_cast<int>(c.flavour) << " coins " << c.coins);
    store.delete_all();
    if (c.stored >= 0) store.set_int(keys::total_coins, c.stored);
    start(c.flavour);
    boot().doNotIncreaseCoins = c.do_not_increase;
    if (c.ask_testing_mode) boot().MakeTestingModeEnable();
    world.step();
    EXPECT_EQ(store.get_int(keys::total_coins), c.coins);
    EXPECT_EQ(preloadingscene::ignore_country, c.ignore_country);
    // After the defaults, testing mode changes nothing any more.
    boot().doNotIncreaseCoins = !c.do_not_increase;
    boot().MakeTestingModeEnable();
    EXPECT_EQ(store.get_int(keys::total_coins), c.coins);
  }
}

TEST_F(Boot, TheStoredAudioSettingsAreLoadedOnEveryStart) {
  start();
  world.step();
  EXPECT_EQ(GameManager1::music_volume, 0.5f) << "a fresh profile";
  EXPECT_EQ(GameManager1::sound_volume, 0.5f);
  EXPECT_FALSE(GameManager1::isMusicMute);
  EXPECT_FALSE(GameManager1::isSoundMute);

  GameManager1::reset_shared_state();
  store.set_float(keys::sound_value, 0.2f);
  store.set_float(keys::music_value, 0.9f);
  store.set_string(keys::Music, "yes");
  start();
  world.step();
  EXPECT_EQ(GameManager1::sound_volume, 0.2f);
  EXPECT_EQ(GameManager1::music_volume, 0.9f);
  EXPECT_TRUE(GameManager1::isMusicMute);
  EXPECT_FALSE(GameManager1::isSoundMute);
}

// The bar of a panel on its own: a zero-length bar completes on its first frame; the
// duration survives a second activation; a release asked for before the load exists
// lets the load in as soon as it begins.
TEST_F(Boot, TheTimedBar) {
  store.set_int(keys::PlayerConsent, 1);
  start();
  GameObject* panel = world.find_path("/BootCanvas/LoadingPanel");
  auto* bar = panel->get<fake_loading>();
  bar->timeToLoad = 0;
  world.step();
  EXPECT_EQ(bar->buttonToLoad->fill_amount(), 1.0f);
  EXPECT_FALSE(bar->canRun);
  EXPECT_LE(frames_to_menu(), 3) << "released on the first frame";

  start();
  bar = world.find_path("/BootCanvas/LoadingPanel")->get<fake_loading>();
  bar->timeToLoad = 2;
  world.step();
  for (int i = 0; i < 60; ++i) world.step();
  EXPECT_NEAR(bar->buttonToLoad->fill_amount(), 0.5f, 0.03f);
  panel = world.find_path("/BootCanvas/LoadingPanel");
  panel->set_active(false);
  panel->set_active(true);
  EXPECT_EQ(bar->originalTime, 2.0f) << "a second activation keeps the duration";
  EXPECT_EQ(bar->buttonToLoad->fill_amount(), 0.0f);

  start();
  boot().now_start();  // before the boot sequence has begun the load
  EXPECT_LE(frames_to_menu(), 5);
}

}  // namespace

