/*
 * Builds a whole HUD scene in memory and hands tests plain pointers to its parts. TempProfile
 * swaps in a fresh profile store first, then build() creates the objects, tags them and wires them
 * into the fields of InGameGUI. Creation-time set-up has run when build() returns, and the first
 * frame comes with the next step(), which build_and_start() adds. Small recorder behaviours stand
 * at the receiving end of messages sent by name and note what arrives. Shared manager state lives
 * in statics, so the fixture resets it before and after each test.
 */
#pragma once
// A mission-like world built in code for the HUD controller: the "GameManager" object with
// GameManager and InGameGUI, plain panel objects, texts, the main camera with a recorder of
// the interface sounds, the crosshair, the spawner with a few soldiers tagged "Flesh", the
// consumables controller, the ad service, a stand-in store panel and loading panel, and a
// profile store in a temporary data folder.
//
// Tests change the configuration members, then call build(); the first frame (Start) runs
// at its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/ad_requests.h"
#include "tests/support/recording_ads.h"
#include "ai/ai.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_gun.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "hud/radar_handler.h"
#include "hud/show_values.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "mission/game_starter.h"
#include "mission/store_item_controller.h"
#include "view/make_cross_hair_red.h"

namespace hud_test {

using engine::GameObject;
using engine::ObjectRef;
using engine::prefs::ProfileStore;

// Named messages that reach the main camera (the interface sounds).
class SoundRecorder : public engine::Behaviour {
 public:
  // The two messages are counted apart because buttons differ in which one they send: the failure
  // panel's buy button must raise click_sounds and leave clicks at 0.
  int clicks = 0;
  int click_sounds = 0;
  void Click() { ++clicks; }
  void play_click_sound() { ++click_sounds; }
  // The strings are the names under which a message finds its method. Changing one here without
  // changing the sender would leave its counter at 0.
  static void reflect(engine::Reflect<SoundRecorder>& r) {
    r.name("SoundRecorder");
    r.method("Click", &SoundRecorder::Click);
    r.method("play_click_sound", &SoundRecorder::play_click_sound);
  }
};

// The loading screen's two requests.
class LoadingRecorder : public engine::Behaviour {
 public:
  // Requests in order of arrival, with the scene name appended after a space, as in "start_loading
  // main_menu". Comparing the whole vector checks the request, its argument and the number of
  // calls at once.
  std::vector<std::string> calls;
  void start_loading_loaded() { calls.emplace_back("start_loading_loaded"); }
  void start_loading(std::string scene) { calls.push_back("start_loading " + scene); }
  static void reflect(engine::Reflect<LoadingRecorder>& r) {
    r.name("LoadingRecorder");
    r.method("start_loading_loaded", &LoadingRecorder::start_loading_loaded);
    r.method("start_loading", &LoadingRecorder::start_loading);
  }
};

// A store panel, named as the consumables store is (the HUD finds its tab field by the
// class's name): the tab asked for and the panel to return to.
class StorePage : public engine::Behaviour {
 public:
  int active_panel_no = 0;
  ObjectRef prev_panel;
  int prev_panel_calls = 0;
  // The calls are counted as well as the last panel kept, so a test can tell one hand-over from a
  // repeated one.
  void set_prev_panel(ObjectRef obj) {
    prev_panel = obj;
    ++prev_panel_calls;
  }
  // The registered name differs from the C++ class name on purpose: lookups by class name see
  // "store_selection", and the field is reached through its string too.
  static void reflect(engine::Reflect<StorePage>& r) {
    r.name("store_selection");
    r.field("active_panel_no", &StorePage::active_panel_no);
    r.method("set_prev_panel", &StorePage::set_prev_panel);
  }
};

using test::RecordingAds;

// 2205 samples at 22050 per second give a clip of a tenth of a second at a constant level of 0.1.
inline engine::audio::ClipPtr tone(const char* name) {
  std::vector<float> samples(2205, 0.1f);
  return engine::audio::AudioClip::from_float_samples(name, samples, 1, 22050);
}

// Each call makes a new texture and a new sprite, so two sprites can be told apart by comparing
// pointers even though their pictures have the same size.
inline engine::SpritePtr sprite(const char* name) {
  return engine::Sprite::whole(std::make_shared<engine::Texture>(engine::Image(4, 4), name), name);
}

// A profile store of its own for each test, in a folder removed afterwards.
class TempProfile {
 public:
  // The folder name joins the process id with the suite and test names, so test processes running
  // side by side do not share a database.
  TempProfile() {
    const char* root = std::getenv("RAVELIN_TEST_TMP");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "hud-" + std::to_string(::getpid());
    // Outside a running test gtest returns null here, and the name then holds the process id
    // alone.
    if (test) name += std::string("-") + test->test_suite_name() + "-" + test->name();
    // Names of parameterised tests contain slashes, which would otherwise turn into nested
    // folders.
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) / name;
    // Clears what an earlier run with the same process id may have left, so the store starts
    // empty. Unlike the removal in the destructor, a failure here throws.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    store_ = std::make_unique<ProfileStore>((folder_ / "profile.db").string());
    // The former store must be read before the new one is set, because the destructor puts it
    // back. Nested profiles therefore have to end in reverse order of creation.
    previous_ = ProfileStore::current();
    ProfileStore::set_current(store_.get());
  }
  // The order matters. The former store becomes current again before this one is destroyed, so the
  // current pointer never dangles, and the store is gone before its folder is deleted. The error
  // code overload keeps a failed removal from throwing out of a destructor, which would end the
  // process.
  ~TempProfile() {
    ProfileStore::set_current(previous_);
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A copy would restore the former store and delete the folder a second time.
  TempProfile(const TempProfile&) = delete;
  TempProfile& operator=(const TempProfile&) = delete;
  ProfileStore& store() { return *store_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<ProfileStore> store_;
  // Not owned; it may be null when no store was current before.
  ProfileStore* previous_ = nullptr;
};

class HudFixture : public ::testing::Test {
 protected:
  // A fixed seed makes the global random generator give the same sequence in each test.
  static constexpr uint64_t kSeed = 77031;

  // Configuration, read by build().
  int mode = 0;
  // Copied into the static GameManager::level_no by build(), so a change made after that call does
  // not reach the mission.
  int level = 2;
  int enemies = 3;
  // When one of these three switches is off, its objects are not created and the matching pointers
  // (ads, items and jet_spawn, radar) stay null.
  bool with_ads = true;
  bool with_store_controller = true;
  bool with_radar = true;

  // Members are destroyed in reverse order, so the world and its behaviours go first and the
  // profile store outlives them. Keep profile above store and world.
  TempProfile profile;
  ProfileStore& store = profile.store();
  engine::World world;

  // Built.
  GameObject* hud_object = nullptr;
  // The world owns the objects and behaviours behind these pointers. They are null until build()
  // and dangle once a test destroys the object.
  GameManager* manager = nullptr;
  InGameGUI* gui = nullptr;
  GameObject* camera = nullptr;
  SoundRecorder* sounds = nullptr;
  MakeCrossHairRed* crosshair = nullptr;
  EnemyWaveSystem* spawner = nullptr;
  std::vector<GameObject*> soldiers;
  GameObject* bystander = nullptr;  // an object with a brain that is not tagged "Flesh"
  game_starter* starter = nullptr;
  GameObject* player = nullptr;
  store_item_controller* items = nullptr;
  GameObject* jet_spawn = nullptr;
  RecordingAds* ads = nullptr;
  StorePage* store_page = nullptr;
  LoadingRecorder* loading = nullptr;
  GameObject* radar = nullptr;
  engine::audio::AudioSource* vocal = nullptr;
  engine::ui::Image* head_shot = nullptr;
  engine::ui::Image* auto_shoot_image = nullptr;
  engine::SpritePtr on_sprite = sprite("auto_on");
  engine::SpritePtr off_sprite = sprite("auto_off");
  engine::audio::ClipPtr victory_clip = tone("victory");
  engine::audio::ClipPtr good_job_clip = tone("good_job");

  // Panels by field name.
  GameObject *gameplay_canvas = nullptr, *gameplay_ui_canvas = nullptr, *loading_panel = nullptr,
             *store_panel = nullptr, *ingame_panel = nullptr, *pause_panel = nullptr, *success_panel = nullptr,
             *fail_panel = nullptr, *rate_panel = nullptr, *scratch_panel = nullptr, *want_to_rate = nullptr,
             *share_panel = nullptr, *share_added = nullptr, *doubled_panel = nullptr, *reward_panel = nullptr,
             *not_enough_panel = nullptr, *weapons = nullptr, *tdm_success = nullptr, *char_show = nullptr,
             *victory_after = nullptr, *victory_text = nullptr, *victory_text2 = nullptr, *defeat_text = nullptr,
             *defeat_text2 = nullptr;
  // The position in this list is the loadout number: entry 0 belongs to loadout 0.
  std::vector<GameObject*> weapon_buttons;

  // Texts by field name.
  engine::ui::Text *player_deaths_count = nullptr, *enemy_death_count = nullptr, *air_strike_label = nullptr,
                   *medic_label = nullptr, *enemies_killed = nullptr, *double_coins = nullptr,
                   *end_total_coins = nullptr, *end_kills = nullptr, *player_deaths = nullptr,
                   *enemy_deaths = nullptr;
  std::vector<engine::ui::Text*> filling;    // TextsForFillingUp
  std::vector<engine::ui::Text*> char_show_texts;

  // Statics outlive a test within one process, so counts and levels left by another test are
  // cleared before this one sets its own.
  HudFixture() {
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    engine::Random::global().seed_with(kSeed);
  }
  ~HudFixture() override {
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
  }

  // The active state is set before the caller can add a behaviour, so a behaviour meant for a
  // hidden object is added while that object is already off.
  GameObject& object(const std::string& name, bool active = true, GameObject* parent = nullptr) {
    GameObject& o = world.create_object(name, parent);
    o.set_active(active);
    return o;
  }
  engine::ui::Text* text(const std::string& name, GameObject* parent = nullptr) {
    return &object(name, true, parent).add<engine::ui::Text>();
  }

  // Call it once per fixture: the vectors of soldiers, buttons and texts are appended to, and a
  // second call would mix two sets. The statics are set before any object exists, so creation code
  // already sees the chosen mode and level.
  void build() {
    GameManager::ModeNum = mode;
    GameManager::level_no = level;
    // Holds back the start-up of added behaviours until build() returns. The gui is added long
    // before its panels and texts are assigned, yet its creation code writes to them; without the
    // batch it would meet empty fields.
    engine::World::Batch batch(world);

    camera = &object("MainCamera");
    camera->set_tag("MainCamera");
    sounds = &camera->add<SoundRecorder>();

    if (with_ads) {
      GameObject& service = object("AdService");
      // No gui field is set to this object. The gui has to find it itself, and a test compares
      // gui->ads_obj with it after the first frame.
      service.set_tag("ads_obj");
      ads = &service.add<RecordingAds>();
    }

    if (with_radar) {
      GameObject& hud_canvas = object("HudCanvas");
      hud_canvas.set_tag("HudCanvas");
      // Starts hidden so that a test can see it being switched on at creation.
      radar = &object("Radar", false, &hud_canvas);
      hud_canvas.add<RadarHandler>().Radar = *radar;
    }

    crosshair = &object("FpsPlayer").add<MakeCrossHairRed>();

    // The starter only lends its player object here; it stays inactive, so it opens nothing.
    GameObject& starter_object = object("game_starter", false);
    starter = &starter_object.add<game_starter>();
    player = &object("Player");
    starter->Player = *player;

    GameObject& spawner_object = object("EnemyWaveSystem");
    spawner = &spawner_object.add<EnemyWaveSystem>();
    for (int i = 0; i < enemies; ++i) {
      GameObject& soldier = object("Enemy" + std::to_string(i));
      soldier.set_tag("Flesh");
      // Permission starts as true, so that pausing or stopping the enemies visibly clears it.
      soldier.add<AI>().IsAllowToAttack = true;
      soldier.add<fps::SoldierGun>();
      soldiers.push_back(&soldier);
      spawner->EnemySpawned.emplace_back(soldier);
    }
    // It has the same brain as the soldiers but is neither tagged nor listed with the spawner, so
    // stopping the enemies must pass it by.
    bystander = &object("Companion");
    bystander->add<AI>().IsAllowToAttack = true;

    hud_object = &object("GameManager");
    // Manager and gui share one object, so a message sent to that object can reach both.
    manager = &hud_object->add<GameManager>();
    gui = &hud_object->add<InGameGUI>();
    manager->WaveSystem = spawner;
    spawner->GameManagerScript = manager;
    spawner->InGameGuiScript = gui;

    if (with_store_controller) {
      GameObject& holder = object("StoreItemController");
      holder.set_tag("store_item_controller");
      items = &holder.add<store_item_controller>();
      items->gui_script = gui;
      engine::ObjectTemplate jet;
      jet.name = "Jet";
      // A launched strike would show up as an object named "Jet", which lets a test prove that
      // none was launched.
      jet.build = [](engine::World& w) -> GameObject& { return w.create_object("Jet"); };
      items->jet = jet;
      jet_spawn = &object("JetSpawn");
      items->HeliAirStrikeSpawnPos = *jet_spawn;
      items->HeliAirStrikeDestPos = object("JetDest");
    }

    gameplay_canvas = &object("GamePlayCanvas");
    gameplay_ui_canvas = &object("GamePLayUiCanvas");
    loading_panel = &object("Loading", false);
    loading = &loading_panel->add<LoadingRecorder>();
    store_panel = &object("StorePanel", false);
    store_page = &store_panel->add<StorePage>();
    ingame_panel = &object("InGamePanel");
    // Panels that the tests expect to be opened start hidden and those they expect to be closed
    // start shown, so a call that does nothing fails the check.
    pause_panel = &object("PausePanel", false);
    success_panel = &object("LevelSuccess", false);
    fail_panel = &object("LevelFail", false);
    rate_panel = &object("RateUs", false);
    scratch_panel = &object("Scratch", false);
    want_to_rate = &object("WantToRate", false);
    share_panel = &object("ShareUs", false);
    share_added = &object("ShareAddedCoins", false);
    doubled_panel = &object("Doubled", false);
    reward_panel = &object("Reward", false);
    not_enough_panel = &object("NotEnough", false);
    weapons = &object("Weapons");
    tdm_success = &object("TdmSuccess", false);
    char_show = &object("CharShow", false);
    victory_after = &object("VictoryAfterCharShow");
    victory_text = &object("VictoryText", false);
    victory_text2 = &object("VictoryText2", false);
    defeat_text = &object("DefeatText");
    defeat_text2 = &object("DefeatText2");
    for (int i = 0; i < 3; ++i) weapon_buttons.push_back(&object("WeaponButton" + std::to_string(i)));

    player_deaths_count = text("PlayerDeathsCount", gameplay_canvas);
    enemy_death_count = text("EnemyDeathCount", gameplay_canvas);
    air_strike_label = text("AirStrikeCount", gameplay_canvas);
    medic_label = text("MediKitCount", gameplay_canvas);
    enemies_killed = text("EnemiesKilled", gameplay_canvas);
    double_coins = text("DoubleCoins", doubled_panel);
    end_total_coins = text("EndTotalCoins", success_panel);
    end_kills = text("EndKills", success_panel);
    player_deaths = text("PlayerDeaths", tdm_success);
    enemy_deaths = text("EnemyDeaths", tdm_success);
    for (int i = 0; i < 8; ++i) filling.push_back(text("Filling" + std::to_string(i), tdm_success));
    for (int i = 0; i < 4; ++i) char_show_texts.push_back(text("CharShow" + std::to_string(i), char_show));

    head_shot = &object("HeadShot", false, gameplay_canvas).add<engine::ui::Image>();
    auto_shoot_image = &object("AutoShoot", true, gameplay_canvas).add<engine::ui::Image>();
    GameObject& voice = object("Voice");
    vocal = &voice.add<engine::audio::AudioSource>();
    // Keeps the voice source from starting by itself when the object wakes.
    vocal->set_play_on_awake(false);

    gui->GamePlayCanvas = *gameplay_canvas;
    gui->StarterScript = starter;
    gui->air_strike_count = air_strike_label;
    gui->medi_kit_count = medic_label;
    gui->AutoSHootScript = crosshair;
    gui->WaveSystem = spawner;
    gui->loading_obj = *loading_panel;
    gui->store_panel = *store_panel;
    gui->ingame_penel = *ingame_panel;
    gui->pause_panel = *pause_panel;
    gui->level_success_panel = *success_panel;
    gui->level_fail_panel = *fail_panel;
    gui->rate_us_panel = *rate_panel;
    gui->scrath_panel = *scratch_panel;
    gui->want_to_rate = *want_to_rate;
    gui->share_us_panel = *share_panel;
    gui->share_added_coins = *share_added;
    gui->doubled_panel = *doubled_panel;
    gui->reward_panel = *reward_panel;
    gui->not_enough_panel = *not_enough_panel;
    gui->GamePLayUiCanvas = *gameplay_ui_canvas;
    gui->Weapons = *weapons;
    gui->TdmSuccessPanel = *tdm_success;
    gui->CharShowPanel = *char_show;
    gui->VictoryPanelAfterCharShow = *victory_after;
    gui->VictoryText = *victory_text;
    gui->VictoryText2 = *victory_text2;
    gui->DefeatText = *defeat_text;
    gui->DefeatText2 = *defeat_text2;
    gui->WeaponButtons.assign(weapon_buttons.begin(), weapon_buttons.end());
    gui->PlayerDeathsCount = player_deaths_count;
    gui->EnemyDeathCount = enemy_death_count;
    gui->enemies_killed_count = enemies_killed;
    gui->double_coins_text = double_coins;
    gui->game_end_total_coins = end_total_coins;
    gui->game_end_enimies_killed_count = end_kills;
    gui->PlayerDeaths = player_deaths;
    gui->EnemyDeaths = enemy_deaths;
    gui->TextsForFillingUp.assign(filling.begin(), filling.end());
    gui->CharShowTexts.assign(char_show_texts.begin(), char_show_texts.end());
    gui->HeadShotImage = head_shot;
    gui->AutoShootImage = auto_shoot_image;
    gui->OnAutoShootSprite = on_sprite;
    gui->OffAutoShootSprite = off_sprite;
    gui->VocalAudioSource = vocal;
    gui->VictoryClip = victory_clip;
    gui->GoodJobClio = good_job_clip;
  }

  // Built and the first frame run (every Start).
  void build_and_start() {
    // Tests that must look between creation and the first frame, or change something there, call
    // build() alone.
    build();
    step();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step();
  }
  // Converts seconds to frames at 60 per second: 0.9 gives 54 frames and 0.2 gives 12. Rounding
  // matters because a product just under a whole number would lose a frame if it were cut off.
  void run(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }

  // The pointer is dereferenced unchecked, so the audio system must be running on its null
  // backend.
  engine::audio::NullAudioBackend& audio() { return *world.service<engine::audio::AudioSystem>().null_backend(); }

  // Looks at the object's own flag and not at its parents', so a text under a hidden panel still
  // counts as shown. Null counts as hidden.
  static bool shown(const GameObject* o) { return o && o->active_self(); }
};

}  // namespace hud_test
