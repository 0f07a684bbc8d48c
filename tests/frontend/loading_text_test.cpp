// The loading screen: the card shown over the held-back load, the 0.98 hold counted per
// load, and the requests it refuses.
#include "frontend/loading_text.h"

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

// Two scenes, each with a root named after it and the loading card.
class LoadingText : public ::testing::Test {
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
        card.add<loading_text>().loading_bar = image;
        card.set_active(false);
      });
    }
    ASSERT_TRUE(world.load_scene("1"));
    world.step();
  }
  void TearDown() override { engine::Log::set_stderr(true); }

  GameObject* card() { return world.find_path("/Loading"); }
  loading_text& panel() { return *card()->get<loading_text>(); }
  float bar() { return world.find_path("/Loading/Bar")->get<engine::ui::Image>()->fill_amount(); }
  // Shows the card and sends it a message, as the HUD controller does.
  void ask(const char* message, const engine::Value& arg = {}) {
    card()->set_active(true);
    EXPECT_TRUE(card()->send_message(message, arg));
  }

  engine::World world;
};

TEST_F(LoadingText, TheCardStaysUpWhileTheSceneIsHeldBackThenTheSceneGoesIn) {
  ask("start_loading", std::string("boot"));
  EXPECT_EQ(panel().loading_scene, "boot");
  float seen_holding = 0;
  int frames = 0;
  for (; frames < 100 && !world.find_path("/Root_boot"); ++frames) {
    ASSERT_EQ(world.active_scene_name(), "1") << "frame " << frames;
    seen_holding = std::max(seen_holding, bar());
    world.step();
  }
  EXPECT_EQ(world.active_scene_name(), "boot");
  EXPECT_EQ(world.find_path("/Root_1"), nullptr);
  EXPECT_FLOAT_EQ(seen_holding, 1.0f) << "full as the scene is let in";
  EXPECT_GT(frames, panel().hold_frames) << "the card was on screen for a moment";
  EXPECT_FALSE(card()->active_self()) << "the new scene's card waits hidden";
}

TEST_F(LoadingText, AReloadBuildsTheActiveSceneAgain) {
  const engine::ObjectRef before(world.find_path("/Root_1"));
  ASSERT_TRUE(before);
  ask("start_loading_loaded");
  EXPECT_EQ(panel().loading_scene, "1");
  for (int i = 0; i < 60 && before.get(); ++i) world.step();
  EXPECT_EQ(before.get(), nullptr) << "the old scene went";
  EXPECT_NE(world.find_path("/Root_1"), nullptr) << "and the mission came back";
  EXPECT_EQ(world.active_scene_name(), "1");
}

// The held-back plateau is reached at once here, as by a scene that loads instantly: the
// bar still shows 0.98 for exactly 15 frames before the scene goes in, and a second load
// of a new card counts its own 15.
TEST_F(LoadingText, AnInstantLoadHoldsTheBarAtNinetyEightForFifteenFrames) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const std::string target = round == 0 ? "boot" : "1";
    ask("start_loading", target);
    int at_hold = 0;
    for (int i = 0; i < 100 && world.active_scene_name() != target; ++i) {
      if (bar() == 0.98f) ++at_hold;
      world.step();
    }
    EXPECT_EQ(world.active_scene_name(), target);
    EXPECT_EQ(at_hold, 15);
  }
}

TEST_F(LoadingText, AMenuThatIsNotBuiltIsNotStoodInFor) {
  engine::Log::Capture log;
  ask("start_loading", std::string("main_menu"));
  EXPECT_FALSE(card()->active_self()) << "no scene loads in its place";
  EXPECT_TRUE(log.contains("main_menu"));
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_EQ(world.active_scene_name(), "1");
}

TEST_F(LoadingText, AnUnknownSceneTakesTheCardDownAndASecondRequestWaits) {
  engine::Log::Capture log;
  ask("start_loading", std::string("assult_scene"));
  EXPECT_FALSE(card()->active_self());
  EXPECT_TRUE(panel().loading_scene.empty());
  EXPECT_TRUE(log.contains("assult_scene"));
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_EQ(world.active_scene_name(), "1");

  // One load at a time: a second press while the card is up changes nothing.
  ask("start_loading", std::string("boot"));
  ask("start_loading_loaded");
  EXPECT_EQ(panel().loading_scene, "boot");
  for (int i = 0; i < 60 && !world.find_path("/Root_boot"); ++i) world.step();
  EXPECT_EQ(world.active_scene_name(), "boot");
}

}  // namespace
