// The weapon and loadout widgets: the team-mode loadout panel (choice, equipping, the
// damage guard), the bullet row and its fired case, the armory's clip-size pips and
// price, the radar holder and the footer sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "fps/player/player_avatar.h"
#include "fps/rig/player_rig.h"
#include "fps/weapons/weapon_rack.h"
#include "hud/clip_size_controller.h"
#include "hud/clip_size_manager.h"
#include "hud/fired_bullet_anim.h"
#include "hud/footer_sound.h"
#include "hud/in_game_gui.h"
#include "hud/lodout_handler.h"
#include "hud/radar_handler.h"
#include "mission/game_data.h"
#include "mission/game_manager.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::prefs::ProfileStore;

// Makes a blank picture whose size is what matters: the loadout tests compare it with the size a
// button takes on.
engine::SpritePtr sprite(const char* name, int w, int h) {
  return engine::Sprite::whole(std::make_shared<engine::Texture>(engine::Image(w, h), name), name);
}

class WidgetsTest : public ::testing::Test {
 protected:
  engine::World world;
  ProfileStore store{":memory:"};

  // The widgets read the current store and GameManager's static state, so both are set up before a
  // test builds anything.
  WidgetsTest() {
    ProfileStore::set_current(&store);
    GameManager::reset_shared_state();
  }
  // Runs before the members are destroyed, so the current store is cleared while the store still
  // exists, and no static state leaks into the next test.
  ~WidgetsTest() override {
    ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step();
  }
  // Counts 60 steps to a second, so run(0.5f) is 30 steps. Rounding keeps a product just below a
  // whole number from losing a frame.
  void run(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }

  // The active state is set before the caller adds components, so an object made inactive gets its
  // components while inactive.
  GameObject& object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& o = world.create_object(name, parent);
    o.set_active(active);
    return o;
  }
};

// The loadout panel in a mission: the player rig, the HUD with one weapon button per
// loadout, and the panel with its three loadouts, shown as the player spawns.
class LoadoutTest : public WidgetsTest {
 protected:
  static constexpr int kLoadouts = 3;
  fps::PlayerRig rig;
  InGameGUI* hud = nullptr;
  GameObject* panel = nullptr;
  LodoutHandler* loadout = nullptr;
  std::vector<GameObject*> panels, buttons, weapon_buttons;
  // The two pictures differ in size on purpose, so a button's size shows whether it was refitted
  // when its picture changed.
  engine::SpritePtr selected = sprite("selected", 120, 48);
  engine::SpritePtr deselected = sprite("deselected", 100, 40);

  // Builds everything in one batch, so components are created only after the references between
  // them are filled in. The panel starts inactive and opens only in spawn(). Entry i of the
  // panels, buttons and weapon buttons belongs to the same loadout.
  void build() {
    engine::World::Batch batch(world);
    rig = fps::build_player_rig(world);
    rig.input_map->scripted = true;

    hud = &object("GameManager").add<InGameGUI>();
    for (int i = 0; i < kLoadouts; ++i) weapon_buttons.push_back(&object("WeaponButton" + std::to_string(i)));
    hud->WeaponButtons.assign(weapon_buttons.begin(), weapon_buttons.end());

    panel = &object("LoadOutPanel", nullptr, false);
    loadout = &panel->add<LodoutHandler>();
    for (int i = 0; i < kLoadouts; ++i) {
      panels.push_back(&object("LoadOut" + std::to_string(i), panel));
      GameObject& button = object("LoadOutButton" + std::to_string(i), panel);
      button.add<engine::ui::RectTransform>();
      button.add<engine::ui::Image>();
      buttons.push_back(&button);
    }
    loadout->PanelsOfLoadOut.assign(panels.begin(), panels.end());
    loadout->LoadOutButtons.assign(buttons.begin(), buttons.end());
    loadout->InGameGuiScript = hud;
    loadout->SelectedImage = selected;
    loadout->DeSelectedImage = deselected;
    loadout->PlayerWeaponScript = rig.rack;

    // As the mission's builder connects it.
    rig.avatar->damage_allowed = [guard = engine::Ref<LodoutHandler>(loadout)] {
      // The reference yields null once the handler is gone, and then damage is allowed. A panel
      // that no longer exists cannot leave the player protected.
      const LodoutHandler* l = guard.get();
      return !l || l->damage_allowed();
    };
  }

  // Activating the panel is the whole spawn as far as the handler is concerned; it shows the
  // loadout at once, without a step.
  void spawn() { panel->set_active(true); }

  // Exactly the chosen loadout's panel, button picture and HUD weapon button are shown.
  void expect_shown(int chosen) {
    for (int i = 0; i < kLoadouts; ++i) {
      SCOPED_TRACE("loadout " + std::to_string(i));
      const bool is_chosen = i == chosen;
      EXPECT_EQ(panels[i]->active_self(), is_chosen);
      EXPECT_EQ(weapon_buttons[i]->active_self(), is_chosen);
      const auto* image = buttons[i]->get<engine::ui::Image>();
      EXPECT_EQ(image->sprite, is_chosen ? selected : deselected);
      // The button must take the size of its current picture. With loadout 2 chosen, button 2 is
      // 120 x 48 and the other two are 100 x 40.
      const engine::Vec2 native = is_chosen ? engine::Vec2(120, 48) : engine::Vec2(100, 40);
      EXPECT_EQ(buttons[i]->get<engine::ui::RectTransform>()->size_delta, native);
    }
  }
};

TEST_F(LoadoutTest, OpeningShowsTheRememberedLoadoutAndProtectsThePlayer) {
  GameManager::ModeNum = 1;
  store.set_int("SelectedLoadOut", 2);
  build();
  step();
  spawn();
  EXPECT_FALSE(loadout->PlayerCanGetDamage);
  expect_shown(2);
}

TEST_F(LoadoutTest, WithNothingStoredTheFirstLoadoutIsShownAndRemembered) {
  GameManager::ModeNum = 1;
  build();
  step();
  spawn();
  expect_shown(0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.get_int("SelectedLoadOut", -1), 0);
}

TEST_F(LoadoutTest, ALoadoutChosenWhileOpenIsEquippedAndRememberedForTheNextSpawn) {
  GameManager::ModeNum = 1;
  build();
  step();
  ASSERT_EQ(rig.rack->current_weapon, 0);
  spawn();
  run(1.0f);
  loadout->OnLoadOutsPanels(1);
  expect_shown(1);
  EXPECT_EQ(store.get_int("SelectedLoadOut"), 1);

  // The panel's time counts from its opening, not from the choice.
  run(1.9f);
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(rig.rack->current_weapon, 0) << "nothing is equipped while the panel is open";
  run(0.2f);
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(loadout->PlayerCanGetDamage);
  EXPECT_EQ(rig.rack->current_weapon, 1) << "loadout 1 is weapon number 2, slot 1";

  // The next spawn (the respawn starts the rack from the stored weapon first).
  rig.rack->select_weapon(0);
  spawn();
  expect_shown(1);
  run(3.1f);
  EXPECT_FALSE(panel->active_self());
  EXPECT_EQ(rig.rack->current_weapon, 1);
}

TEST_F(LoadoutTest, DamageIsIgnoredOnlyInTeamModeWhileThePanelIsOpen) {
  build();
  step();
  struct Case {
    int mode;
    bool panel_open;
    bool hurt;
  };
  // Sets the handler's flag directly and leaves the panel closed, so only the rule is tested: a
  // hit is ignored when the mode is 1 and the flag is false, and it counts in the other three
  // combinations.
  for (const Case c : {Case{1, true, false}, Case{1, false, true}, Case{0, true, true}, Case{0, false, true}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.panel_open ? ", open" : ", closed"));
    GameManager::ModeNum = c.mode;
    loadout->PlayerCanGetDamage = !c.panel_open;
    EXPECT_EQ(loadout->damage_allowed(), c.hurt);
    // Read again for each case, because hit points lost in one case stay lost in the next.
    const float before = rig.avatar->hit_points;
    rig.avatar->apply_damage(10);
    EXPECT_EQ(rig.avatar->hit_points < before, c.hurt);
  }
}

TEST_F(LoadoutTest, HitsDuringTheFirstSecondsOfATeamSpawnCostNothing) {
  GameManager::ModeNum = 1;
  build();
  step();
  spawn();
  const float full = rig.avatar->hit_points;
  // Hits land at 0, 0.5, 1.0, 1.5 and 2.0 s, and the loop ends at 2.5 s. The 0.6 s that follows
  // closes the panel, after which one hit costs its full 15.
  for (int i = 0; i < 5; ++i) {
    rig.avatar->apply_damage(15);
    run(0.5f);
  }
  EXPECT_EQ(rig.avatar->hit_points, full);
  run(0.6f);
  ASSERT_FALSE(panel->active_self());
  rig.avatar->apply_damage(15);
  EXPECT_EQ(rig.avatar->hit_points, full - 15);
}

TEST_F(LoadoutTest, ShowingThePanelAgainGivesItTheFullTime) {
  GameManager::ModeNum = 1;
  build();
  step();
  spawn();
  run(1.0f);
  // Hiding the panel must drop the time already run. The second showing begins at 2.0 s, so 2.5 s
  // later the clock is at 4.5 s, well past the first showing's end at 3.0 s, yet the panel must
  // still be open with damage blocked. It closes within the next 0.6 s.
  panel->set_active(false);
  run(1.0f);
  spawn();
  run(2.5f);  // past the first showing's three seconds
  EXPECT_TRUE(panel->active_self());
  EXPECT_FALSE(loadout->PlayerCanGetDamage);
  run(0.6f);
  EXPECT_FALSE(panel->active_self());
}

TEST_F(LoadoutTest, AStoredLoadoutWithoutAPanelShowsNoneAndEquipsNothing) {
  GameManager::ModeNum = 1;
  store.set_int("SelectedLoadOut", 7);
  build();
  step();
  // Slot 2 is picked so that an untouched rack can be told from one that fell back to slot 0.
  rig.rack->select_weapon(2);
  spawn();
  for (int i = 0; i < kLoadouts; ++i) {
    EXPECT_FALSE(panels[i]->active_self());
    EXPECT_EQ(buttons[i]->get<engine::ui::Image>()->sprite, deselected);
    EXPECT_FALSE(weapon_buttons[i]->active_self());
  }
  run(3.1f);
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(loadout->PlayerCanGetDamage);
  EXPECT_EQ(rig.rack->current_weapon, 2) << "weapon number 8 is no slot of the rack";
}

// The bullet row: icons 0..5 (entry 0 is the row's own picture) and the fired case.
class BulletRowTest : public WidgetsTest {
 protected:
  std::vector<GameObject*> bullets;
  GameObject* fired = nullptr;
  FiredBulletAnim* flight = nullptr;
  clip_size_manager* row = nullptr;

  // The shared clip size is set before the batch ends because the row reads it when it starts. Six
  // icons are made, entries 0 to 5, and the fired case begins hidden at its resting place of (10,
  // 20), to which it must return after each flight.
  void build(int shared_clip_size) {
    game_data::Instance()->ist_clip_size = shared_clip_size;
    engine::World::Batch batch(world);
    GameObject& row_object = object("BulletRow");
    row_object.add<engine::ui::RectTransform>();
    for (int i = 0; i < 6; ++i) bullets.push_back(&object("Bullet" + std::to_string(i), &row_object));
    // Entry 0 starts hidden: nothing may show it.
    bullets[0]->set_active(false);
    fired = &object("FiredBullet", &row_object, false);
    fired->add<engine::ui::RectTransform>().place({0.5f, 0.5f}, {10, 20}, {8, 24});
    fired->add<engine::ui::Image>();
    flight = &fired->add<FiredBulletAnim>();
    row = &row_object.add<clip_size_manager>();
    row->bullets.assign(bullets.begin(), bullets.end());
    row->fired_bullet_anim = *fired;
  }

  // Bullet k is shown when the number is at least k: 4 shows entries 1 to 4 and hides 5, 9 shows
  // all five and -2 shows none.
  void expect_bullets(int numbers) {
    EXPECT_FALSE(bullets[0]->active_self()) << "entry 0 is never changed";
    for (int k = 1; k < 6; ++k) EXPECT_EQ(bullets[k]->active_self(), numbers >= k) << "bullet " << k;
  }
};

TEST_F(BulletRowTest, StartShowsTheSharedClipSizeWithoutAShot) {
  build(3);
  step();
  expect_bullets(3);
  // The starting count becomes the one later calls are compared with, so filling the row at the
  // start is not taken for a shot.
  EXPECT_EQ(row->last_time_bullets, 3);
  EXPECT_FALSE(fired->active_self());
}

TEST_F(BulletRowTest, EachIconFromEntryOneShowsExactlyWhenTheNumberReachesIt) {
  build(5);
  step();
  // The numbers go up and down, so icons have to be hidden again as well as shown, and values
  // beyond either end of the row must do no harm.
  for (int numbers : {0, 1, 4, 5, 9, -2, 2}) {
    SCOPED_TRACE(numbers);
    row->set_bullet_active(numbers);
    expect_bullets(numbers);
  }
}

TEST_F(BulletRowTest, TheFiredCasePlaysOnADropOnly) {
  build(5);
  step();
  struct Call {
    int numbers;
    bool fired;
  };
  // Same count, a drop, the same count again, a refill, a drop after the refill.
  for (const Call c : {Call{5, false}, Call{4, true}, Call{4, false}, Call{5, false}, Call{3, true}, Call{0, true}}) {
    SCOPED_TRACE(c.numbers);
    row->set_bullet_active(c.numbers);
    EXPECT_EQ(fired->active_self(), c.fired);
    EXPECT_EQ(row->last_time_bullets, c.numbers);
    // Without this wait a case still flying from the previous call would look like one fired by
    // the next.
    run(1.0f);  // the case lands and hides
    ASSERT_FALSE(fired->active_self());
  }
}

TEST_F(BulletRowTest, TheFiredCaseFliesFadesHidesAndRestartsOnTheNextShot) {
  build(5);
  step();
  auto* rt = fired->get<engine::ui::RectTransform>();
  auto* image = fired->get<engine::ui::Image>();
  row->set_bullet_active(4);
  // The throw sets the place and full opacity at once, before any step has run.
  EXPECT_EQ(rt->anchored_position, engine::Vec2(10, 20));
  EXPECT_EQ(image->color.a, 1.0f);
  // Ten frames are about 0.17 s, enough to be moving up and to the right and partly faded, but not
  // yet landed.
  step(10);
  const engine::Vec2 mid_flight = rt->anchored_position;
  EXPECT_GT(mid_flight.x, 10.0f);
  EXPECT_GT(mid_flight.y, 20.0f);
  EXPECT_LT(image->color.a, 1.0f);
  EXPECT_GT(image->color.a, 0.0f);

  // A shot while the case is in the air throws it again from the row.
  row->set_bullet_active(3);
  EXPECT_TRUE(fired->active_self());
  EXPECT_EQ(flight->progress(), 0.0f);
  EXPECT_EQ(rt->anchored_position, engine::Vec2(10, 20));
  EXPECT_EQ(image->color.a, 1.0f);

  // The second shot put progress back to zero, so a whole duration is needed from here, plus three
  // frames of margin.
  run(flight->duration + 0.05f);
  EXPECT_FALSE(fired->active_self());
  EXPECT_EQ(rt->anchored_position, engine::Vec2(10, 20)) << "back at rest for the next shot";
  EXPECT_EQ(image->color.a, 1.0f);
}

// The armory's clip-size widget of weapon 2: pips 1..3, prices by level.
class ClipSizeWidgetTest : public WidgetsTest {
 protected:
  GameObject* widget = nullptr;
  GameObject* button = nullptr;
  engine::ui::Text* price = nullptr;
  std::vector<GameObject*> blips;
  clip_size_controller* controller = nullptr;

  // The batch lets the controller find its button, price text, blips and prices in place when it
  // is created. Entry n of the prices is the cost of reaching level n.
  void build(std::vector<int> prices = {0, 100, 250, 500}) {
    engine::World::Batch batch(world);
    widget = &object("ClipSize");
    for (int i = 0; i < 4; ++i) blips.push_back(&object("Blip" + std::to_string(i), widget));
    blips[0]->set_active(false);
    button = &object("UpgradeButton", widget);
    price = &object("Price", widget).add<engine::ui::Text>();
    // A leftover text, so a price that is never written shows up in the test.
    price->set_text("old");
    controller = &widget->add<clip_size_controller>();
    controller->weapon_number = 2;
    controller->upgrade_btn = *button;
    controller->upgrade_price_text = price;
    controller->blips.assign(blips.begin(), blips.end());
    controller->upgrade_prices = std::move(prices);
  }

  // Shown again with another stored level, as when the armory page opens.
  void show_level(int level) {
    widget->set_active(false);
    store.set_int("weapon_2_clipsize", level);
    widget->set_active(true);
  }
};

TEST_F(ClipSizeWidgetTest, AnAbsentLevelIsWrittenAsTheInitialValueAndShown) {
  build();
  EXPECT_EQ(controller->weapon_name, "2");
  // With nothing stored, level 1 is written back, pip 1 is lit and the price shown is that of
  // level 2, 250.
  EXPECT_EQ(store.get_int("weapon_2_clipsize", -1), 1);
  EXPECT_TRUE(blips[1]->active_self());
  EXPECT_FALSE(blips[2]->active_self());
  EXPECT_EQ(price->text(), "250");
}

TEST_F(ClipSizeWidgetTest, AStoredLevelIsKept) {
  // Zero is a real level and must not be treated as absent and replaced by the initial 1.
  store.set_int("weapon_2_clipsize", 0);
  build();
  EXPECT_EQ(store.get_int("weapon_2_clipsize", -1), 0);
}

TEST_F(ClipSizeWidgetTest, PipsButtonAndPriceFollowTheStoredLevel) {
  // The fifth price makes sure that level 3 loses its button because it is the final level, not
  // because the price list ran out.
  build({0, 100, 250, 500, 900});  // a price past the final level is never offered
  struct Case {
    int level;
    int pips;
    bool button;
    const char* price;
  };
  // Level n lights pips 1 to n and offers the price at n + 1, so level 1 shows 250. Levels 3 and 5
  // light all three pips and offer nothing, while -1 lights none and shows entry 0, the price 0.
  for (const Case c : {Case{0, 0, true, "100"}, Case{1, 1, true, "250"}, Case{2, 2, true, "500"},
                       Case{3, 3, false, ""}, Case{5, 3, false, ""}, Case{-1, 0, true, "0"}}) {
    SCOPED_TRACE(c.level);
    show_level(c.level);
    EXPECT_FALSE(blips[0]->active_self()) << "entry 0 is never changed";
    for (int k = 1; k < 4; ++k) EXPECT_EQ(blips[k]->active_self(), k <= c.pips) << "pip " << k;
    EXPECT_EQ(button->active_self(), c.button);
    EXPECT_EQ(price->text(), c.price);
  }
}

TEST_F(ClipSizeWidgetTest, ALevelWithoutAPriceIsNotOffered) {
  // Two prices cover levels 0 and 1 only. At level 0 the upgrade costs 100; at level 1 the button
  // and price go away, but the pip already earned stays lit.
  build({0, 100});
  show_level(0);
  EXPECT_TRUE(button->active_self());
  EXPECT_EQ(price->text(), "100");
  show_level(1);  // level 2 has no price
  EXPECT_FALSE(button->active_self());
  EXPECT_EQ(price->text(), "");
  EXPECT_TRUE(blips[1]->active_self());
}

TEST_F(WidgetsTest, TheHudSwitchesOnTheRadarItsHolderKeeps) {
  GameObject& canvas = object("HudCanvas");
  canvas.set_tag("HudCanvas");
  GameObject& radar = object("Radar", &canvas, false);
  // The holder is filled in before InGameGUI is added, because there is no batch here and the
  // radar has to be found and switched on by the time add returns.
  canvas.add<RadarHandler>().Radar = radar;
  InGameGUI& gui = object("GameManager").add<InGameGUI>();
  EXPECT_EQ(gui.Radar.get(), &radar);
  EXPECT_TRUE(radar.active_self());
}

TEST_F(WidgetsTest, TheFooterSoundPlaysItsObjectsSourceFromTheStart) {
  // 44100 samples at 22050 per second make two seconds of sound, long enough to be still playing
  // after the 30 frames below.
  std::vector<float> samples(44100, 0.1f);
  GameObject& footer = object("Footer");
  auto& source = footer.add<engine::audio::AudioSource>();
  // Turned off so that the silence after the first step proves that FooterSound does not play by
  // itself.
  source.set_play_on_awake(false);
  source.set_clip(engine::audio::AudioClip::from_float_samples("footer", samples, 1, 22050));
  footer.add<FooterSound>();
  step();
  EXPECT_FALSE(source.is_playing());

  // The message is matched by the method's exact spelling, capital L included, and the result is
  // true because a receiver was found.
  EXPECT_TRUE(footer.send_message("PLaySound"));
  step(30);
  EXPECT_TRUE(source.is_playing());
  EXPECT_GT(source.time(), 0.3f);
  // Called half a second into the sound, so a time near zero can only come from a restart.
  footer.get<FooterSound>()->PLaySound();
  EXPECT_LT(source.time(), 0.05f) << "played again from its start";
  // Two plays in all: the one sent as a message and the direct call, which starts a new play
  // although the first had not ended.
  EXPECT_EQ(world.service<engine::audio::AudioSystem>().null_backend()->plays_of("footer"), 2u);
}

}  // namespace
