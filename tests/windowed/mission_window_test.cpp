// The mission scene "1" in a window, once per environment: the start panel over the
// frozen area with its START button where a thumb finds it, then a tap on it and the
// first moments of play. The pictures go to the "mission" folder of the windowed runs.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ai/ai.h"
#include "engine/prefs/profile_store.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "fps/soldiers/soldier_health.h"
#include "engine/random.h"
#include "mission/game_manager.h"
#include "mission/game_starter.h"
#include "mission/mission_hud.h"
#include "tests/windowed/window_fixture.h"

namespace {

using engine::Color;
using engine::Vec2;

const char* const kEnvironments[] = {"Compound", "Village", "Depot"};

// The seed under which a fresh mission of this mode picks environment `index`, found by
// loading the scene headless.
uint64_t seed_for(int index, int mode) {
  for (uint64_t seed = 1; seed < 64; ++seed) {
    engine::World scratch;
    scenes::register_all(scratch.scenes());
    GameManager::ModeNum = mode;
    engine::Random::global().seed_with(seed);
    if (!scratch.load_scene("1")) break;
    auto* starter = scratch.find_path("/GameStarter")->get<game_starter>();
    if (starter->chosen_environment == index) return seed;
  }
  ADD_FAILURE() << "no seed picks environment " << index;
  return 1;
}

class MissionWindow : public test::WindowTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    engine::prefs::ProfileStore::set_current(&store);
    GameManager::reset_shared_state();
    const auto [env, mode] = GetParam();
    const uint64_t seed = seed_for(env, mode);
    world.make_current();
    GameManager::ModeNum = mode;
    GameManager::level_no = mode == 0 ? 12 : 1;
    engine::Random::global().seed_with(seed);
    open("1", 20);
  }
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
  }
  std::string name() const {
    const auto [env, mode] = GetParam();
    return std::string(kEnvironments[env]) + (mode == 0 ? "" : "_tdm");
  }
  void save(const engine::Image& img, const std::string& file) { WindowTest::save(img, test::window_out_dir("mission") / file); }
  // Distinct colours among a grid of samples: a drawn frame has many, an empty one one.
  static int colours(const engine::Image& img) {
    std::vector<Color> seen;
    for (int y = 10; y < img.height; y += 37)
      for (int x = 10; x < img.width; x += 41) {
        Color c = img.pixel(x, y);
        bool known = false;
        for (const Color& s : seen) known = known || difference(s, c) < 0.06f;
        if (!known) seen.push_back(c);
      }
    return static_cast<int>(seen.size());
  }

  engine::prefs::ProfileStore store{":memory:"};
};

TEST_P(MissionWindow, StartPanelThenPlay) {
  const auto [env, mode] = GetParam();
  auto* starter = world.find_path("/GameStarter")->get<game_starter>();
  ASSERT_EQ(starter->chosen_environment, env);
  const int w = screen_width(), h = screen_height();

  engine::Image panel = capture();
  save(panel, "start_" + name() + ".png");
  EXPECT_GT(colours(panel), 12) << "the area is drawn behind the panel";

  // The button: centred, in the lower half, large enough for a thumb, drawn in the accent
  // colour (blue-striped panel or not), and the topmost element under its middle.
  const engine::Rect button = rect_of("/StartPanel/Card/StartButton").screen_rect();
  EXPECT_NEAR(button.center().x, w * 0.5f, 2.0f);
  EXPECT_LT(button.center().y, h * 0.45f);
  EXPECT_GT(button.width, w * 0.25f);
  EXPECT_GT(button.height, h * 0.1f);
  const Color face = at(panel, {button.x + button.width * 0.15f, button.center().y});
  EXPECT_LT(difference(face, Color(0.96f, 0.58f, 0.13f, 1)), 0.15f) << "orange face";
  EXPECT_EQ(run("hit " + point(button.center())), "/StartPanel/Card/StartButton\n");
  EXPECT_EQ(world.time().time_scale, 0.0f);

  // A tap on it as a player would: the panel goes, time runs, the player has his rig.
  run("tap " + point(button.center()));
  frames(40);
  EXPECT_EQ(world.time().time_scale, 1.0f);
  EXPECT_EQ(run("active /StartPanel"), "0\n");
  EXPECT_EQ(run("active /Player/FpsPlayer"), "1\n");
  if (mode != 0) {
    // Team deathmatch opens on the loadout, which closes by itself.
    EXPECT_EQ(run("active /LoadOutPanel"), "1\n");
    frames(4 * 60);
    EXPECT_EQ(run("active /LoadOutPanel"), "0\n");
  }
  engine::Image play = capture();
  save(play, "play_" + name() + ".png");
  EXPECT_GT(colours(play), 12);
  // The pictures on the world's meshes (surfaces, weapons, soldiers) can all be made again,
  // so those drawn hold no pixels of their own: the GPU has them.
  std::set<const engine::Texture*> pictures;
  for (const auto* mr : world.find_all<engine::render::MeshRenderer>(true))
    if (mr->material && mr->material->texture) pictures.insert(mr->material->texture.get());
  int released_surfaces = 0, released_weapon = 0;
  for (const engine::Texture* t : pictures) {
    EXPECT_TRUE(t->releasable()) << t->name();
    if (t->has_pixels()) continue;
    released_surfaces += t->name().starts_with("surface_") ? 1 : 0;
    released_weapon += t->name().starts_with("vm_") ? 1 : 0;
  }
  EXPECT_GT(released_surfaces, 0);
  EXPECT_GT(released_weapon, 0) << "the weapon in hand is drawn";
  int white = 0;  // the crosshair's bars beside the middle of the screen
  for (int d = 6; d < 24; ++d)
    for (Vec2 p : {Vec2(w / 2 + d, h / 2), Vec2(w / 2 - d, h / 2), Vec2(w / 2, h / 2 + d), Vec2(w / 2, h / 2 - d)})
      if (Color c = at(play, p); c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++white;
  EXPECT_GT(white, 20);
  // The kill and death counters in the top left corner: dark panel, light text.
  const engine::Rect counts = rect_of("/PlayerCanvas/CountsPanel").screen_rect();
  EXPECT_LT(counts.x, w * 0.1f);
  EXPECT_GT(counts.y_max(), h * 0.9f);
  if (mode != 0) return;

  // Every wave down, one after the other: once the tally has run, the result panel shows
  // its title large in the middle.
  auto* hud = world.find_path("/GameManager")->get<MissionHud>();
  for (int wave = 0; wave < 8 && !hud->is_game_ended; ++wave) {
    for (AI* ai : world.find_all<AI>())
      if (auto* health = ai->game_object().get<fps::SoldierHealth>(); health && !health->dead)
        health->apply_damage(1e6f, fps::DamageSource::player());
    frames(2);
  }
  ASSERT_TRUE(hud->is_game_ended);
  EXPECT_TRUE(hud->game_status);
  frames(4 * 60);
  engine::Image won = capture();
  save(won, "won_" + name() + ".png");
  EXPECT_EQ(run("active /HudPanels/LevelSuccessPanel"), "1\n");
  const std::string title = "/HudPanels/LevelSuccessPanel/CampaignResult/Title";
  EXPECT_EQ(world.find_path(title)->get<engine::ui::Text>()->text(), "MISSION ACCOMPLISHED");
  const engine::Rect result = rect_of(title).screen_rect();
  EXPECT_NEAR(result.center().x, w * 0.5f, 2.0f);
  int lit = 0;  // the big gold letters
  for (float x = result.x; x < result.x_max(); x += 3)
    for (float y = result.y; y < result.y_max(); y += 3)
      if (difference(at(won, {x, y}), Color(1.0f, 0.8f, 0.26f, 1)) < 0.2f) ++lit;
  EXPECT_GT(lit, 300);
}

INSTANTIATE_TEST_SUITE_P(Mission1, MissionWindow,
                         ::testing::Values(std::make_tuple(0, 0), std::make_tuple(1, 0), std::make_tuple(2, 0),
                                           std::make_tuple(2, 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kEnvironments[std::get<0>(info.param)]) +
                                  (std::get<1>(info.param) == 0 ? "Campaign" : "TeamDeathmatch");
                         });

}  // namespace
