// A new player's first missions in a window, each moment saved to the "guidance" folder
// of the windowed runs and checked on its pixels: the controls readable over a pale sky,
// the range with the knife and the rifle, iron sights and the scope without the
// crosshair, an opaque loadout card, the markers toward enemies in view and behind, the
// damage ring, the first level's prompts, the pause panel's settings, the outcome banner,
// the win panel's stars and both scoreboard pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/ai.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/weapons/weapon_rack.h"
#include "hud/in_game_gui.h"
#include "hud/navigation_markers.h"
#include "mission/game_manager.h"
#include "tests/windowed/window_fixture.h"
#include "view/damage_direction.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// The weights add up to 1, so white gives 1, pure green 0.59 and pure blue 0.11; the brightness
// thresholds in the tests below are on this scale.
float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A test calls open_scene first, because the accessors look up objects of the loaded scene on each
// call and dereference them at once. Tests in the mission scene then call start to leave the start
// panel; the range tests go straight on.
class GuidanceWindow : public test::WindowTest {
 protected:
  // The current store is a global pointer to a member of this fixture, so it is cleared before the
  // member is destroyed. The mission counters are static and would otherwise carry over into the
  // next test.
  void TearDown() override {
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
  }
  void open_scene(const std::string& scene, int mode = 0, int level = 1, uint64_t seed = 3) {
    engine::prefs::ProfileStore::set_current(&store);
    GameManager::reset_shared_state();
    world.make_current();
    // Mode and level are written after the reset, so it cannot overwrite them, and before open, so
    // the scene loads with them in place.
    GameManager::ModeNum = mode;
    GameManager::level_no = level;
    // A fixed seed makes the generator's draws repeat from run to run. Tests that depend on a
    // particular course of the mission pass their own.
    engine::Random::global().seed_with(seed);
    open(scene, 20);
  }
  void start() {
    ASSERT_EQ(run("click /StartPanel/Card/StartButton"), "1\n");
    frames(45);
  }
  // The picture is saved before the caller checks it, so a failed pixel check still leaves its
  // image on disk, and the checks read the same frame that was saved.
  engine::Image shoot(const std::string& file) {
    engine::Image img = capture();
    save(img, test::window_out_dir("guidance") / file);
    return img;
  }
  // Replies other than "1" count as hidden.
  bool shown(const std::string& path) { return run("active " + path) == "1\n"; }
  fps::InputMap& input() { return *world.find_path("/Player/FpsPlayer")->get<fps::InputMap>(); }
  fps::LookInput& look() { return *world.find_path("/Player/FpsPlayer/CameraRig")->get<fps::LookInput>(); }
  fps::WeaponRack& rack() { return *world.find_path("/Player/FpsPlayer/Weapons")->get<fps::WeaponRack>(); }
  fps::PlayerAvatar& avatar() { return *world.find_path("/Player/FpsPlayer")->get<fps::PlayerAvatar>(); }
  InGameGUI& gui() { return *world.find_path("/GameManager")->get<InGameGUI>(); }
  engine::ui::Image& crosshair() { return *world.find_path("/PlayerCanvas/Crosshair")->get<engine::ui::Image>(); }
  // Mean brightness over a grid inside `r`.
  static float mean(const engine::Image& img, Rect r) {
    // Samples lie 4 pixels apart and start 3 pixels inside the edge, which keeps borders out. A
    // 100 by 50 rectangle at the origin gives 24 by 11, or 264 samples; one no more than 6 pixels
    // wide or high gives none, and the result is 0.
    double sum = 0;
    int n = 0;
    for (float y = r.y + 3; y < r.y_max() - 3; y += 4)
      for (float x = r.x + 3; x < r.x_max() - 3; x += 4) {
        sum += luminance(at(img, {x, y}));
        ++n;
      }
    return n ? static_cast<float>(sum / n) : 0;
  }
  void face(engine::Vec3 target) {
    const engine::Vec3 eye = world.find_path("/Player/FpsPlayer")->transform().position();
    // Yaw 0 looks along +z and grows toward +x, so atan2 takes x first; the factor turns radians
    // into degrees. A target 10 units along +x at the same z gives 90. The height difference is
    // ignored and pitch is levelled.
    look().yaw = std::atan2(target.x - eye.x, target.z - eye.z) * 57.29578f;
    look().pitch = 0;
    frames(3);
  }

  engine::prefs::ProfileStore store{":memory:"};
};

// The right thumb's buttons keep a dark backing under their white captions over the sky.
TEST_F(GuidanceWindow, ControlsReadOverAPaleSky) {
  open_scene("1");
  start();
  look().pitch = 60;  // up into the sky
  frames(5);
  const engine::Image img = shoot("pale_sky.png");
  // This pixel is the reference for all four buttons. The assertion after it stops the test if the
  // view missed the sky, since the comparisons would then mean nothing.
  const float sky = luminance(at(img, {640, 560}));  // between the prompts
  ASSERT_GT(sky, 0.55f) << "the view is on the pale sky";
  for (const char* control : {"JumpButton", "WeaponSwitchButton", "GrenadeButton", "CrouchButton"}) {
    const Rect r = rect_of(std::string("/PlayerCanvas/TouchControls/") + control).screen_rect();
    // The ring between caption and rim: the backing, well darker than the sky.
    const Color backing = at(img, {r.center().x, r.y + r.height * 0.22f});
    // The limit follows the measured sky: with a sky of 0.7 the backing must stay below 0.4.
    EXPECT_LT(luminance(backing), sky - 0.3f) << control;
  }
}

TEST_F(GuidanceWindow, RangeWithTheKnifeAndTheRifle) {
  open_scene("range");
  rack().select_weapon(1);
  frames(40);
  shoot("range_rifle.png");
  for (const char* c : {"ZoomButton", "ReloadButton", "FireButton"})
    EXPECT_TRUE(shown(std::string("/PlayerCanvas/TouchControls/") + c)) << c;
  // Scope and reload stay above the lower part of the screen, where the weapon is.
  for (const char* c : {"ZoomButton", "ReloadButton"})
    EXPECT_GT(rect_of(std::string("/PlayerCanvas/TouchControls/") + c).screen_rect().y, screen_height() * 0.36f) << c;

  // The slot comes from the rack, so the test does not depend on where the knife is carried. Of
  // the rifle's controls only FIRE may remain.
  rack().select_weapon(rack().knife_slot);
  frames(40);
  shoot("range_knife.png");
  EXPECT_FALSE(shown("/PlayerCanvas/TouchControls/ZoomButton"));
  EXPECT_FALSE(shown("/PlayerCanvas/TouchControls/ReloadButton"));
  EXPECT_FALSE(shown("/PlayerCanvas/ZoomDial"));
  EXPECT_TRUE(shown("/PlayerCanvas/TouchControls/FireButton"));
}

TEST_F(GuidanceWindow, NoCrosshairOverIronSightsOrTheScope) {
  open_scene("range");
  input().scripted = true;
  const struct {
    int slot;
    const char* file;
  } guns[] = {{1, "iron_sights.png"}, {3, "sniper_scope.png"}};
  // Each gun goes through the whole cycle: crosshair on, off while zoomed, on again after release.
  // The release at the end also matters to the next gun, whose first check expects an unzoomed
  // view.
  for (const auto& g : guns) {
    SCOPED_TRACE(g.file);
    rack().select_weapon(g.slot);
    frames(45);
    EXPECT_TRUE(crosshair().enabled());
    input().zoom_held = true;
    frames(45);
    // Without a real zoom the picture would show the hip view, so the test stops here instead of
    // judging the wrong image.
    ASSERT_TRUE(avatar().zoomed);
    const engine::Image img = shoot(g.file);
    EXPECT_FALSE(crosshair().enabled());
    // No white mark at the centre's arms (the crosshair's shape).
    const Vec2 c(screen_width() / 2.0f, screen_height() / 2.0f);
    // Eight distances on four arms make 32 samples. Up to 7 may be white, which leaves room for
    // bright scenery, but one complete white arm already gives 8 and fails.
    int white = 0;
    for (float d = 12; d <= 26; d += 2)
      for (Vec2 p : {c + Vec2(d, 0), c - Vec2(d, 0), c + Vec2(0, d), c - Vec2(0, d)})
        white += luminance(at(img, p)) > 0.93f ? 1 : 0;
    EXPECT_LT(white, 8);
    input().zoom_held = false;
    frames(30);
    EXPECT_TRUE(crosshair().enabled());
  }
}

TEST_F(GuidanceWindow, TheLoadoutCardHidesTheHudUnderIt) {
  open_scene("1", 1);
  start();
  ASSERT_TRUE(shown("/LoadOutPanel"));
  const engine::Image img = shoot("loadout.png");
  const Rect card = rect_of("/LoadOutPanel/Card").screen_rect();
  // A quiet strip of the card, right of the title: the card's own colour all along.
  const Color ink = at(img, {card.x + 30, card.y + card.height * 0.5f});
  // Fifteen points along one row are compared with the first of them. A HUD element showing
  // through part of the strip would move some samples by more than 0.02.
  for (float x = card.x + 30; x < card.x + 120; x += 6)
    EXPECT_LT(std::abs(luminance(at(img, {x, card.y + card.height * 0.5f})) - luminance(ink)), 0.02f);
}

TEST_F(GuidanceWindow, MarkersLeadToEnemiesInViewAndBehind) {
  open_scene("1", 0, 1, 4);
  start();
  // Soldiers whose factionNum is not 1 count as enemies here. The position is copied, so it stays
  // the aiming point even if that soldier walks on.
  engine::Vec3 first{0.0f};
  for (AI* ai : world.find_all<AI>())
    if (ai->factionNum != 1) {
      first = ai->transform().position();
      break;
    }
  face(first);
  auto& markers = *world.find_path("/PlayerCanvas/HudNavigationCanvas")->get<NavigationMarkers>();
  EXPECT_GE(markers.in_view, 1);
  // Another of the wave's soldiers moved behind the player.
  const engine::Vec3 eye = world.find_path("/Player/FpsPlayer")->transform().position();
  const engine::Vec3 ahead = first - eye;
  // The distance test skips the soldier already faced, allowing for a small move since his
  // position was taken, so that one enemy stays in front while another goes behind.
  for (AI* ai : world.find_all<AI>())
    if (ai->factionNum != 1 && glm::distance(ai->transform().position(), first) > 1) {
      // The direction is flattened before it is normalized, so the soldier lands 12 units away at
      // the player's own height. If the first enemy is at (3, 1, 4) from the player, this one goes
      // to (-7.2, 0, -9.6).
      ai->game_object().transform().set_position(eye - glm::normalize(engine::Vec3(ahead.x, 0, ahead.z)) * 12.0f);
      break;
    }
  frames(3);
  shoot("markers.png");
  EXPECT_GE(markers.in_view, 1);
  EXPECT_GE(markers.out_of_view, 1);
}

TEST_F(GuidanceWindow, AHitFromBehindShowsOnTheRing) {
  open_scene("1");
  start();
  const engine::GameObject* eye = world.find_path("/Player/FpsPlayer/CameraRig/MainCamera");
  // The sources are placed relative to the camera, so the expected sides hold whichever way the
  // mission starts the player facing.
  avatar().apply_damage_from(10, eye->transform().position() - eye->transform().forward() * 15.0f);
  avatar().apply_damage_from(10, eye->transform().position() + eye->transform().right() * 15.0f);
  frames(4);
  const engine::Image img = shoot("damage_direction.png");
  auto& ring = *world.find_path("/PlayerCanvas/DamageDirection")->get<DamageDirection>();
  EXPECT_EQ(ring.shown(), 2);
  // Red below the centre (behind) and to its right.
  const Vec2 c(screen_width() / 2.0f, screen_height() / 2.0f);
  // Half the height would be the ring's outer edge; 0.46 falls just inside it. For a ring 400
  // pixels high that is 184 pixels from the centre.
  const float radius = rect_of("/PlayerCanvas/DamageDirection").screen_rect().height * 0.46f;
  for (Vec2 p : {c - Vec2(0, radius), c + Vec2(radius, 0)}) {
    const Color px = at(img, p);
    // Red must exceed green by a margin, since bright grey or white scenery has a high red value
    // too.
    EXPECT_GT(px.r, px.g + 0.25f) << p.x << " " << p.y;
  }
}

TEST_F(GuidanceWindow, TheFirstLevelPrompts) {
  open_scene("1");
  start();
  shoot("prompts.png");
  EXPECT_TRUE(shown("/PlayerCanvas/TutorialPrompts/TutorialMian"));
  EXPECT_TRUE(shown("/PlayerCanvas/TutorialPrompts/ZoomTut"));
  input().scripted = true;
  // Holding the zoom and letting it go completes the first prompt; the knife prompt must then take
  // its place.
  input().zoom_held = true;
  frames(40);
  input().zoom_held = false;
  frames(2);
  shoot("prompts_knife.png");
  EXPECT_FALSE(shown("/PlayerCanvas/TutorialPrompts/ZoomTut"));
  EXPECT_TRUE(shown("/PlayerCanvas/TutorialPrompts/KillWithKnifeTut"));
}

TEST_F(GuidanceWindow, ThePausePanelsSettings) {
  open_scene("1");
  start();
  ASSERT_EQ(run("click /PlayerCanvas/GamePLayUiCanvas/PauseButton"), "1\n");
  frames(3);
  shoot("pause_settings.png");
  for (const char* part : {"sensitivity_value", "player_speed_slider", "SubtitlesSwitch"})
    EXPECT_TRUE(shown(std::string("/HudPanels/PausePanel/SettingsCard/") + part)) << part;
  ASSERT_EQ(run("click /HudPanels/PausePanel/SettingsCard/SubtitlesSwitch"), "1\n");
  // A missing key would read as -1, so this passes only if the click itself wrote 0 to the
  // profile, with the game still paused.
  EXPECT_EQ(store.get_int("subtitles", -1), 0);
}

TEST_F(GuidanceWindow, TheWinPanelsStarsAgree) {
  open_scene("1");
  start();
  // The count is set before the game ends, and with a value of 1 the panel must show 2 stars.
  GameManager::player_killed = 1;
  gui().game_is_ended(true);
  frames(10);
  shoot("won_banner.png");
  EXPECT_TRUE(shown("/HudPanels/EndBanner"));
  // The banner comes first and the panel replaces it, so the banner is checked early and must be
  // gone by now.
  frames(4 * 60);
  ASSERT_TRUE(shown("/HudPanels/LevelSuccessPanel"));
  EXPECT_FALSE(shown("/HudPanels/EndBanner"));
  shoot("won.png");
  const std::string stars = "/HudPanels/LevelSuccessPanel/CampaignResult/";
  EXPECT_EQ(world.find_path(stars + "YourStars/Value")->get<engine::ui::Text>()->text(), "2");
}

TEST_F(GuidanceWindow, TheLostPanelWithoutTheGun) {
  open_scene("1", 0, 1, 5);
  start();
  // The damage is meant to be far beyond the player's hit points, so one call loses the mission.
  avatar().apply_damage(1e6f);
  frames(3);
  ASSERT_TRUE(shown("/HudPanels/LevelFailPanel"));
  const engine::Image img = shoot("lost.png");
  // Where the hand and gun were (the lower right, right of the card): no dark gun.
  const Rect card = rect_of("/HudPanels/LevelFailPanel/Card").screen_rect();
  // The area runs from 10 pixels right of the card to 10 short of the screen's edge, and from the
  // bottom up to the card's lower edge. A card ending at 900 on a 1280 wide screen leaves x from
  // 910 to 1270. If no area were left, mean would return 0 and the check would fail.
  EXPECT_GT(mean(img, Rect(card.x_max() + 10, 0, screen_width() - card.x_max() - 20, card.y)), 0.05f);
}

TEST_F(GuidanceWindow, TeamDeathmatchEndAndBothScoreboardPages) {
  open_scene("1", 1);
  start();
  // Three different totals are set before the end is declared, so both pages have kills to share
  // out.
  GameManager::SoldiersKilledByPlayerTDM = 9;
  GameManager::soldier_killed = 40;
  GameManager::player_killed = 17;
  gui().game_is_ended(true);
  frames(60);
  shoot("tdm_end_banner.png");
  EXPECT_TRUE(shown("/HudPanels/EndBanner"));
  frames(3 * 60);
  ASSERT_TRUE(shown("/HudPanels/LevelSuccessPanel/TdmSuccessPanel/CharShowPanel"));
  shoot("tdm_squad.png");
  // The four numbers are joined with spaces, so 1 and 23 cannot pass for 12 and 3. They are read
  // before CONTINUE moves on to the second page.
  std::string squad;
  for (int i = 0; i < 4; ++i)
    squad += world.find_path("/HudPanels/LevelSuccessPanel/TdmSuccessPanel/CharShowPanel/Member" + std::to_string(i) +
                             "/Kills")->get<engine::ui::Text>()->text() + " ";
  ASSERT_EQ(run("click /HudPanels/LevelSuccessPanel/TdmSuccessPanel/CharShowPanel/ContinueButton"), "1\n");
  frames(3);
  shoot("tdm_team.png");
  std::string team;
  for (int i = 0; i < 4; ++i)
    team += world.find_path("/HudPanels/LevelSuccessPanel/TdmSuccessPanel/VictoryPanelAfterCharShow/OurColumn/Kills" +
                            std::to_string(i))->get<engine::ui::Text>()->text() + " ";
  // Both strings list the members from 0 to 3, so each member must have the same kills on both
  // pages, not just the same sum.
  EXPECT_EQ(team, squad);
}

}  // namespace
