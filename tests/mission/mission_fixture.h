/*
 * Gives mission tests a complete world they can drive frame by frame. build() puts the mode and
 * level into GameManager's statics, creates the objects inside one batch and links them by
 * pointer; build_and_start() then presses the start button, and step() and run() advance time.
 * Tests cause deaths through kill_player() and kill() and read the effects from RecordingHud,
 * VoiceRecorder and the spawner's list. The current profile, the manager statics and the global
 * random generator are shared by the whole process, so the constructor sets them up before
 * anything is built and the destructor resets the profile pointer and the statics.
 */
#pragma once
// A small mission built in code: ground, the soldier roster, the player rig with the
// camera controller (and the camera shake) on its main camera, the "GameManager" object
// with GameManager and a recording HUD controller, the spawner, the starter with environments made
// of point objects, and soldier templates (body + AI + death-camera target point).
//
// Tests set the configuration members (mode, level, tables, environments, lives), then
// call build(); the starter's creation and activation run at its end, as in a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "engine/physics/box_collider.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/player/input_map.h"
#include "fps/player/look_input.h"
#include "fps/player/player_avatar.h"
#include "fps/player/player_model.h"
#include "fps/player/player_mover.h"
#include "fps/rig/player_rig.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/weapons/impact_effects.h"
#include "mission/camera_shake.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_manager1.h"
#include "mission/game_starter.h"
#include "mission/level_records.h"
#include "mission/mission_hooks.h"
#include "mission/mission_hud.h"
#include "view/camera_control.h"

namespace mission_test {

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec3;

using test::RecordingAds;

// The voice announcer's two end lines.
class VoiceRecorder : public engine::Behaviour {
 public:
  // Appended in call order, so a test sees which line was played and also whether it was played
  // twice.
  std::vector<std::string> lines;
  void play_mission_accomplished() { lines.emplace_back("play_mission_accomplished"); }
  void play_generic_mission_fail() { lines.emplace_back("play_generic_mission_fail"); }
  static void reflect(engine::Reflect<VoiceRecorder>& r) {
    r.name("VoiceRecorder");
    // Registering the methods under these names lets a message sent by name reach them.
    r.method("play_mission_accomplished", &VoiceRecorder::play_mission_accomplished);
    r.method("play_generic_mission_fail", &VoiceRecorder::play_generic_mission_fail);
  }
};

// The HUD controller as the mission sees it: takes the first outcome, with the game time
// it arrived, and counts the death-count refreshes (one at start, then one per call).
class RecordingHud : public MissionHud {
 public:
  // Game time does not go below zero, so -1 means that no outcome has arrived.
  float ended_at = -1;
  int death_count_updates = 0;

  void game_is_ended(bool won) override {
    // The early return protects both the status and the time: a loss at 3 s followed by a win at 4
    // s stays a loss at 3 s.
    if (is_game_ended) return;
    is_game_ended = true;
    game_status = won;
    ended_at = static_cast<float>(world().time().time);
  }
  void UpdateDeathCounts() override { death_count_updates += 1; }
  void start() override { UpdateDeathCounts(); }

  static void reflect(engine::Reflect<RecordingHud>& r) {
    r.name("RecordingHud");
    // The inherited fields are registered through the base's helper; the recorder adds its own two
    // after them.
    MissionHud::reflect_fields(r);
    r.field("ended_at", &RecordingHud::ended_at);
    r.field("death_count_updates", &RecordingHud::death_count_updates);
    r.method("game_is_ended", &RecordingHud::game_is_ended);
    r.method("UpdateDeathCounts", &RecordingHud::UpdateDeathCounts);
  }
};

// A place on the map with a turn in degrees about the up axis. Leaving the yaw out, as the sniper
// points do, gives 0.
struct Point {
  Vec3 position{0.0f};
  float yaw = 0;
};

// What one environment of the map offers.
struct EnvLayout {
  std::vector<Point> spawn;        // player starts and campaign enemy points
  std::vector<Point> sniper;       // campaign sniper points
  std::vector<Point> players_tdm;  // 0: the player, 1..3: companions
  std::vector<Point> enemy_tdm;
  std::vector<Point> sniper_tdm;
  // The sniper points are built whatever this says; the flag travels separately to
  // ifScniperAllowed, so a test can switch snipers on without touching the points.
  bool snipers = false;
};

// The positions differ between all the lists, so a soldier's position alone tells which list it
// was placed from.
inline EnvLayout default_environment() {
  EnvLayout e;
  // Gives x = -25, -15, -5, 5, 15 and 25 in a row at z = 30, turned by 180 degrees to face the
  // origin's side.
  for (int i = 0; i < 6; ++i) e.spawn.push_back({{-25.0f + 10.0f * static_cast<float>(i), 0, 30}, 180});
  e.sniper = {{{-30, 0, 45}}, {{0, 0, 50}}, {{30, 0, 45}}};
  // Four different yaws let a test tell from the heading which of the points was used.
  e.players_tdm = {{{0, 0, -30}, 90}, {{3, 0, -30}, 45}, {{-3, 0, -30}, 135}, {{0, 0, -33}, 270}};
  // The same six x values as the campaign row but at z = 40, ten units behind it, so the two rows
  // cannot be confused.
  for (int i = 0; i < 6; ++i) e.enemy_tdm.push_back({{-25.0f + 10.0f * static_cast<float>(i), 0, 40}});
  e.sniper_tdm = {{{-40, 0, 60}}, {{40, 0, 60}}};
  return e;
}

// A constant signal of 2205 samples at 22050 per second, which lasts 0.1 s. The content does not
// matter; the tests need distinct clips they can recognise.
inline engine::audio::ClipPtr tone(const char* name) {
  std::vector<float> samples(2205, 0.1f);
  return engine::audio::AudioClip::from_float_samples(name, samples, 1, 22050);
}

// A soldier: the framework's body, the game's brain and the point the death replay
// camera travels to (behind and above the soldier).
inline engine::ObjectTemplate soldier_template(const std::string& name, bool sniper, bool companion) {
  engine::ObjectTemplate t;
  t.name = name;
  // The template runs this function later, possibly many times, so the name and flags are captured
  // by value. A reference to the name could outlive the caller's string.
  t.build = [name, sniper, companion](engine::World& w) -> GameObject& {
    GameObject& root = w.create_object(name);
    fps::SoldierBodyOptions options;
    options.sniper = sniper;
    options.companion = companion;
    // The body comes first because the brain takes its eye height from the result.
    const fps::SoldierBody body = fps::build_soldier_body(root, options);
    AI& brain = root.add<AI>();
    brain.eyeHeight = body.eye_height;
    // Companions and enemies get different faction numbers, which is what sets the two sides
    // apart.
    brain.factionNum = companion ? 1 : 2;
    brain.IsSniper = sniper;
    // A child of the soldier with a local offset, so it moves and turns along with the body.
    GameObject& cam_target = w.create_object("PlayerDeathCamTargetPoint", &root);
    cam_target.transform().set_local_position({0.0f, 2.5f, -4.0f});
    brain.PlayerDeathCamTargetPoint = cam_target;
    return root;
  };
  return t;
}

// A test changes the configuration members first and then builds; the pointers stay null until
// build() fills them. They own nothing, since the objects belong to the world, and one kept past
// its object's destruction must not be used.
class MissionFixture : public ::testing::Test {
 protected:
  static constexpr uint64_t kSeed = 20240611;

  // Configuration, read by build().
  int mode = 0;
  int level = 1;
  // Entry 0 is blank here and in enemies_in_level, so the default level 1 finds its data at index
  // 1: one wave of {3, 0} and three enemies. A test that adds a level extends the tables together.
  std::vector<LEVELS> levels{LEVELS{}, LEVELS{{{3, 0}}}};
  std::vector<float> min_dist{0, 0};
  std::vector<float> max_dist{0, 0};
  std::vector<int> enemies_in_level{0, 3};
  std::vector<EnvLayout> environments{default_environment()};
  // When this or with_voice is false the object is not created and the matching pointer stays
  // null, which gives a mission without that service.
  bool with_ads = true;
  bool with_voice = true;

  engine::World world;
  // The test framework makes a new fixture for each test, and this profile lives in memory with
  // it, so counts stored by one test do not reach the next.
  engine::prefs::ProfileStore store{":memory:"};

  // Built.
  fps::PlayerRig rig;
  CameraControl* camera = nullptr;
  CameraShake* shake = nullptr;
  GameObject* player_canvas = nullptr;
  GameObject* crosshair = nullptr;
  GameObject* hud_object = nullptr;
  GameManager* manager = nullptr;
  RecordingHud* result = nullptr;
  GameObject* gameplay_canvas = nullptr;
  EnemyWaveSystem* spawner = nullptr;
  engine::audio::AudioSource* vocal = nullptr;
  engine::audio::AudioSource* explosion_source = nullptr;
  fps::ImpactEffects* effects = nullptr;
  game_starter* starter = nullptr;
  GameObject* start_panel = nullptr;
  GameObject* loadout = nullptr;
  GameObject* nav_canvas = nullptr;
  GameObject* on_tdm = nullptr;
  GameObject* off_tdm = nullptr;
  GameObject* zoom_tut = nullptr;
  GameObject* knife_tut = nullptr;
  GameObject* tutorial = nullptr;
  // Filled in the order of the names in build(), and read back there by index.
  std::vector<GameObject*> controls;
  std::vector<GameObject*> environment_objects;
  std::vector<Env> env_records;
  RecordingAds* ads = nullptr;
  VoiceRecorder* voice = nullptr;

  engine::audio::ClipPtr dead_sound = tone("dead_sound");
  engine::audio::ClipPtr first_point = tone("first_point");
  engine::audio::ClipPtr explosion_sound = tone("explosion_sound");

  MissionFixture() {
    // Comes first, so that whatever is created afterwards finds this profile as the current one.
    engine::prefs::ProfileStore::set_current(&store);
    // These statics outlive a test; without the reset a kill count or mode from an earlier one
    // would leak in.
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::global().seed_with(kSeed);
    GameObject& ground = world.create_object("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height of the default
    // points. It reaches 70 units from the origin along x and z, which covers them all.
    ground.transform().set_position({0, -0.5f, 0});
    ground.add<engine::physics::BoxCollider>().set_size({140, 1, 140});
    world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
  }
  ~MissionFixture() override {
    // The destructor's body runs before the members are destroyed, so the static pointer is
    // cleared while the store still exists.
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager::reset_shared_state();
    GameManager1::reset_shared_state();
  }

  GameObject& object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& o = world.create_object(name, parent);
    // Activity is set before the caller adds components, so an object made inactive receives them
    // while switched off.
    o.set_active(active);
    return o;
  }

  // Makes one child per point, named by prefix and index, such as "Spawn0". The result keeps the
  // order of the list, which matters for the team mode, where index 0 is the player and 1 to 3 are
  // companions.
  std::vector<ObjectRef> points(GameObject& parent, const std::string& prefix, const std::vector<Point>& list) {
    std::vector<ObjectRef> out;
    for (size_t i = 0; i < list.size(); ++i) {
      GameObject& p = object(prefix + std::to_string(i), &parent);
      p.transform().set_position_and_rotation(list[i].position,
                                              engine::math::angle_axis(list[i].yaw, engine::math::kUp));
      out.emplace_back(p);
    }
    return out;
  }

  void build() {
    // The statics must hold the test's mode and level before the objects wake, so they are written
    // ahead of the batch.
    GameManager::ModeNum = mode;
    GameManager::level_no = level;
    // Holds back creation and activation until build() returns. The links assigned below are
    // therefore in place when the behaviours wake, whatever the order in which they were added.
    engine::World::Batch batch(world);

    if (with_ads) {
      GameObject& service = object("AdService");
      // build() passes the ads pointer to no other object; the tag is the link it leaves for
      // finding the service. The announcer below is handled the same way.
      service.set_tag("ads_obj");
      ads = &service.add<RecordingAds>();
    }
    if (with_voice) {
      GameObject& announcer = object("Announcer");
      announcer.set_tag("interactive_sound");
      voice = &announcer.add<VoiceRecorder>();
    }

    rig = fps::build_player_rig(world);
    camera = &rig.main_camera->add<CameraControl>();
    camera->playerObj = rig.body;
    camera->PlayerCharacterComponent = rig.player_model;
    camera->offset = {0.45f, 0.6f};
    shake = &rig.main_camera->add<CameraShake>();
    rig.input_map->scripted = true;
    // Soldiers' bullets never decide a test; kill_player() is the only way to die.
    rig.avatar->damage_allowed = [] { return false; };

    GameObject& effects_object = object("Effects");
    effects = &effects_object.add<fps::ImpactEffects>();

    player_canvas = &object("PlayerCanvas");
    crosshair = &object("Crosshair", player_canvas);
    rig.avatar->crosshair = *crosshair;

    hud_object = &object("GameManager");
    manager = &hud_object->add<GameManager>();
    // The HUD shares its object with the manager, so a message sent to hud_object is offered to
    // both.
    result = &hud_object->add<RecordingHud>();
    gameplay_canvas = &object("GamePlayCanvas");
    result->GamePlayCanvas = *gameplay_canvas;

    GameObject& spawner_object = object("EnemyWaveSystem");
    spawner = &spawner_object.add<EnemyWaveSystem>();
    vocal = &spawner_object.add<engine::audio::AudioSource>();
    // Switched off before the batch ends, so that waking does not start a sound by itself.
    vocal->set_play_on_awake(false);
    explosion_source = &object("ExplosionSource").add<engine::audio::AudioSource>();
    explosion_source->set_play_on_awake(false);
    knife_tut = &object("KillWithKnifeTut", nullptr, false);

    // The template names become the soldiers' object names, which is what soldiers_named() looks
    // for. Renaming one means changing the tests that ask for it.
    spawner->EnemyToSpawn = soldier_template("Enemy", false, false);
    spawner->SniperEnemy = soldier_template("Sniper", true, false);
    spawner->EnemyToSpawnTdm = soldier_template("EnemyTdm", false, false);
    spawner->MyLevels = levels;
    spawner->MinDistEnemiesFromPlayer = min_dist;
    spawner->MaxDistEnemiesFromPlayer = max_dist;
    spawner->EnemiesInThisLevel = enemies_in_level;
    spawner->GameManagerScript = manager;
    spawner->InGameGuiScript = result;
    spawner->Player = rig.root;
    spawner->VocalAudio = vocal;
    spawner->DeadSound = dead_sound;
    spawner->FirstPoint = first_point;
    spawner->WeaponEffectScript = effects;
    spawner->ExploisionSource = explosion_source;
    spawner->ExploisionSound = explosion_sound;
    spawner->KillWithKnifeTut = *knife_tut;

    // The manager and the spawner refer to each other, so this half of the link waits until both
    // exist.
    manager->WaveSystem = spawner;
    manager->PlayerCanvas = *player_canvas;
    manager->MyPlayer = rig.avatar;

    GameObject& map = object("Map");
    for (size_t i = 0; i < environments.size(); ++i) {
      // Environments begin switched off. Index i must mean the same place in environment_objects
      // and in env_records, because the starter receives them as two parallel lists.
      GameObject& env_object = object("Environment" + std::to_string(i), &map, false);
      environment_objects.push_back(&env_object);
      const EnvLayout& layout = environments[i];
      Env env;
      env.SpawiningPoints = points(env_object, "Spawn", layout.spawn);
      env.SniperSpawningPoints = points(env_object, "Sniper", layout.sniper);
      env.SpawiningPointsPlayerTdm = points(env_object, "PlayerTdm", layout.players_tdm);
      env.SpawningPointsEnemyTdm = points(env_object, "EnemyTdm", layout.enemy_tdm);
      env.SpawningPointsSniperEnemyTdm = points(env_object, "SniperTdm", layout.sniper_tdm);
      env.ifScniperAllowed = layout.snipers;
      env_records.push_back(env);
    }

    // This panel begins hidden while the panels and mode objects after it begin visible; tests
    // that check activation start from this state.
    start_panel = &object("StartPanel", nullptr, false);
    loadout = &object("LoadOutPanel");
    nav_canvas = &object("HudNavigationCanvas");
    on_tdm = &object("OnTdm");
    off_tdm = &object("OffTdm");
    zoom_tut = &object("ZoomTut");
    tutorial = &object("TutorialMain");
    // The order is tied to the indexes used below, from controls[0] for the joystick to
    // controls[5] for crouching. A name inserted in the middle would shift the buttons after it.
    for (const char* name :
         {"JoyStick", "WeaponSwitchButton", "PauseButton", "ZoomButton", "JumpButton", "CrouchButton"})
      controls.push_back(&object(name, nullptr, false));

    GameObject& starter_object = object("game_starter");
    starter = &starter_object.add<game_starter>();
    starter->Environments.assign(environment_objects.begin(), environment_objects.end());
    starter->EnvironmentsSPawningpoints = env_records;
    starter->WaveSystem = spawner;
    starter->ingameguiScript = result;
    starter->start_panel = *start_panel;
    // Player is the root of the rig and FpsPlayer the body inside it; the spawner above is given
    // the root too.
    starter->Player = rig.root;
    starter->FpsPlayer = rig.body;
    starter->PlayersTdm = soldier_template("Companion", false, true);
    starter->LoadOutPanel = *loadout;
    starter->HudNavigationCanvas = *nav_canvas;
    starter->OnTdmMode = {ObjectRef(on_tdm)};
    starter->OffOnTdmMode = {ObjectRef(off_tdm)};
    starter->ZoomTut = *zoom_tut;
    starter->JoyStick = *controls[0];
    starter->WeaponSwitchButton = *controls[1];
    starter->PauseButton = *controls[2];
    starter->ZoomButton = *controls[3];
    starter->JumpButton = *controls[4];
    starter->CrouchButton = *controls[5];
    starter->TutorialMian = *tutorial;
    // The starter is made last, so the HUD and the spawner can receive it only now.
    result->StarterScript = starter;
    spawner->StarterScript = starter;

    // The hooks join the player to the manager and the spawner, so all four must exist; they are
    // still connected before the batch ends.
    connect_player_hooks(*rig.avatar, *rig.mover, *manager, *spawner);
  }

  // Built, the first frame run (the rig switched off) and the start button pressed.
  void build_and_start() {
    build();
    step();
    starter->start_the_game();
    step();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step();
  }
  // Time advances at 60 frames a second, so 2.5 s is 150 frames. Rounding avoids losing a frame
  // when the float product falls just under a whole number.
  void run(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }
  float now() const { return static_cast<float>(world.time().time); }

  engine::audio::NullAudioBackend& audio() { return *world.service<engine::audio::AudioSystem>().null_backend(); }

  // The player dies as if shot.
  void kill_player() {
    // The guard that blocks damage is lifted for a single hit and put back, so soldiers' bullets
    // are harmless again afterwards, also after a respawn.
    auto guard = rig.avatar->damage_allowed;
    rig.avatar->damage_allowed = nullptr;
    // Far more than the player's hit points, so one hit is enough whatever armour the test set.
    rig.avatar->apply_damage(1e6f);
    rig.avatar->damage_allowed = guard;
  }

  // A soldier dies from the player's bullet; a blinking one is first made vulnerable.
  void kill(GameObject& soldier) {
    fps::SoldierHealth* health = soldier.get<fps::SoldierHealth>();
    // A failed assertion here leaves this helper but not the calling test, which goes on with the
    // failure recorded. The soldier needs a health component.
    ASSERT_NE(health, nullptr);
    if (health->blink) {
      health->blink = false;
      // The health component needs a frame to react to the cleared flag; the assertion below
      // checks that it now takes damage.
      step();
    }
    ASSERT_TRUE(health->may_take_damage);
    ASSERT_TRUE(health->apply_damage(1e6f, fps::DamageSource::player()));
  }

  static bool alive(const GameObject* soldier) {
    // A null soldier or one without a health component counts as not alive, so callers need not
    // check first.
    const fps::SoldierHealth* h = soldier ? soldier->get<fps::SoldierHealth>() : nullptr;
    return h && !h->dead;
  }
  // The living soldiers of the spawner's list, in its order.
  std::vector<GameObject*> living() const {
    std::vector<GameObject*> out;
    // References in the list can be empty once a soldier is gone; alive() receives null for them
    // and drops them.
    for (const ObjectRef& r : spawner->EnemySpawned)
      if (alive(r.get())) out.push_back(r.get());
    return out;
  }
  // Has no null check: the soldier must exist and carry an AI.
  static AI& brain(const GameObject* soldier) { return *soldier->get<AI>(); }

  // The chosen environment's point list holding an object at this position.
  static bool at_one_of(const Vec3& position, const std::vector<ObjectRef>& list) {
    // An empty reference is skipped before its transform is read. The tolerance absorbs float
    // error and is tiny beside the 3 units between the closest default points.
    for (const ObjectRef& p : list)
      if (p && engine::math::distance(p->transform().position(), position) < 1e-4f) return true;
    return false;
  }

  // Soldiers standing (alive or not) on the scene, by template name.
  std::vector<GameObject*> soldiers_named(const std::string& name) const {
    std::vector<GameObject*> out;
    // Looks at root objects with exactly this name, so "Enemy" does not match "EnemyTdm". An
    // object already marked for destruction can still be among the roots and is left out.
    for (GameObject* root : world.roots())
      if (root->name() == name && !root->destroy_pending()) out.push_back(root);
    return out;
  }

  // Wraps an angle so that equal directions compare equal, for example -90 and 270.
  static float heading(float yaw) { return engine::math::repeat(yaw, 360.0f); }
};

}  // namespace mission_test
