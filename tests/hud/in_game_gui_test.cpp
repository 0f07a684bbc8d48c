#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "hud_fixture.h"

namespace hud_test {
namespace {

// The rating button and the share plug-in's behaviour as the HUD finds them: by class name.
class RateUsCheckStandIn : public engine::Behaviour {
 public:
  int calls = 0;
  void Do_Rate_Us_Things() { ++calls; }
  // The lookup goes by the registered string, so this class answers for "rate_us_check" whatever
  // its C++ name is.
  static void reflect(engine::Reflect<RateUsCheckStandIn>& r) {
    r.name("rate_us_check");
    r.method("Do_Rate_Us_Things", &RateUsCheckStandIn::Do_Rate_Us_Things);
  }
};

// Counts the requests to share, so a test can tell a share that reached the plug-in from one that
// only paid the bonus.
class ShareStandIn : public engine::Behaviour {
 public:
  int shares = 0;
  void share_game() { ++shares; }
  static void reflect(engine::Reflect<ShareStandIn>& r) {
    r.name("Share");
    r.method("share_game", &ShareStandIn::share_game);
  }
};

// The ad content's link table as the HUD finds it: by class name.
class LinksStandIn : public engine::Behaviour {
 public:
  std::string rate_us_link = "https://play.google.com/store/apps/details?id=com.ravelin.strike";
  // A script address, neither a web page nor a store link, so opening it must be refused while the
  // link above goes through.
  std::string more_games_link = "javascript:alert(1)";
  static void reflect(engine::Reflect<LinksStandIn>& r) {
    r.name("links");
    r.field("rate_us_link", &LinksStandIn::rate_us_link);
    r.field("more_games_link", &LinksStandIn::more_games_link);
  }
};

using InGameGUITest = HudFixture;

TEST_F(InGameGUITest, CreationAndFirstFrameSetTheHudUp) {
  level = 7;
  // No frame has run yet, so the checks down to the next step() see creation-time effects alone.
  build();
  EXPECT_TRUE(shown(radar)) << "the radar of the HudCanvas holder is switched on at creation";
  EXPECT_EQ(player_deaths_count->text(), "0") << "the counts are shown from creation on";
  EXPECT_EQ(enemy_death_count->text(), "0");
  // The fallback of -1 tells an absent key from a stored 0.
  EXPECT_EQ(store.get_int(keys::AutoShoot, -1), 1) << "an absent preference is written on";
  EXPECT_TRUE(crosshair->IsAutoShootAllowed);
  EXPECT_TRUE(gui->Active);
  EXPECT_EQ(auto_shoot_image->sprite, on_sprite);
  EXPECT_FALSE(store.has_key(keys::video_watched));

  // Spoils the text on purpose: reading "0" after the step proves that the count is written a
  // second time and is not left over from creation.
  player_deaths_count->set_text("-");
  step();
  EXPECT_EQ(gui->level_no, 7);
  EXPECT_EQ(gui->store_controller.get(), items);
  EXPECT_EQ(gui->ads_obj.get(), &ads->game_object());
  EXPECT_EQ(store.get_int(keys::video_watched, -1), 0);
  EXPECT_EQ(gui->player_health, 100);
  EXPECT_EQ(gui->shield_value, 0);
  EXPECT_EQ(gui->Mode, 0);
  EXPECT_EQ(player_deaths_count->text(), "0") << "and again before the first frame";
  EXPECT_EQ(gui->total_air_strikes, store.get_int(keys::air_strike_count));
}

// The kill notice is shown afresh for each kill, not for a refresh of the counts that
// carries no new kill (a player death in team deathmatch).
TEST_F(InGameGUITest, KillNoticeShowsAgainOnEachKillOnly) {
  build();
  // Counts activations. The notice remains active after each update, so its flag alone could not
  // show that it was switched off and on again.
  struct Flip : engine::Behaviour {
    int showings = 0;
    void on_enable() override { ++showings; }
  };
  engine::GameObject& notice = world.create_object("KillNotice");
  // Made inactive before the behaviour is added, so adding it does not count as a showing.
  notice.set_active(false);
  Flip& seen = notice.add<Flip>();
  gui->KillNotice = notice;
  struct Step {
    int kills, deaths;
    int showings;
  };
  // The second and fifth steps raise the deaths alone and must not show the notice again. The
  // fourth jumps from 2 kills to 4 and still counts as one showing, taking the total from 2 to 3.
  const Step steps[] = {{1, 0, 1}, {1, 1, 1}, {2, 1, 2}, {4, 1, 3}, {4, 2, 3}};
  for (const Step& st : steps) {
    GameManager::soldier_killed = st.kills;
    GameManager::player_killed = st.deaths;
    gui->UpdateDeathCounts();
    EXPECT_EQ(seen.showings, st.showings) << st.kills << " kills, " << st.deaths << " deaths";
    EXPECT_TRUE(notice.active_self());
  }
}

TEST_F(InGameGUITest, StoredValuesAndMissingObjectsAreLeftAlone) {
  with_ads = false;
  with_store_controller = false;
  with_radar = false;
  // A value other than the default 0 shows that the first frame writes this key only when it is
  // absent.
  store.set_int(keys::video_watched, 3);
  // A stored 0 means switched off and must not be mistaken for an absent key, which would be
  // written as 1.
  store.set_int(keys::AutoShoot, 0);
  build_and_start();
  EXPECT_EQ(store.get_int(keys::video_watched), 3);
  EXPECT_FALSE(gui->ads_obj);
  EXPECT_FALSE(gui->store_controller);
  EXPECT_FALSE(crosshair->IsAutoShootAllowed);
  EXPECT_FALSE(gui->Active);
  EXPECT_EQ(auto_shoot_image->sprite, off_sprite);

  // Without the service object and the controller the buttons do nothing, quietly.
  gui->total_air_strikes = 1;
  gui->paused_btn_pressed();
  // One strike in stock takes the press past the empty-stock branch that opens the store, up to
  // the point where the controller is needed.
  gui->air_strike_pressed();
  gui->medi_kit_pressed();
  gui->refresh_values();
  // Pausing still works when there is no ad service to call.
  EXPECT_TRUE(shown(pause_panel));
}

TEST_F(InGameGUITest, AutoShootButtonFlipsPermissionPreferenceAndPicture) {
  build_and_start();
  ASSERT_TRUE(gui->Active);
  gui->AutoShootButtonPressed();
  EXPECT_FALSE(gui->Active);
  EXPECT_FALSE(crosshair->IsAutoShootAllowed);
  EXPECT_EQ(store.get_int(keys::AutoShoot, -1), 0);
  EXPECT_EQ(auto_shoot_image->sprite, off_sprite);
  // The second press must bring back all four states, which shows that the button toggles and does
  // not merely switch off.
  gui->AutoShootButtonPressed();
  EXPECT_TRUE(gui->Active);
  EXPECT_TRUE(crosshair->IsAutoShootAllowed);
  EXPECT_EQ(store.get_int(keys::AutoShoot, -1), 1);
  EXPECT_EQ(auto_shoot_image->sprite, on_sprite);
  EXPECT_EQ(sounds->clicks, 2);
}

TEST_F(InGameGUITest, PauseFreezesTheMissionAndResumeReleasesIt) {
  build_and_start();
  gui->AutoShootButtonPressed();  // off: resuming must not switch it on
  gui->AutoShootButtonPressed();  // on again
  // Taken after the two presses above, so the count further down covers pause and resume alone.
  const int clicks = sounds->clicks;

  gui->paused_btn_pressed();
  // The new time scale is only pending at this point. It takes effect with the next step, which is
  // why the world's own time is checked after one.
  EXPECT_EQ(world.pending_time_scale(), 0.0f);
  EXPECT_EQ(gui->Mode, 1);
  EXPECT_TRUE(shown(pause_panel));
  EXPECT_FALSE(shown(gameplay_canvas));
  EXPECT_FALSE(shown(gameplay_ui_canvas));
  EXPECT_FALSE(crosshair->IsAutoShootAllowed);
  for (GameObject* s : soldiers) EXPECT_FALSE(s->get<AI>()->IsAllowToAttack);
  // Comparing the whole list also proves that pausing asks for one ad and no more.
  EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 3 checked"});
  step();
  EXPECT_EQ(world.time().time_scale, 0.0f);

  gui->resume_pressed();
  EXPECT_EQ(world.pending_time_scale(), 1.0f);
  EXPECT_EQ(gui->Mode, 0);
  EXPECT_FALSE(shown(pause_panel));
  EXPECT_TRUE(shown(gameplay_canvas));
  EXPECT_TRUE(shown(gameplay_ui_canvas));
  EXPECT_TRUE(crosshair->IsAutoShootAllowed);
  for (GameObject* s : soldiers) EXPECT_TRUE(s->get<AI>()->IsAllowToAttack);
  EXPECT_EQ(sounds->clicks, clicks + 2);

  // With the switch off, pause and resume must leave permission off. The first round could not
  // show this, because the switch was on throughout.
  gui->AutoShootButtonPressed();  // off
  gui->paused_btn_pressed();
  gui->resume_pressed();
  EXPECT_FALSE(crosshair->IsAutoShootAllowed) << "resume restores the switch's state, not 'on'";
}

TEST_F(InGameGUITest, LeavingTheMissionGoesThroughTheLoadingScreen) {
  struct Case {
    const char* name;
    void (InGameGUI::*press)();
    std::string request;
    bool clears_first_time;
  };
  const std::vector<Case> cases = {
      {"restart", &InGameGUI::restart_btn_pressed, "start_loading_loaded", true},
      {"home", &InGameGUI::home_btn_pressed, "start_loading main_menu", true},
      {"next", &InGameGUI::next_button_pressed, "start_loading main_menu", false},
  };
  // Restart and home leave the level alone and next adds one, so after all three cases it must
  // read 5.
  level = 4;
  build_and_start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One scene serves all cases, so whatever a press changes is put back before the next: the
    // panel is hidden, the list emptied and the flag raised again.
    loading_panel->set_active(false);
    loading->calls.clear();
    store.set_int(keys::Playing_first_time, 1);
    // Starts from a frozen world, as after a pause, so the return to full speed can be seen.
    world.set_time_scale(0.0f);
    const int clicks = sounds->clicks;
    InGameGUI& hud = *gui;
    (hud.*c.press)();
    EXPECT_EQ(world.pending_time_scale(), 1.0f);
    EXPECT_TRUE(shown(loading_panel));
    EXPECT_EQ(loading->calls, std::vector<std::string>{c.request});
    EXPECT_EQ(sounds->clicks, clicks + 1);
    // Next must leave the flag at 1, while the other two clear it.
    EXPECT_EQ(store.get_int(keys::Playing_first_time), c.clears_first_time ? 0 : 1);
  }
  EXPECT_EQ(gui->level_no, 5);
  EXPECT_EQ(GameManager::level_no, 5);
  EXPECT_TRUE(GameManager1::make_weapon_selection);
}

TEST_F(InGameGUITest, NextLevelHasNoUpperBound) {
  level = 1000;
  build_and_start();
  gui->next_button_pressed();
  EXPECT_EQ(GameManager::level_no, 1001);
}

TEST_F(InGameGUITest, SecondOutcomeOnlyClearsTheFirstTimeFlag) {
  build_and_start();
  gui->game_is_ended(true);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_TRUE(gui->game_status);
  EXPECT_EQ(store.get_int(keys::Playing_first_time, -1), 0);
  // The totals after the first outcome are kept for comparison, since a second outcome must
  // neither pay nor take anything.
  const int coins = gui->total_coins;
  const int paid = store.get_int(keys::total_coins);

  // Raised again because clearing this flag is the one effect the second call may still have.
  store.set_int(keys::Playing_first_time, 1);
  gui->game_is_ended(false);
  EXPECT_EQ(store.get_int(keys::Playing_first_time, -1), 0);
  EXPECT_TRUE(gui->game_status);
  EXPECT_EQ(gui->total_coins, coins);
  EXPECT_EQ(store.get_int(keys::total_coins), paid);
  // A second tally would appear as a second routine on the gui and could count the coins twice.
  EXPECT_EQ(gui->running_routine_count(), 1u) << "one tally only";
  // Long enough for the tally to finish and open its panel, which must be the one for the first
  // outcome.
  run(5.0f);
  EXPECT_FALSE(shown(fail_panel));
  EXPECT_TRUE(shown(success_panel));
}

TEST_F(InGameGUITest, EndModeFollowsOneSecondAfterTheOutcome) {
  build_and_start();
  gui->game_is_ended(false);
  EXPECT_EQ(gui->Mode, 0);
  // 54 frames, then 12 more: the change has to fall between 0.9 and 1.1 seconds. Testing on both
  // sides avoids depending on the exact frame.
  run(0.9f);
  EXPECT_EQ(gui->Mode, 0);
  run(0.2f);
  EXPECT_EQ(gui->Mode, 2);
}

TEST_F(InGameGUITest, TheManagersEndMessageReachesTheHud) {
  build_and_start();
  manager->game_won_called();
  // The message need not arrive in the same frame, so half a second is allowed for it.
  run(0.5f);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_TRUE(gui->game_status);
}

TEST_F(InGameGUITest, AirStrikeButtonIsLockedWhileAStrikeIsUnderWay) {
  // Stored before the scene is built, because the gui reads its stock during start-up.
  store.set_int(keys::air_strike_count, 3);
  build_and_start();
  ASSERT_EQ(gui->total_air_strikes, 3);

  gui->air_strike_pressed();
  EXPECT_TRUE(gui->AirStrikePressed);
  EXPECT_EQ(store.get_int(keys::air_strike_count), 2);
  EXPECT_EQ(air_strike_label->text(), "2");

  gui->air_strike_pressed();
  EXPECT_EQ(store.get_int(keys::air_strike_count), 2) << "the second press meets the lock";

  // The spawner ends the strike and the lock on the gui is released through it. The next press
  // then spends another strike, from 2 down to 1.
  spawner->AllowAirStrike();
  EXPECT_FALSE(gui->AirStrikePressed);
  gui->air_strike_pressed();
  EXPECT_EQ(store.get_int(keys::air_strike_count), 1);
  EXPECT_FALSE(shown(store_panel));
}

TEST_F(InGameGUITest, EmptyConsumablesOpenTheStoreOnTheirPage) {
  struct Case {
    const char* name;
    void (InGameGUI::*press)();
    int page;
  };
  // Empty stock has to be in the store before the first frame copies it into the gui.
  store.set_int(keys::air_strike_count, 0);
  store.set_int(keys::medic_pack_count, 0);
  build_and_start();
  for (const Case& c : {Case{"air strike", &InGameGUI::air_strike_pressed, 2},
                        Case{"medic kit", &InGameGUI::medi_kit_pressed, 1}}) {
    SCOPED_TRACE(c.name);
    store_panel->set_active(false);
    // Page 0 is neither of the expected pages, so the check fails if the press does not set one.
    store_page->active_panel_no = 0;
    store_page->prev_panel_calls = 0;
    InGameGUI& hud = *gui;
    (hud.*c.press)();
    EXPECT_TRUE(shown(store_panel));
    EXPECT_EQ(store_page->active_panel_no, c.page);
    // The store must return to the panel the player came from, here the in-game one.
    EXPECT_EQ(store_page->prev_panel.get(), ingame_panel);
    EXPECT_EQ(store_page->prev_panel_calls, 1);
    // A press that launches nothing must not take the lock, or the button would stay blocked after
    // buying strikes.
    EXPECT_FALSE(gui->AirStrikePressed);
    EXPECT_EQ(world.find("Jet"), nullptr) << "nothing is launched";
  }
}

TEST_F(InGameGUITest, MedicKitGoesToTheControllerWhileKitsAreLeft) {
  store.set_int(keys::medic_pack_count, 2);
  build_and_start();
  gui->medi_kit_pressed();  // the controller needs a player to heal; it keeps the kit
  EXPECT_FALSE(shown(store_panel));
  EXPECT_EQ(gui->total_medic_packs, 2);
}

TEST_F(InGameGUITest, FailurePanelBuyButtonOpensTheStoreReturningToIt) {
  build_and_start();
  // The panel is opened by hand, since the test needs it visible without playing a mission to its
  // loss.
  fail_panel->set_active(true);
  gui->buy_button_pressed();
  EXPECT_TRUE(shown(store_panel));
  EXPECT_EQ(store_page->prev_panel.get(), fail_panel);
  EXPECT_FALSE(shown(fail_panel));
  EXPECT_EQ(sounds->click_sounds, 1);
  EXPECT_EQ(sounds->clicks, 0);
}

TEST_F(InGameGUITest, ItemCountsAreShownAsText) {
  build_and_start();
  gui->set_items_gui_values(5, 7, 1);
  // The order is air strikes, medic kits, shields.
  EXPECT_EQ(gui->total_air_strikes, 5);
  EXPECT_EQ(gui->total_medic_packs, 7);
  EXPECT_EQ(gui->total_shields, 1);
  EXPECT_EQ(air_strike_label->text(), "5");
  EXPECT_EQ(medic_label->text(), "7");
}

TEST_F(InGameGUITest, HealthChangesSplitIntoHealthAndShield) {
  struct Case {
    int damage, health, shield;
  };
  build_and_start();
  // The argument is the total damage against 100 health, not a step from the last value. 30 gives
  // 70 even though the case before it ended at 0. -20 gives 120, of which 100 is health and 20
  // becomes shield. 101 would fall below zero and stops at 0.
  for (const Case& c : {Case{-20, 100, 20}, Case{150, 0, 0}, Case{30, 70, 0}, Case{100, 0, 0}, Case{0, 100, 0},
                        Case{101, 0, 0}}) {
    SCOPED_TRACE(c.damage);
    // A leftover value that no case expects, so a shield of 0 proves that it was written.
    gui->shield_value = 99;
    gui->health_changes(c.damage);
    EXPECT_EQ(gui->player_health, c.health);
    EXPECT_EQ(gui->shield_value, c.shield);
  }
}

TEST_F(InGameGUITest, CountersShowTheSharedKillAndDeathCounts) {
  build_and_start();
  GameManager::soldier_killed = 12;
  GameManager::player_killed = 3;
  gui->UpdateDeathCounts();
  // The two texts are crossed relative to their names: player_deaths_count shows the soldiers
  // killed, 12, and enemy_death_count shows the player's deaths, 3.
  EXPECT_EQ(player_deaths_count->text(), "12");
  EXPECT_EQ(enemy_death_count->text(), "3");
  // This call fills both the counter of the running mission and the one on the end panel.
  gui->update_soldier_killed();
  EXPECT_EQ(enemies_killed->text(), "12");
  EXPECT_EQ(end_kills->text(), "12");
}

TEST_F(InGameGUITest, HeadShotPopupRestartsAndHidesAfterThreeSeconds) {
  build_and_start();
  // Switched off so that the popup has to enable the image as well as activate its object.
  head_shot->set_enabled(false);
  gui->PlayHeadShot();
  EXPECT_TRUE(shown(&head_shot->game_object()));
  EXPECT_TRUE(head_shot->enabled());
  EXPECT_TRUE(gui->is_invoking("OffHeadShot"));
  // 174 frames and then 12 more put the checks at 2.9 and 3.1 seconds, on either side of the
  // expected three.
  run(2.9f);
  EXPECT_TRUE(shown(&head_shot->game_object()));
  run(0.2f);
  EXPECT_FALSE(shown(&head_shot->game_object()));
}

TEST_F(InGameGUITest, OffAllEnemiesStopsEverySoldierTaggedFlesh) {
  build_and_start();
  gui->OffAllEnemies();
  // Each soldier is stopped four ways: object off, permission withdrawn, brain disabled and gun
  // disabled. Checking the object alone would miss a soldier that starts acting again once it is
  // reactivated.
  for (GameObject* s : soldiers) {
    EXPECT_FALSE(s->active_self());
    EXPECT_FALSE(s->get<AI>()->IsAllowToAttack);
    EXPECT_FALSE(s->get<AI>()->enabled());
    EXPECT_FALSE(s->get<fps::SoldierGun>()->enabled());
  }
  EXPECT_TRUE(bystander->active_self());
  EXPECT_TRUE(bystander->get<AI>()->IsAllowToAttack);
}

TEST_F(InGameGUITest, LoadoutShowsTheSelectedWeaponButtonOnly) {
  struct Case {
    int selected;
    int shown_index;  // -1: none
  };
  build_and_start();
  // The cases share one scene, so each must also hide the button shown by the one before. 3 and -1
  // lie outside the three buttons and hide them all.
  for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{2, 2}, Case{3, -1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.selected);
    store.set_int(keys::SelectedLoadOut, c.selected);
    gui->UpdateLoadOutGui();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(weapon_buttons[static_cast<size_t>(i)]), i == c.shown_index);
  }
  // The last case left no button shown, so button 0 can only appear through this update.
  store.delete_key(keys::SelectedLoadOut);
  gui->UpdateLoadOutGui();
  EXPECT_TRUE(shown(weapon_buttons[0])) << "absent reads as loadout 0";
}

TEST_F(InGameGUITest, SavedMissilesAreOnlyEverLowered) {
  build_and_start();
  store.set_int(keys::saved_missiles, 5);
  // 8 left against 5 saved keeps 5, and 2 left then lowers it to 2.
  gui->rocket_remaining = 8;
  gui->check_for_rockets();
  EXPECT_EQ(store.get_int(keys::saved_missiles), 5);
  gui->rocket_remaining = 2;
  gui->check_for_rockets();
  EXPECT_EQ(store.get_int(keys::saved_missiles), 2);
  // An absent key reads as 0. The 2 rockets left are not fewer than that, so 0 is stored and the
  // saved count does not rise.
  store.delete_key(keys::saved_missiles);
  gui->check_for_rockets();
  EXPECT_EQ(store.get_int(keys::saved_missiles, -1), 0);
}

TEST_F(InGameGUITest, RatePanelAfterAWinOnEveryThirdLevelUntilRated) {
  struct Case {
    int level;
    int rate_us_pressed;
    bool rate_panel;
  };
  const std::vector<Case> cases = {
      {6, 0, true}, {9, 0, true}, {12, 0, true}, {7, 0, false}, {8, 0, false},
      {6, 1, false}, {9, 1, false},
      {3, 0, false},  // the check runs above level 3 only
      {1, 0, false},
  };
  build_and_start();
  // A stored yes lets the check go straight to the rate panel instead of asking the player first.
  store.set_int(keys::yes_no_rate_us, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " pressed " << c.rate_us_pressed);
    // The gui copied the level at start-up, so the shared value and the gui's own copy are both
    // set for each case.
    GameManager::level_no = c.level;
    gui->level_no = c.level;
    store.set_int(keys::rate_us_pressed, c.rate_us_pressed);
    rate_panel->set_active(false);
    share_panel->set_active(true);
    gui->success_effect_completed();
    EXPECT_EQ(shown(rate_panel), c.rate_panel);
    // Only a check that ran and found nothing to ask hides the share panel too.
    EXPECT_EQ(shown(share_panel), c.rate_panel || c.level <= 3);
  }
}

TEST_F(InGameGUITest, RateCheckFollowsTheStoredAnswer) {
  struct Case {
    int answer;  // 99: absent
    bool asks;
    bool rate_panel;
  };
  // A level that qualifies for the rate panel, so the stored answer alone decides the result.
  level = 6;
  build_and_start();
  for (const Case& c : {Case{-1, true, false}, Case{99, true, false}, Case{1, false, true}, Case{0, false, false}}) {
    SCOPED_TRACE(c.answer);
    // 99 is a marker for this table and is never stored. An absent answer must behave like -1,
    // where the player is asked.
    if (c.answer == 99)
      store.delete_key(keys::yes_no_rate_us);
    else
      store.set_int(keys::yes_no_rate_us, c.answer);
    want_to_rate->set_active(false);
    rate_panel->set_active(false);
    gui->oprn_rate_check();
    EXPECT_EQ(shown(want_to_rate), c.asks);
    EXPECT_EQ(shown(rate_panel), c.rate_panel);
  }
}

TEST_F(InGameGUITest, AnsweringTheRatePrompt) {
  level = 9;
  build_and_start();
  // Added after the first frame, so the HUD must find it when the answer is given and cannot rely
  // on a reference taken at start-up.
  RateUsCheckStandIn& rate_button = object("RateButton").add<RateUsCheckStandIn>();

  want_to_rate->set_active(true);
  gui->yes_or_no(0);
  EXPECT_FALSE(shown(want_to_rate));
  EXPECT_EQ(store.get_int(keys::yes_no_rate_us, -1), 0);
  // Answer 0 goes to the rate button's behaviour and opens no panel. Answer 1 opens the panel and
  // must leave this count at 1.
  EXPECT_EQ(rate_button.calls, 1);
  EXPECT_FALSE(shown(rate_panel));

  want_to_rate->set_active(true);
  gui->yes_or_no(1);
  EXPECT_FALSE(shown(want_to_rate));
  EXPECT_EQ(store.get_int(keys::yes_no_rate_us, -1), 1);
  EXPECT_TRUE(shown(rate_panel)) << "level 9, not rated yet";
  EXPECT_EQ(rate_button.calls, 1);

  // Neither of the two known answers, yet it still clicks, which brings the count to three.
  gui->yes_or_no(5);
  EXPECT_EQ(sounds->clicks, 3) << "every answer clicks";

  rate_button.game_object().set_active(false);
  engine::Log::Capture log;
  gui->yes_or_no(0);
  EXPECT_EQ(rate_button.calls, 1) << "an inactive rate button is not in the scene's lookups";
}

TEST_F(InGameGUITest, TheScreenStaysAwakeInLandscapeAndLinksOpenOnlyWhenSafe) {
  auto& platform = world.service<engine::platform::Platform>();
  // Starts in portrait, so finding landscape later proves that the HUD changed it.
  platform.set_orientation(engine::platform::ScreenOrientation::Portrait);
  auto recording = std::make_unique<engine::platform::RecordingBackend>();
  // The reference is taken before ownership moves to the platform. Afterwards the unique pointer
  // is empty and this is the way to reach the recorder.
  engine::platform::RecordingBackend& opened = *recording;
  platform.set_backend(std::move(recording));
  object("Links").add<LinksStandIn>();
  build_and_start();
  EXPECT_EQ(platform.sleep_timeout(), engine::platform::kNeverSleep);
  EXPECT_EQ(platform.orientation(), engine::platform::ScreenOrientation::LandscapeLeft);

  gui->rate_us_pressed();
  engine::Log::Capture log;
  gui->open_more_games();  // not a web page or store link: refused
  // Two buttons were pressed but one address may be open. The size is asserted first because the
  // next line reads element 0.
  ASSERT_EQ(opened.opened_urls().size(), 1u);
  EXPECT_EQ(opened.opened_urls()[0], "https://play.google.com/store/apps/details?id=com.ravelin.strike");
}

TEST_F(InGameGUITest, RateButtonRemembersThePress) {
  build_and_start();
  gui->rate_us_pressed();
  EXPECT_EQ(store.get_int(keys::rate_us_pressed), 1);
  EXPECT_EQ(sounds->clicks, 1);
}

TEST_F(InGameGUITest, SharingPaysTheBonusOnceEachTime) {
  build_and_start();
  ShareStandIn& share = object("Share").add<ShareStandIn>();
  // The stored total and the gui's running total start apart, at 50 and 420. Each must grow by
  // 100, to 150 and 520, so copying one into the other would be caught.
  store.set_int(keys::total_coins, 50);
  gui->total_coins = 420;
  share_panel->set_active(true);
  gui->share_game();
  EXPECT_EQ(store.get_int(keys::share_us_propmt), 1);
  EXPECT_EQ(share.shares, 1);
  EXPECT_EQ(store.get_int(keys::total_coins), 150);
  EXPECT_EQ(gui->total_coins, 520);
  EXPECT_EQ(end_total_coins->text(), "520");
  EXPECT_FALSE(shown(share_panel));
  EXPECT_TRUE(shown(share_added));
  EXPECT_EQ(sounds->clicks, 2) << "the bonus and the button each click";

  gui->simple_share();
  EXPECT_EQ(share.shares, 2);
  EXPECT_EQ(store.get_int(keys::total_coins), 150) << "a plain share pays nothing";

  gui->ok_pressed_share_added_coins();
  EXPECT_FALSE(shown(share_added));
}

TEST_F(InGameGUITest, SharingWithoutThePlugInStillPays) {
  build_and_start();
  store.set_int(keys::total_coins, 0);
  // There is no share behaviour in this scene, so the bonus may not depend on finding one.
  gui->share_game();
  EXPECT_EQ(store.get_int(keys::total_coins), 100);
}

TEST_F(InGameGUITest, SmallPanelsOpenAndClose) {
  build_and_start();
  GameObject* gift = &object("Gift");
  const std::vector<std::pair<void (InGameGUI::*)(), GameObject*>> closers = {
      {&InGameGUI::share_close_btn, share_panel},
      {&InGameGUI::ok_pressed_doubled, doubled_panel},
  };
  // Each panel is opened by hand first, so that the press has something to close.
  for (const auto& [press, panel] : closers) {
    panel->set_active(true);
    InGameGUI& hud = *gui;
    (hud.*press)();
    EXPECT_FALSE(shown(panel)) << panel->name();
  }
  gui->GiftOkPressed(*gift);
  EXPECT_FALSE(shown(gift));
  gui->coins_add_pressed();
  EXPECT_TRUE(shown(not_enough_panel));
  // The two closers and the gift button account for the three clicks.
  EXPECT_EQ(sounds->clicks, 3) << "showing the not-enough panel makes no sound";

  char_show->set_active(true);
  // Hidden first because build() leaves it shown, and the press must open it.
  victory_after->set_active(false);
  gui->ContinuePressed();
  EXPECT_FALSE(shown(char_show));
  EXPECT_TRUE(shown(victory_after));
}

TEST_F(InGameGUITest, ClosingTheRewardPanelOpensTheStoreAndRedrawsCounts) {
  build_and_start();
  // The counter sits under the hidden store panel, so it has to be brought up to date when that
  // panel opens.
  show_values& coins = object("Coins", true, store_panel).add<show_values>();
  engine::ui::Text* coins_text = text("CoinsText");
  coins.text = coins_text;
  // Written after the first frame, so 640 can reach the text only through a redraw.
  store.set_int(keys::total_coins, 640);
  reward_panel->set_active(true);
  not_enough_panel->set_active(true);
  gui->close_reward_panel();
  EXPECT_FALSE(shown(reward_panel));
  EXPECT_FALSE(shown(not_enough_panel));
  EXPECT_TRUE(shown(store_panel));
  EXPECT_EQ(sounds->clicks, 1);
  EXPECT_EQ(coins_text->text(), "640");
}

TEST_F(InGameGUITest, ClickWithReceiverRequiredReportsAMutedCamera) {
  build_and_start();
  camera->get<SoundRecorder>()->set_enabled(false);  // messages still reach disabled behaviours
  gui->close_reward_panel();
  EXPECT_EQ(sounds->clicks, 1);
  // The step lets the destruction take effect before the log is captured. After it the camera has
  // no method named Click.
  world.destroy(*sounds);
  step();
  engine::Log::Capture log;
  gui->close_reward_panel();
  EXPECT_TRUE(log.contains("Click")) << "a camera without the click sound is an error here";
  // Emptied so that the last check sees only what the following press logs.
  log.clear();
  gui->ok_pressed_doubled();
  EXPECT_FALSE(log.contains("Click")) << "elsewhere no receiver is required";
}

TEST_F(InGameGUITest, InterstitialsGoToTheServiceObject) {
  build_and_start();
  gui->show_ad_with_date_checker(3);
  gui->show_ad_without_date_checker(4);
  // The two calls differ in the suffix: "checked" marks the request that goes through the date
  // check.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"interstitial 3 checked", "interstitial 4"}));
}

TEST_F(InGameGUITest, OperationsAreReachableByName) {
  build_and_start();
  const engine::ClassInfo& info = gui->class_info();
  EXPECT_EQ(info.name(), "InGameGUI");
  for (const char* name : {"game_is_ended", "OffHeadShot", "make_game_end_mode", "calculate_scores", "start_play",
                           "refresh_values", "UpdateDeathCounts", "air_strike_pressed", "GiftOkPressed"})
    EXPECT_NE(info.find_method(name), nullptr) << name;
  // The type matters because the outcome is sent as a bool with the message, as done further down.
  EXPECT_EQ(info.find_method("game_is_ended")->arg_type, engine::ValueType::Bool);
  // Marks the method as one that runs over several frames, so a caller by name can start it as a
  // routine.
  EXPECT_TRUE(info.find_method("calculate_scores")->returns_routine);
  for (const char* name : {"is_game_ended", "AirStrikePressed", "total_coins", "Mode", "WeaponButtons",
                           "TextsForFillingUp", "VictoryClip"})
    EXPECT_NE(info.find_field(name), nullptr) << name;

  // Sends the outcome through the object by name instead of calling the method. False must arrive
  // as a lost game and still count as ended.
  hud_object->send_message("game_is_ended", false);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_FALSE(gui->game_status);
}

TEST(InGameGUIScene, StartPlayReloadsTheSceneAtFullSpeed) {
  // Without the fixture the test brings its own store. It is declared before the world so that it
  // outlives the behaviours using it.
  TempProfile profile;
  GameManager::reset_shared_state();
  engine::World world;
  int builds = 0;
  world.scenes().add("menu", [](engine::World& w) { w.create_object("Menu"); });
  // The builder counts its runs, which is how a reload is told from a scene that merely stayed
  // loaded.
  world.scenes().add("1", [&builds](engine::World& w) {
    ++builds;
    w.create_object("GameManager").add<InGameGUI>();
  });
  ASSERT_TRUE(world.load_scene("1"));
  world.step();
  ASSERT_EQ(builds, 1);
  // Frozen first, since the reload must also bring time back to full speed.
  world.set_time_scale(0.0f);
  world.step();
  // Looked up at the moment of use, because pointers into the old scene do not survive the reload.
  world.find("GameManager")->get<InGameGUI>()->start_play();
  // The reload is carried out in this step, not inside the call above.
  world.step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(world.active_scene_name(), "1");
  EXPECT_EQ(world.time().time_scale, 1.0f);
  GameManager::reset_shared_state();
}

}  // namespace
}  // namespace hud_test
