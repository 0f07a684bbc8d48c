// The loading card: which scene a request loads, the card shown over the held-back load,
// and the requests it refuses.
#include "hud/loading_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace {

using engine::GameObject;

// The rows give the order of choice: a registered name is taken as it is, "main_menu" falls back
// to "1" while no menu is registered, and the remaining requests give an empty string. So {"1"}
// with "assult_scene" yields "", not the mission.
TEST(LoadingPanelScene, ARequestLoadsWhatIsBuiltAndTheMenuFallsBackToTheMission) {
  struct Case {
    std::vector<std::string> registered;
    std::string requested;
    std::string loads;
  };
  const Case cases[] = {
      {{"1"}, "1", "1"},
      {{"1", "boot"}, "boot", "boot"},
      {{"1"}, "main_menu", "1"},                       // the menu is not built yet
      {{"1", "main_menu"}, "main_menu", "main_menu"},  // once it is, it is the menu
      {{"1"}, "assult_scene", ""},                     // nothing else stands in
      {{"boot"}, "main_menu", ""},                     // nor without a mission
      {{"1"}, "", ""},
  };
  for (const Case& c : cases) {
    engine::SceneRegistry scenes;
    // The builders can stay empty because no scene is built here; the registry is asked about
    // names alone.
    for (const std::string& name : c.registered) scenes.add(name, [](engine::World&) {});
    EXPECT_EQ(LoadingPanel::scene_for(scenes, c.requested), c.loads) << "request \"" << c.requested << "\"";
  }
}

// Two scenes, each with a root named after it and the loading card.
class LoadingPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::set_stderr(false);
    for (const char* name : {"1", "boot"}) {
      world.scenes().add(name, [name](engine::World& w) {
        engine::World::Batch batch(w);
        w.create_object(std::string("Root_") + name);
        GameObject& card = w.create_object("Loading");
        GameObject& bar = w.create_object("Bar", &card);
        auto& image = bar.add<engine::ui::Image>();
        image.type = engine::ui::ImageType::Filled;
        card.add<LoadingPanel>().bar = image;
        // Each scene builds its card hidden, so a visible card after a load would have to come
        // from the new scene showing it.
        card.set_active(false);
      });
    }
    ASSERT_TRUE(world.load_scene("1"));
    world.step();
  }
  void TearDown() override { engine::Log::set_stderr(true); }

  // Looked up afresh on each call, because a load replaces the scene's objects and a pointer kept
  // across it would dangle.
  GameObject* card() { return world.find_path("/Loading"); }
  LoadingPanel& panel() { return *card()->get<LoadingPanel>(); }
  float bar() { return world.find_path("/Loading/Bar")->get<engine::ui::Image>()->fill_amount(); }
  // Shows the card and sends it a message, as the HUD controller does.
  void ask(const char* message, const engine::Value& arg = {}) {
    // The card starts inactive, so it is switched on before the message goes to its panel.
    card()->set_active(true);
    EXPECT_TRUE(card()->send_message(message, arg));
  }

  engine::World world;
};

TEST_F(LoadingPanelTest, TheCardStaysUpWhileTheSceneIsHeldBackThenTheSceneGoesIn) {
  ask("start_loading", std::string("boot"));
  EXPECT_EQ(panel().loading_scene, "boot");
  float seen_holding = 0;
  int frames = 0;
  // The limit of 100 makes a load that never arrives fail the checks below instead of hanging the
  // run.
  for (; frames < 100 && !world.find_path("/Root_boot"); ++frames) {
    ASSERT_EQ(world.active_scene_name(), "1") << "frame " << frames;
    // Sampled before the step: the step that lets the new scene in also swaps this bar for a fresh
    // one.
    seen_holding = std::max(seen_holding, bar());
    world.step();
  }
  EXPECT_EQ(world.active_scene_name(), "boot");
  EXPECT_EQ(world.find_path("/Root_1"), nullptr);
  EXPECT_FLOAT_EQ(seen_holding, 1.0f) << "full as the scene is let in";
  EXPECT_GT(frames, panel().hold_frames) << "the card was on screen for a moment";
  EXPECT_FALSE(card()->active_self()) << "the new scene's card waits hidden";
}

TEST_F(LoadingPanelTest, TheMenuLoadsTheMissionAndAReloadBuildsTheSceneAgain) {
  // The first pass reaches "1" through the menu fallback, as no menu is registered. The second
  // names no scene and reloads the active one, using the card that the first pass's load built.
  for (const char* message : {"start_loading", "start_loading_loaded"}) {
    SCOPED_TRACE(message);
    // Old and new root share the path /Root_1, so a lookup by name can't tell them apart. The
    // reference goes null when the old object is destroyed, which proves a real rebuild.
    const engine::ObjectRef before(world.find_path("/Root_1"));
    ASSERT_TRUE(before);
    if (std::string(message) == "start_loading")
      ask(message, std::string("main_menu"));
    else
      ask(message);
    EXPECT_EQ(panel().loading_scene, "1");
    for (int i = 0; i < 60 && before.get(); ++i) world.step();
    EXPECT_EQ(before.get(), nullptr) << "the old scene went";
    EXPECT_NE(world.find_path("/Root_1"), nullptr) << "and the mission came back";
    EXPECT_EQ(world.active_scene_name(), "1");
  }
}

TEST_F(LoadingPanelTest, AnUnknownSceneTakesTheCardDownAndASecondRequestWaits) {
  engine::Log::Capture log;
  ask("start_loading", std::string("assult_scene"));
  EXPECT_FALSE(card()->active_self());
  EXPECT_TRUE(panel().loading_scene.empty());
  EXPECT_TRUE(log.contains("assult_scene"));
  // Thirty frames give a load queued by mistake the time to show itself.
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_EQ(world.active_scene_name(), "1");

  // One load at a time: a second press while the card is up changes nothing.
  ask("start_loading", std::string("boot"));
  // Had the reload been accepted, loading_scene would now read "1", the active scene.
  ask("start_loading_loaded");
  EXPECT_EQ(panel().loading_scene, "boot");
  for (int i = 0; i < 60 && !world.find_path("/Root_boot"); ++i) world.step();
  EXPECT_EQ(world.active_scene_name(), "boot");
}

}  // namespace
