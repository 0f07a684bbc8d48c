// The HUD's player readouts: the status feed (health, rounds, kills, subtitle backdrop),
// the radar's dots, and the avatar's damage hooks into the HUD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/player/player_avatar.h"
#include "fps/rig/player_rig.h"
#include "fps/soldiers/soldier_brain.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "hud/clip_size_manager.h"
#include "hud/hud_hooks.h"
#include "hud/in_game_gui.h"
#include "hud/lodout_handler.h"
#include "hud/player_status_feed.h"
#include "hud/radar_scope.h"
#include "mission/game_manager.h"
#include "view/health_bar_controller.h"
#include "view/pain_fade.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Text;

class Readouts : public ::testing::Test {
 protected:
  // Fewer icons than a clip may hold, so the row's upper bound gets tested as well.
  static constexpr int kIcons = 10;

  void SetUp() override {
    engine::Log::set_stderr(false);
    // The mission counters are static and outlive a test, so they are cleared here and again in
    // TearDown.
    GameManager::reset_shared_state();
    engine::prefs::ProfileStore::set_current(&store);
    engine::Random::global().seed_with(5);
    engine::World::Batch batch(world);
    rig = fps::build_player_rig(world);
    GameObject& hud = world.create_object("Hud");
    gui = &hud.add<InGameGUI>();
    kills = &text(hud, "Kills");
    gui->enemies_killed_count = *kills;

    GameObject& canvas = world.create_object("Canvas");
    GameObject& track = world.create_object("Track", &canvas);
    bar = &track.add<health_bar_controller>();
    fill = &world.create_object("Fill", &track);
    bar->fg_object = *fill;
    GameObject& row = world.create_object("Row", &canvas);
    row_manager = &row.add<clip_size_manager>();
    // Entry 0 is the row itself and the icons follow from index 1, so round k sits at index k.
    // rounds_shown() starts at 1 for the same reason.
    row_manager->bullets.emplace_back(row);
    for (int i = 0; i < kIcons; ++i) row_manager->bullets.emplace_back(world.create_object("Round", &row));
    casing = &world.create_object("Casing", &canvas);
    casing->set_active(false);
    row_manager->fired_bullet_anim = *casing;
    backdrop = &world.create_object("Backdrop", &canvas);
    backdrop->set_active(false);

    // The feed is wired by hand to the objects built above. From here on the tests change game
    // state, step the world and read what the feed wrote.
    feed = &canvas.add<PlayerStatusFeed>();
    feed->avatar = *rig.avatar;
    feed->health_bar = *bar;
    feed->bullet_row = *row_manager;
    feed->ammo_text = text(canvas, "Ammo");
    feed->health_text = text(canvas, "Health");
    feed->gui = *gui;
    feed->subtitle_text = text(canvas, "Subtitle");
    feed->subtitle_backdrop = *backdrop;
  }
  void TearDown() override {
    // The current store is a global pointer to this fixture's member, so it has to be cleared
    // before the fixture is destroyed.
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
    engine::Log::set_stderr(true);
  }

  Text& text(GameObject& parent, const char* name) { return world.create_object(name, &parent).add<Text>(); }
  std::string ammo() { return feed->ammo_text->text(); }
  std::string health() { return feed->health_text->text(); }
  int rounds_shown() {
    int n = 0;
    for (size_t k = 1; k < row_manager->bullets.size(); ++k) n += row_manager->bullets[k]->active_self() ? 1 : 0;
    return n;
  }
  // Needs a weapon in hand, and the reference follows the selection: after select_weapon() a new
  // call gives another gun.
  fps::GunUnit& gun() { return *rig.rack->current(); }

  // Declared ahead of the world and so destroyed after it, which keeps the store alive while the
  // world's objects go.
  engine::prefs::ProfileStore store{":memory:"};
  engine::World world;
  fps::PlayerRig rig;
  InGameGUI* gui = nullptr;
  Text* kills = nullptr;
  health_bar_controller* bar = nullptr;
  GameObject* fill = nullptr;
  clip_size_manager* row_manager = nullptr;
  GameObject* casing = nullptr;
  GameObject* backdrop = nullptr;
  PlayerStatusFeed* feed = nullptr;
};

TEST_F(Readouts, HealthFollowsTheHitPointsAndIsWrittenOnlyWhenItChanges) {
  world.step();
  EXPECT_EQ(health(), "100");
  EXPECT_FLOAT_EQ(fill->transform().local_scale().x, 1.0f);
  // Left alone, an unchanged value is not written again.
  feed->health_text->set_text("untouched");
  // The marker text survives this frame only if the feed compares with the last value before it
  // writes.
  world.step();
  EXPECT_EQ(health(), "untouched");

  // 25 off a full 100 leaves 75 in the text and 0.75 as the fill's x scale, so the bar shrinks by
  // scaling.
  rig.avatar->apply_damage(25);
  world.step();
  EXPECT_EQ(health(), "75");
  EXPECT_FLOAT_EQ(fill->transform().local_scale().x, 0.75f);
  EXPECT_EQ(gui->player_health, 75);
  // A heal reaches the controller too, not only the hits.
  rig.avatar->heal(10);
  world.step();
  EXPECT_EQ(health(), "85");
  EXPECT_EQ(gui->player_health, 85);
}

// The share is hit points over maximum times 100, rounded to the nearest whole and held within 0
// to 100. 55 of 110 gives 50, 0.6 of 100 rounds up to 1, and 150 of 100 stops at 100. A maximum of
// 0 gives 0 rather than a division by zero.
TEST_F(Readouts, HealthIsAShareOfTheMaximumRoundedAndBounded) {
  struct Case {
    float hit_points, maximum;
    int shown;
  };
  for (const Case& c : {Case{100, 100, 100}, Case{55, 110, 50}, Case{0.4f, 100, 0}, Case{0.6f, 100, 1},
                        Case{-20, 100, 0}, Case{150, 100, 100}, Case{30, 0, 0}})
    EXPECT_EQ(PlayerStatusFeed::health_percent(c.hit_points, c.maximum), c.shown)
        << c.hit_points << " of " << c.maximum;
}

TEST_F(Readouts, RoundsFollowTheGunInHandAndOnlyAShotThrowsACase) {
  world.step();
  const int clip = gun().bullets_left;
  // The clip is cut to 2 below, which counts as a shot only if it held more before.
  ASSERT_GT(clip, 2);
  EXPECT_EQ(ammo(), std::to_string(clip) + " | " + std::to_string(gun().ammo));
  // A clip larger than the row lights all ten icons and no more; the text still gives the full
  // number.
  EXPECT_EQ(rounds_shown(), std::min(clip, kIcons));
  EXPECT_FALSE(casing->active_self());

  // The count is written directly, with no shot fired, so the casing comes from the feed seeing
  // fewer rounds in the same gun.
  gun().bullets_left = 2;
  world.step();
  EXPECT_EQ(rounds_shown(), 2);
  EXPECT_TRUE(casing->active_self()) << "a shot";
  EXPECT_EQ(ammo(), "2 | " + std::to_string(gun().ammo));

  // Another gun: its count, without a case even when it holds fewer rounds.
  casing->set_active(false);
  int other = -1;
  // Looks for any other ordinary gun. Empty slots, grenades and melee weapons are passed over,
  // since their ammo text follows other rules; the last match wins, and -1 means there was none.
  for (int slot = 0; slot < static_cast<int>(rig.rack->weapons.size()); ++slot) {
    const fps::GunUnit* g = rig.rack->gun(slot);
    if (g && slot != rig.rack->current_weapon && !g->is_grenade() && !g->is_melee()) other = slot;
  }
  ASSERT_GE(other, 0);
  // One round is fewer than the 2 last shown, so a feed that compared counts without noticing the
  // change of gun would throw a case here.
  rig.rack->gun(other)->bullets_left = 1;
  rig.rack->select_weapon(other);
  world.step();
  EXPECT_EQ(rounds_shown(), 1);
  EXPECT_FALSE(casing->active_self());

  // A grenade counts what is left to throw; the knife shows nothing.
  rig.rack->select_weapon(rig.rack->grenade_slot);
  world.step();
  EXPECT_EQ(ammo(), std::to_string(gun().ammo));
  rig.rack->select_weapon(rig.rack->knife_slot);
  world.step();
  EXPECT_EQ(ammo(), "");
  EXPECT_EQ(rounds_shown(), 0);
}

TEST_F(Readouts, KillsAndTheSubtitleBackdropFollowAsTheyHappen) {
  world.step();
  EXPECT_EQ(kills->text(), "0");
  // Setting the static counter is enough: the readout picks it up on the next frame without being
  // told.
  GameManager::soldier_killed = 4;
  world.step();
  EXPECT_EQ(kills->text(), "4");

  EXPECT_FALSE(backdrop->active_self());
  // The backdrop follows the text itself, shown while it is non-empty and hidden again once it is
  // cleared.
  feed->subtitle_text->set_text("Open fire!");
  world.step();
  EXPECT_TRUE(backdrop->active_self());
  feed->subtitle_text->set_text("");
  world.step();
  EXPECT_FALSE(backdrop->active_self());
}

// The offset is turned so that the view direction points up the disc. With forward (fx, fy) at
// unit length, the expected points are x = ox * fy - oy * fx and y = ox * fx + oy * fy. For (-3,
// -4) and forward (0, -2), forward becomes (0, -1) and the result is (3, 4). A zero forward has no
// direction, so the offset stays as it was.
TEST(RadarScopeDisc, SoldiersTurnWithTheView) {
  struct Case {
    Vec2 offset, forward, on_disc;
  };
  const Case cases[] = {
      {{0, 10}, {0, 1}, {0, 10}},   // ahead, looking along +z
      {{10, 0}, {0, 1}, {10, 0}},   // to the right
      {{10, 0}, {1, 0}, {0, 10}},   // looking right, he is ahead
      {{0, -10}, {1, 0}, {10, 0}},  // ... and one behind the old view is now on the right
      {{-3, -4}, {0, -2}, {3, 4}},  // looking back, any length of forward
      {{5, 5}, {0, 0}, {5, 5}},     // no heading: as in the world
  };
  for (const Case& c : cases) {
    const Vec2 p = RadarScope::to_disc(c.offset, c.forward);
    EXPECT_NEAR(p.x, c.on_disc.x, 1e-4f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(p.y, c.on_disc.y, 1e-4f) << c.offset.x << "," << c.offset.y;
  }
}

TEST_F(Readouts, TheRadarShowsLivingSoldiersInRangeByTheirSide) {
  GameObject& roster_object = world.create_object(fps::kRosterObjectName);
  auto& roster = roster_object.add<fps::SoldierRoster>();
  GameObject& disc = world.create_object("Radar");
  auto& radar = disc.add<RadarScope>();
  radar.avatar = *rig.avatar;
  // A range of 50 drawn on a radius of 100 puts two disc units to each world unit.
  radar.range = 50;
  radar.radius = 100;
  // Three dots for two soldiers that qualify, so one is left over to prove that unused dots stay
  // hidden.
  for (int i = 0; i < 3; ++i) {
    GameObject& dot = world.create_object("Dot", &disc);
    dot.add<engine::ui::RectTransform>();
    dot.add<engine::ui::Image>();
    dot.set_active(false);
    radar.dots.emplace_back(dot);
  }
  const engine::Vec3 at = rig.avatar->transform().position();
  // A fallen soldier is one whose brain is disabled; he stays in the roster, and the radar has to
  // skip him. Offsets are taken from the avatar, so the test doesn't depend on where the rig
  // stands.
  auto soldier = [&](engine::Vec3 offset, int faction, bool alive) {
    GameObject& o = world.create_object("Soldier");
    o.transform().set_position(at + offset);
    auto& brain = o.add<fps::SoldierBrain>();
    brain.factionNum = faction;
    brain.set_enabled(alive);
    roster.brains.emplace_back(brain);
  };
  soldier({0, 0, 25}, 2, true);   // an enemy halfway to the rim
  soldier({-10, 0, 0}, 1, true);  // a team-mate on the left
  soldier({0, 0, 80}, 2, true);   // too far
  soldier({5, 0, 5}, 2, false);   // fallen
  world.step();
  world.step();
  // The third soldier is out at 80 against a range of 50. The fourth is about 7 away, so his
  // disabled brain is what rules him out.
  ASSERT_EQ(radar.shown, 2);
  EXPECT_FALSE(radar.dots[2]->active_self());
  const engine::Vec3 look = rig.main_camera->transform().forward();
  // The heading is read from the camera, so no fixed view direction is assumed. The enemy at 25
  // lands 50 units from the centre, half of the radius.
  const Vec2 ahead = RadarScope::to_disc({0, 25}, {look.x, look.z}) * 2.0f;
  const Vec2 placed = radar.dots[0]->get<engine::ui::RectTransform>()->anchored_position;
  EXPECT_NEAR(placed.x, ahead.x, 1e-3f);
  EXPECT_NEAR(placed.y, ahead.y, 1e-3f);
  // Dots are handed out in roster order: dot 0 is the enemy added first, dot 1 the team-mate.
  EXPECT_EQ(radar.dots[0]->get<engine::ui::Image>()->color, radar.enemy_color);
  EXPECT_EQ(radar.dots[1]->get<engine::ui::Image>()->color, radar.friend_color);
}

// The avatar's hooks: the blood overlay on each hit, the loadout's say on
// whether a hit counts, the head-shot popup.
class HudHooks : public Readouts {
 protected:
  // Builds the targets in both cases but passes null for them when with_everything is false, so a
  // test can check that an unconnected target stays untouched.
  void connect(bool with_everything) {
    GameObject& overlay = world.create_object("Overlay");
    auto& image = overlay.add<engine::ui::Image>();
    // Fully transparent at the start, so any alpha seen later comes from a hit.
    image.color = engine::Color(1, 1, 1, 0);
    pain = &overlay.add<PainFade>();
    GameObject& popup = world.create_object("HeadShot");
    gui->HeadShotImage = popup.add<engine::ui::Image>();
    popup.set_active(false);
    GameObject& panel = world.create_object("LoadOut");
    panel.set_active(false);
    loadout = &panel.add<LodoutHandler>();
    if (with_everything)
      connect_hud_hooks(*rig.avatar, gui, pain, loadout);
    else
      connect_hud_hooks(*rig.avatar, nullptr, nullptr, nullptr);
    world.step();
  }
  PainFade* pain = nullptr;
  LodoutHandler* loadout = nullptr;
};

TEST_F(HudHooks, AHitShowsBloodAndTheHudLearnsTheHealth) {
  connect(true);
  rig.avatar->apply_damage(40);
  // Checked without a step, because the hook runs inside apply_damage(); the health number below
  // waits for the feed's next frame.
  EXPECT_NEAR(pain->painImageComponent->color.a, rig.avatar->pain_color.a, 1e-5f);
  world.step();  // the status feed passes the health on
  EXPECT_EQ(gui->player_health, 60);
  rig.avatar->report_head_shot();
  EXPECT_TRUE(gui->HeadShotImage->game_object().active_self());
}

// The shield needs both conditions, mode 1 and PlayerCanGetDamage false. The first hit of 40 is
// refused, the same hit in mode 0 counts, and 10 more in mode 1 with damage allowed bring the loss
// to 50.
TEST_F(HudHooks, TheOpenLoadoutPanelShieldsOnlyInTeamDeathmatch) {
  connect(true);
  loadout->PlayerCanGetDamage = false;
  GameManager::ModeNum = 1;
  rig.avatar->apply_damage(40);
  EXPECT_FLOAT_EQ(rig.avatar->hit_points, rig.avatar->maximum_hit_points);
  GameManager::ModeNum = 0;
  rig.avatar->apply_damage(40);
  EXPECT_FLOAT_EQ(rig.avatar->hit_points, rig.avatar->maximum_hit_points - 40);
  GameManager::ModeNum = 1;
  loadout->PlayerCanGetDamage = true;
  rig.avatar->apply_damage(10);
  EXPECT_FLOAT_EQ(rig.avatar->hit_points, rig.avatar->maximum_hit_points - 50);
}

TEST_F(HudHooks, WithoutItsTargetsEveryHitCounts) {
  connect(false);
  // Mode 1 is the one in which a connected loadout could refuse the hit, so the full 30 lost shows
  // that no loadout was asked.
  GameManager::ModeNum = 1;
  rig.avatar->apply_damage(30);
  // With no HUD connected the report has to pass without effect; the popup exists but stays
  // hidden.
  rig.avatar->report_head_shot();
  EXPECT_FLOAT_EQ(rig.avatar->hit_points, rig.avatar->maximum_hit_points - 30);
  EXPECT_FALSE(gui->HeadShotImage->game_object().active_self());
}

}  // namespace
