// The mission's HUD in a window, as a player meets it: the start panel, the gameplay HUD in
// a fight, the pause panel, the end panels of a won and a lost mission, and the team
// scoreboard. Each picture goes to the "hud" folder of the windowed runs and must show
// something in the panel's own rectangle, not a flat colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/ai.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_health.h"
#include "hud/in_game_gui.h"
#include "mission/game_manager.h"
#include "tests/windowed/window_fixture.h"

namespace {

using engine::Color;
using engine::Rect;

class HudWindow : public test::WindowTest {
 protected:
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
  }
  void open_mission(int mode, uint64_t seed) {
    engine::prefs::ProfileStore::set_current(&store);
    GameManager::reset_shared_state();
    world.make_current();
    GameManager::ModeNum = mode;
    GameManager::level_no = 1;
    engine::Random::global().seed_with(seed);
    open("1", 20);
  }
  InGameGUI& gui() { return *world.find_path("/GameManager")->get<InGameGUI>(); }
  fps::PlayerAvatar& avatar() { return *world.find_path("/Player/FpsPlayer")->get<fps::PlayerAvatar>(); }
  void start() {
    ASSERT_EQ(run("click /StartPanel/Card/StartButton"), "1\n");
    frames(30);
  }
  void kill_every_enemy() {
    for (int wave = 0; wave < 8 && !gui().is_game_ended; ++wave) {
      for (AI* ai : world.find_all<AI>())
        if (auto* health = ai->game_object().get<fps::SoldierHealth>(); health && !health->dead && ai->factionNum != 1)
          health->apply_damage(1e6f, fps::DamageSource::player());
      frames(2);
    }
  }
  // The tally's waits run on game time: a few seconds of fixed frames.
  void let_the_tally_run() { frames(4 * 60); }

  // Captures, saves and checks the picture inside the element at `path`: a drawn panel has
  // light and dark parts (text on a card), so its brightness varies.
  engine::Image shoot(const std::string& file, const std::string& path) {
    engine::Image img = capture();
    save(img, test::window_out_dir("hud") / file);
    EXPECT_GT(spread(img, rect_of(path).screen_rect()), 0.1f) << file << ": " << path << " looks blank";
    return img;
  }

  engine::prefs::ProfileStore store{":memory:"};
};

TEST_F(HudWindow, CampaignFromTheStartToTheWin) {
  open_mission(0, 3);
  shoot("start.png", "/StartPanel/Card");

  // In the fight: hurt, a head shot just landed, the rounds and counters on screen.
  start();
  EXPECT_EQ(run("active /PlayerCanvas"), "1\n");
  frames(60);
  avatar().apply_damage(30);
  avatar().report_head_shot();
  frames(6);
  shoot("gameplay.png", "/PlayerCanvas/CountsPanel");
  const engine::Image play = capture();
  for (const char* part :
       {"/PlayerCanvas/VitalsPanel", "/PlayerCanvas/AmmoPanel", "/PlayerCanvas/HeadShot",
        "/PlayerCanvas/GamePLayUiCanvas/AirStrikeButton", "/PlayerCanvas/GamePLayUiCanvas/PauseButton"})
    EXPECT_GT(spread(play, rect_of(part).screen_rect()), 0.1f) << part;
  EXPECT_EQ(run("hit " + point(rect_of("/PlayerCanvas/GamePLayUiCanvas/PauseButton").screen_rect().center())),
            "/PlayerCanvas/GamePLayUiCanvas/PauseButton\n");

  // Paused: the panel over a frozen game, then back.
  EXPECT_EQ(run("click /PlayerCanvas/GamePLayUiCanvas/PauseButton"), "1\n");
  frames(3);
  EXPECT_EQ(gui().Mode, 1);
  shoot("pause.png", "/HudPanels/PausePanel");
  gui().resume_pressed();
  frames(3);
  EXPECT_EQ(gui().Mode, 0);

  kill_every_enemy();
  ASSERT_TRUE(gui().is_game_ended);
  EXPECT_TRUE(gui().game_status);
  let_the_tally_run();
  EXPECT_EQ(gui().Mode, 2);
  ASSERT_TRUE(gui().level_success_panel->active_in_hierarchy());
  shoot("won.png", "/HudPanels/LevelSuccessPanel");
}

// The pause panel slides in over a frozen game and the won panel's stars pop one after
// another; the pictures of both sequences go to the "hud" folder (pause_slide_N.png,
// reward_pop_N.png).
TEST_F(HudWindow, PanelsSlideInAndRewardsPop) {
  open_mission(0, 3);
  start();
  ASSERT_EQ(run("click /PlayerCanvas/GamePLayUiCanvas/PauseButton"), "1\n");
  const std::string card = "/HudPanels/PausePanel/Card";
  float last_x = -1e9f;
  for (int shot = 0, frame = 0; shot < 4; ++shot) {
    const int next_frame = shot == 0 ? 2 : shot == 1 ? 6 : shot == 2 ? 14 : 45;
    frames(next_frame - frame);
    frame = next_frame;
    save(capture(), test::window_out_dir("hud") / ("pause_slide_" + std::to_string(shot) + ".png"));
    const float x = rect_of(card).screen_rect().center().x;
    EXPECT_GT(x, last_x) << "it moves right, toward its place, at frame " << frame;
    last_x = x;
  }
  // Its place is left of the settings card beside it (640 - 290 on the 1280 canvas).
  EXPECT_NEAR(last_x, 350, 0.5f) << "in its place once it has arrived";
  gui().resume_pressed();
  frames(3);

  kill_every_enemy();
  let_the_tally_run();
  ASSERT_TRUE(gui().level_success_panel->active_in_hierarchy());
  // Shown again on a frozen game, the whole entrance replays a fixed step a frame.
  run("timescale 0");
  frames(1);
  run("setactive /HudPanels/LevelSuccessPanel 0");
  run("setactive /HudPanels/LevelSuccessPanel 1");
  const std::string stars = "/HudPanels/LevelSuccessPanel/CampaignResult/Star";
  auto shown = [&](const char* which) { return run("active " + stars + which) == "1\n"; };
  auto scale = [&](const char* which) { return world.find_path(stars + which)->transform().local_scale().x; };
  EXPECT_TRUE(shown("Left"));
  EXPECT_FALSE(shown("Middle"));
  EXPECT_FALSE(shown("Right"));
  bool middle_seen_growing = false;
  for (int shot = 0; shot < 30 && !(shown("Right") && scale("Right") == 1); ++shot) {
    frames(4);
    save(capture(), test::window_out_dir("hud") / ("reward_pop_" + std::to_string(shot) + ".png"));
    if (shown("Middle") && scale("Middle") < 0.9f) middle_seen_growing = true;
    if (shown("Right")) {
      EXPECT_EQ(scale("Middle"), 1) << "the right star waits for the middle one";
    }
  }
  EXPECT_TRUE(middle_seen_growing);
  EXPECT_EQ(scale("Right"), 1);
  shoot("reward_popped.png", "/HudPanels/LevelSuccessPanel");
}

TEST_F(HudWindow, CampaignLost) {
  open_mission(0, 5);
  start();
  avatar().apply_damage(1e6f);  // the only life
  frames(3);
  ASSERT_TRUE(gui().is_game_ended);
  EXPECT_FALSE(gui().game_status);
  let_the_tally_run();
  ASSERT_TRUE(gui().level_fail_panel->active_in_hierarchy());
  shoot("lost.png", "/HudPanels/LevelFailPanel");
}

TEST_F(HudWindow, TeamDeathmatchLoadoutAndScoreboard) {
  open_mission(1, 3);
  start();
  ASSERT_EQ(run("active /LoadOutPanel"), "1\n");
  shoot("loadout.png", "/LoadOutPanel/Card");
  frames(4 * 60);
  EXPECT_EQ(run("active /LoadOutPanel"), "0\n");

  GameManager::SoldiersKilledByPlayerTDM = 9;
  gui().game_is_ended(true);
  let_the_tally_run();
  ASSERT_TRUE(gui().CharShowPanel->active_in_hierarchy());
  shoot("scoreboard.png", "/HudPanels/LevelSuccessPanel");
}

}  // namespace
