// The soldier templates: one per role, each copy a full soldier with its brain's side,
// sniper flag and the role's brain settings, its look and rifle from the data file, and
// the death replay camera's point in front of and above it; roles that play their part;
// voice lines that exist, and soldiers that work without their sound files; and the errors
// of a broken data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/ai.h"
#include "engine/anim/animator.h"
#include "engine/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/wav_file.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "fps/soldiers/soldier_gun.h"
#include "fps/soldiers/soldier_health.h"
#include "fps/soldiers/soldier_pose.h"
#include "fps/soldiers/soldier_roster.h"
#include "fps/soldiers/waypoint_set.h"
#include "hud/voice_lines.h"
#include "scenes/mission1/soldier_sounds.h"
#include "scenes/mission1/soldier_templates.h"

namespace {

using namespace scenes::mission1;
using nlohmann::json;

// Parsed on the first call and kept for the tests after it; a test that wants other values changes
// its own copy.
const SoldierConfigs& shipped() {
  static const SoldierConfigs configs = load_soldier_configs(engine::asset_path("soldiers.json"));
  return configs;
}

// The sum of the three channel differences, from 0 to 3 for channels between 0 and 1. Alpha does
// not count.
float colour_distance(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST(SoldierTemplates, EachRoleBuildsAFullSoldierWithItsSideAndDeathCamPoint) {
  engine::World world;
  // The roster goes into the world before any soldier is made, as in the other tests here that
  // create soldiers.
  world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
  const struct {
    SoldierRole role;
    const char* name;
    int faction;
    bool sniper, companion;
  } cases[] = {
      {SoldierRole::Assault, "EnemySoldier", 2, false, false},
      {SoldierRole::Sniper, "SniperSoldier", 2, true, false},
      {SoldierRole::TdmEnemy, "TdmEnemySoldier", 2, false, false},
      {SoldierRole::Companion, "CompanionSoldier", 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SoldierConfig& config = shipped()[c.role];
    engine::ObjectTemplate recipe = soldier_template(config);
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe.name, c.name);
    // Placed off the origin and turned by 90 degrees, so that a camera point wrongly set in world
    // axes would fail the local-space checks below.
    engine::GameObject& soldier = world.instantiate(recipe, {10, 0, 5}, engine::math::euler(0, 90, 0));
    EXPECT_EQ(soldier.name(), c.name);
    EXPECT_EQ(soldier.tag(), "Flesh");
    AI* ai = soldier.get<AI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->factionNum, c.faction);
    EXPECT_EQ(ai->IsSniper, c.sniper);
    // A fresh copy may not attack yet, whatever his role.
    EXPECT_FALSE(ai->IsAllowToAttack);
    EXPECT_NEAR(ai->eyeHeight, 1.66f, 0.05f);
    auto* health = soldier.get<fps::SoldierHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->is_companion, c.companion);
    EXPECT_EQ(health->is_sniper, c.sniper);
    // Compared with the loaded data rather than a fixed number, so the file can be rebalanced
    // without touching this test.
    EXPECT_EQ(health->hit_points, config.body.hit_points);
    auto* gun = soldier.get<fps::SoldierGun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->damage, config.body.damage);
    EXPECT_TRUE(gun->fire_sound);

    // The replay camera ends in front of the soldier and above him, and looks back at him.
    engine::GameObject* point = soldier.find_child("PlayerDeathCamTargetPoint");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(ai->PlayerDeathCamTargetPoint.get(), point);
    // In the soldier's own space z is forward and y is up, so the two limits hold whichever way he
    // faces.
    const engine::Vec3 local = soldier.transform().inverse_transform_point(point->transform().position());
    EXPECT_GT(local.z, 2.0f) << "in front";
    EXPECT_GT(local.y, 2.0f) << "above the head";
    // The line from the camera point to a spot 2 above the soldier's feet. Against his forward
    // direction, -1 would be a level view straight into his face.
    const engine::Vec3 look = soldier.transform().position() + engine::Vec3(0, 2, 0) - point->transform().position();
    // Above -0.99 the view is tilted by at least about 8 degrees; below -0.5 it still comes from
    // the front. A point 2.5 up and 3 ahead gives -3 / 3.04 = -0.986 and passes, while one at
    // height 2 gives -1 and fails.
    EXPECT_GT(glm::dot(glm::normalize(look), soldier.transform().forward()), -0.99f);
    EXPECT_LT(glm::dot(glm::normalize(look), soldier.transform().forward()), -0.5f) << "facing him";
    // Each soldier is removed and the world stepped once before the next role is built, so the
    // cases do not meet.
    world.destroy(soldier);
    world.step();
  }
}

// The clip library reads sound files from `root` while this lives.
class SoundRoot {
 public:
  // The old root is saved in the initialiser, which runs before the body changes it. The library
  // is shared by the whole process, so the destructor's restore keeps later tests unaffected, even
  // when a failed ASSERT leaves a test early.
  explicit SoundRoot(const std::string& root) : saved_(engine::audio::ClipLibrary::instance().root()) {
    engine::audio::ClipLibrary::instance().set_root(root);
  }
  ~SoundRoot() { engine::audio::ClipLibrary::instance().set_root(saved_); }

 private:
  std::string saved_;
};

// An empty entry becomes "(null)", so a comparison reports it as a difference instead of crashing
// on it.
std::vector<std::string> clip_names(const std::vector<engine::audio::ClipPtr>& clips) {
  std::vector<std::string> names;
  for (const auto& c : clips) names.push_back(c ? c->name() : "(null)");
  return names;
}

// What the data says is what every copy's brain gets; the brain drives the animator the
// pose shows, and the model is the soldier itself (the animator is on the root).
TEST(SoldierTemplates, EachCopyCarriesItsRolesBrainSettings) {
  engine::World world;
  world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
  // Walks the enum by number, which relies on the roles running from 0 without gaps and on Count
  // coming last. A role added before Count is then covered too.
  for (size_t r = 0; r < static_cast<size_t>(SoldierRole::Count); ++r) {
    SCOPED_TRACE(kSoldierRoleNames[r]);
    const SoldierConfig& config = shipped()[static_cast<SoldierRole>(r)];
    const BrainConfig& b = config.brain;
    engine::GameObject& soldier = world.instantiate(soldier_template(config), {0, 0, 0}, engine::math::kIdentity);
    AI* ai = soldier.get<AI>();
    ASSERT_NE(ai, nullptr);
    // Each row pairs the live brain's value with the file's, and the field name is printed on a
    // mismatch. A new numeric brain setting needs a row here to be covered.
    const struct {
      const char* field;
      float brain, data;
    } values[] = {
        {"runSpeed", ai->runSpeed, b.runSpeed},
        {"walkSpeed", ai->walkSpeed, b.walkSpeed},
        {"pickNextDestDist", ai->pickNextDestDist, b.pickNextDestDist},
        {"shootRange", ai->shootRange, b.shootRange},
        {"attackRange", ai->attackRange, b.attackRange},
        {"listenRange", ai->listenRange, b.listenRange},
        {"shootAngle", ai->shootAngle, b.shootAngle},
        {"delayShootTime", ai->delayShootTime, b.delayShootTime},
        {"shotDuration", ai->shotDuration, b.shotDuration},
        {"randomSpawnChance", ai->randomSpawnChance, b.randomSpawnChance},
        {"idleYaw", ai->idleYaw, b.idleYaw},
        {"movingYaw", ai->movingYaw, b.movingYaw},
        {"footStepVol", ai->footStepVol, b.footStepVol},
        {"walkStepTime", ai->walkStepTime, b.walkStepTime},
        {"runStepTime", ai->runStepTime, b.runStepTime},
        {"vocalVol", ai->vocalVol, b.vocalVol},
        {"tauntDelay", ai->tauntDelay, b.tauntDelay},
        {"tauntChance", ai->tauntChance, b.tauntChance},
        {"tauntVol", ai->tauntVol, b.tauntVol},
        {"alertVol", ai->alertVol, b.alertVol},
        {"jokeActivate", static_cast<float>(ai->jokeActivate), static_cast<float>(b.jokeActivate)},
    };
    // Exact equality is right for floats here, since the values should be carried over and not
    // recalculated.
    for (const auto& v : values) EXPECT_EQ(v.brain, v.data) << v.field;
    EXPECT_EQ(ai->standWatch, b.standWatch);
    EXPECT_EQ(ai->patrolOnce, b.patrolOnce);
    EXPECT_EQ(ai->walkOnPatrol, b.walkOnPatrol);
    EXPECT_EQ(ai->followOnUse, b.followOnUse);
    EXPECT_EQ(ai->ignoreFriendlyFire, b.ignoreFriendlyFire);
    EXPECT_EQ(ai->cancelAttackTaunt, b.cancelAttackTaunt);
    // Compares names in order, so a footstep that was dropped, swapped or left null would show up.
    EXPECT_EQ(clip_names(ai->footSteps), b.footSteps) << "every footstep is a generated clip";
    EXPECT_FALSE(ai->waypointSet) << "routes come from the map, at spawn";

    auto* animator = soldier.get<engine::anim::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(ai->objectWithAnims.get(), &soldier);
    EXPECT_EQ(ai->AnimatorComponent.get(), animator);
    // The pose may sit on a child object, hence the search below the root, but it must refer to
    // the root's animator. With a second animator the brain's changes would never be seen.
    auto* pose = soldier.get_in_children<fps::SoldierPose>();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->animator.get(), animator) << "the pose shows what the brain sets";
    world.destroy(soldier);
    world.step();
  }
}

// The values that make each role play its part.
TEST(SoldierTemplates, RolesPlayTheirPart) {
  const BrainConfig& assault = shipped()[SoldierRole::Assault].brain;
  const BrainConfig& sniper = shipped()[SoldierRole::Sniper].brain;
  const BrainConfig& companion = shipped()[SoldierRole::Companion].brain;
  // These two are fixed numbers on purpose; the sniper's ranges below are then checked relative to
  // them, so his shoot range must be at least 45 and his attack range above 30.
  EXPECT_EQ(assault.shootRange, 15);
  EXPECT_EQ(assault.attackRange, 30);
  EXPECT_FALSE(assault.standWatch) << "assault guards take patrol routes";

  EXPECT_TRUE(sniper.standWatch) << "a sniper keeps his post";
  EXPECT_GE(sniper.shootRange, 3 * assault.shootRange);
  EXPECT_GT(sniper.attackRange, assault.attackRange);
  EXPECT_GT(sniper.shotDuration, assault.shotDuration) << "slow, deliberate shots";
  // With an attack range beyond the shoot range there would be a band where he has a target but
  // cannot shoot it yet.
  EXPECT_GE(sniper.shootRange, sniper.attackRange)
      << "a sniper who sees a target shoots from his post instead of running at it";

  EXPECT_TRUE(companion.followOnUse);
  EXPECT_TRUE(companion.ignoreFriendlyFire);
  // Pointers are listed so that the loop reads the strings in place without copying them.
  for (const std::string* clip : {&companion.stayFx1, &companion.stayFx2, &companion.followFx1,
                                  &companion.followFx2, &companion.jokeFx, &companion.jokeFx2})
    EXPECT_FALSE(clip->empty());

  for (size_t r = 0; r < static_cast<size_t>(SoldierRole::Count); ++r) {
    SCOPED_TRACE(kSoldierRoleNames[r]);
    const BrainConfig& b = shipped()[static_cast<SoldierRole>(r)].brain;
    // Every soldier is counted by the spawner or the starter: one removed before its first
    // frame would never die, and its wave would never end.
    EXPECT_EQ(b.randomSpawnChance, 1);
    // Following the player and ignoring friendly fire belong to the companion alone; every other
    // role must have both switched off.
    if (static_cast<SoldierRole>(r) != SoldierRole::Companion) {
      EXPECT_FALSE(b.followOnUse);
      EXPECT_FALSE(b.ignoreFriendlyFire);
    }
    EXPECT_LT(b.runStepTime, b.walkStepTime) << "running steps come quicker";
    // An empty list would leave the role silent for that kind of sound, so each needs at least one
    // entry.
    EXPECT_FALSE(b.footSteps.empty());
    EXPECT_FALSE(b.alertSnds.empty());
    EXPECT_FALSE(b.tauntSnds.empty());
  }
}

// The roles name only lines of the voice data, and the soldiers' voice file holds only
// lines some role uses, each named soldier_* so it cannot clash with another group.
TEST(SoldierTemplates, EveryVoiceLineTheRolesNameIsInTheVoiceData) {
  const VoiceLines& voices = VoiceLines::shared();
  // Gathers the lines the roles name, so the second half can check the other direction: a line in
  // the file that no role speaks fails too.
  std::set<std::string> used;
  for (size_t r = 0; r < static_cast<size_t>(SoldierRole::Count); ++r)
    for (const std::string& line : shipped()[static_cast<SoldierRole>(r)].brain.voice_lines()) {
      SCOPED_TRACE(std::string(kSoldierRoleNames[r]) + " " + line);
      EXPECT_NE(voices.find(line), nullptr);
      used.insert(line);
    }
  // The file is read directly here, not through the shared voice data, so that lines the loader
  // skipped or took from elsewhere can be noticed.
  const json file = json::parse(engine::read_text_file(engine::asset_path("voice/soldiers.json")));
  std::set<std::string> listed;
  for (const json& line : file.at("lines")) {
    const std::string name = line.at("name").get<std::string>();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(name.rfind("soldier_", 0), 0u) << name;
    // The insert reports false when the name is already in the set, which is how a duplicate is
    // caught.
    EXPECT_TRUE(listed.insert(name).second) << name << " twice";
    EXPECT_TRUE(used.count(name)) << name << " is spoken by no role";
    const VoiceLine* known = voices.find(name);
    ASSERT_NE(known, nullptr) << name << ": the voice data left it out";
    // The known line must come from the soldiers' file; another source means that two files define
    // the same name.
    EXPECT_NE(known->file.find("soldiers.json"), std::string::npos) << name << " is also in " << known->file;
  }
}

// Sound files are made by the build; a soldier whose file is missing lacks that clip and
// works all the same.
TEST(SoldierTemplates, VoiceClipsLoadFromTheSoundFolderAndMissingOnesAreLeftOut) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(::testing::TempDir()) / "soldier_template_voices";
  // No error if the folder is left from an earlier run; the files below are then simply
  // overwritten.
  fs::create_directories(root / "voice");
  for (const char* line : {"soldier_fixture_alert", "soldier_fixture_stay"}) {
    // The content does not matter to the checks, which look at names and presence, so a plain tone
    // will do. It must be a valid WAV for the library to load it.
    const auto bytes = engine::audio::encode_wav(*engine::audio::AudioClip::tone(line, 300, 0.2f));
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. The stream
    // closes at the end of each round, so the files are complete before anything loads them.
    std::ofstream out(root / "voice" / (std::string(line) + ".wav"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // In place before the template is built and the soldier created, so whichever of them loads the
  // clips looks in the fixture folder. Being declared before the world, it also outlives it.
  const SoundRoot sounds(root.string());

  // A copy, so the edits do not reach the shared configs that other tests read.
  SoldierConfig config = shipped()[SoldierRole::Companion];
  // The missing line comes first on purpose: it has to be skipped without ending the search, which
  // leaves a list of one clip.
  config.brain.alertSnds = {"soldier_fixture_absent_1", "soldier_fixture_alert"};
  config.brain.tauntSnds = {"soldier_fixture_absent_2"};
  config.brain.stayFx1 = "soldier_fixture_stay";
  // A line whose file is missing and, below, an empty name are different causes with the same
  // result: a null clip.
  config.brain.stayFx2 = "soldier_fixture_absent_3";
  config.brain.followFx1 = "";
  engine::ObjectTemplate recipe = soldier_template(config);

  engine::World world;
  world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
  engine::GameObject& soldier = world.instantiate(recipe, {0, 0, 0}, engine::math::kIdentity);
  AI* ai = soldier.get<AI>();
  ASSERT_NE(ai, nullptr);
  // A clip loaded from a file is named by its path below the sound root, with folder and
  // extension, not by the bare line name.
  EXPECT_EQ(clip_names(ai->alertSnds), std::vector<std::string>{"voice/soldier_fixture_alert.wav"});
  EXPECT_TRUE(ai->tauntSnds.empty());
  ASSERT_TRUE(ai->stayFx1);
  EXPECT_EQ(ai->stayFx1->name(), "voice/soldier_fixture_stay.wav");
  EXPECT_FALSE(ai->stayFx2);
  EXPECT_FALSE(ai->followFx1);
  for (int i = 0; i < 30; ++i) world.step();
  // The companion has run for 30 steps by now, and the 30 that follow let any delayed effect of
  // the command happen before the last check.
  ai->CommandNPC();  // the use command with a clip of the pair missing
  for (int i = 0; i < 30; ++i) world.step();
  EXPECT_TRUE(soldier.active_in_hierarchy());
}

// With the sounds the build speaks, every clip a role names loads.
TEST(SoldierTemplates, WithTheBuildsSoundsEveryRoleHasAllItsVoices) {
  // One known file stands for the whole set: without it the test is skipped rather than failed, as
  // the speech tools are optional for a build.
  if (!std::filesystem::exists(engine::sound_root() + "/voice/soldier_alert_1.wav"))
    GTEST_SKIP() << "the voice lines were not made (espeak-ng or sox missing)";
  const SoundRoot root(engine::sound_root());
  engine::World world;
  world.create_object(fps::kRosterObjectName).add<fps::SoldierRoster>();
  for (size_t r = 0; r < static_cast<size_t>(SoldierRole::Count); ++r) {
    SCOPED_TRACE(kSoldierRoleNames[r]);
    const BrainConfig& b = shipped()[static_cast<SoldierRole>(r)].brain;
    engine::GameObject& soldier = world.instantiate(soldier_template(shipped()[static_cast<SoldierRole>(r)]),
                                                    {0, 0, 0}, engine::math::kIdentity);
    const AI& ai = *soldier.get<AI>();
    // Missing clips are left out of the lists, so equal sizes mean that every named line was
    // loaded.
    EXPECT_EQ(ai.tauntSnds.size(), b.tauntSnds.size());
    EXPECT_EQ(ai.alertSnds.size(), b.alertSnds.size());
    // The members are references into the config and the live brain, so this table may not be used
    // after the soldier is destroyed below.
    const struct {
      const std::string& line;
      const engine::audio::ClipPtr& clip;
    } singles[] = {{b.stayFx1, ai.stayFx1},     {b.stayFx2, ai.stayFx2}, {b.followFx1, ai.followFx1},
                   {b.followFx2, ai.followFx2}, {b.jokeFx, ai.jokeFx},   {b.jokeFx2, ai.jokeFx2}};
    for (const auto& single : singles) {
      // A clip must exist exactly when a line is named: an unnamed one has to stay null, and a
      // named one has to load.
      ASSERT_EQ(static_cast<bool>(single.clip), !single.line.empty()) << single.line;
      if (single.clip) {
        EXPECT_EQ(single.clip->name(), voice_clip_name(single.line));
      }
    }
    world.destroy(soldier);
    world.step();
  }
}

TEST(SoldierTemplates, EnemiesAndCompanionsWearClearlyDifferentColours) {
  const engine::Color companion = shipped()[SoldierRole::Companion].body.look.uniform;
  // Blue has to beat red by more than 0.2, while the enemies below need blue under red, so the
  // sides differ in hue and not just in brightness.
  EXPECT_GT(companion.b, companion.r + 0.2f) << "the player's side wears blue";
  for (SoldierRole r : {SoldierRole::Assault, SoldierRole::Sniper, SoldierRole::TdmEnemy}) {
    SCOPED_TRACE(kSoldierRoleNames[static_cast<size_t>(r)]);
    const engine::Color enemy = shipped()[r].body.look.uniform;
    // Summed over the channels: differences of 0.2, 0.1 and 0.3 give 0.6 and pass.
    EXPECT_GT(colour_distance(enemy, companion), 0.5f);
    EXPECT_LT(enemy.b, enemy.r) << "no blue on the other side";
  }
}

TEST(SoldierTemplates, BrokenFilesNameTheFileRoleAndField) {
  const json valid = json::parse(engine::read_text_file(engine::asset_path("soldiers.json")));
  // The unedited data has to parse first; otherwise the failures below could come from the file
  // itself and not from the edits.
  ASSERT_NO_THROW(parse_soldier_configs(valid.dump(), "soldiers.json"));
  const struct {
    const char* what;
    // Each edit breaks one thing in otherwise valid data, so one message is expected. The unknown
    // role, for instance, is a full copy of a good one, and the misspelt field is added beside the
    // correct one.
    std::function<void(json&)> edit;
    // The whole text, built from the outside in: file, role, then "brain" for nested settings,
    // then the field. List entries are counted from 0.
    const char* message;
  } cases[] = {
      {"role missing", [](json& j) { j.erase("sniper"); }, "soldiers.json: sniper is missing"},
      {"unknown role", [](json& j) { j["medic"] = j["assault"]; }, "soldiers.json: unknown field \"medic\""},
      {"colour out of range", [](json& j) { j["companion"]["uniform"] = json::array({0.2, 1.5, 0.2}); },
       "soldiers.json: companion: uniform must be [r, g, b] with values from 0 to 1"},
      {"no hit points", [](json& j) { j["assault"]["hit_points"] = 0; },
       "soldiers.json: assault: hit_points must be from 1 to 10000"},
      {"clip as text", [](json& j) { j["tdm_enemy"]["bullets_per_clip"] = "thirty"; },
       "soldiers.json: tdm_enemy: bullets_per_clip must be a whole number"},
      {"unknown sound", [](json& j) { j["sniper"]["rifle_sound"] = "railgun"; },
       "soldiers.json: sniper: rifle_sound must be one of pistol, assault_rifle, shotgun, sniper_rifle, machine_gun"},
      {"camera behind", [](json& j) { j["assault"]["death_cam"] = json::array({0, 2.5, -3}); },
       "soldiers.json: assault: death_cam must lie in front of the soldier (z above 0)"},
      {"unknown field", [](json& j) { j["assault"]["armour"] = 5; }, "soldiers.json: assault: unknown field \"armour\""},
      {"no brain", [](json& j) { j["sniper"].erase("brain"); }, "soldiers.json: sniper: brain is missing"},
      {"walking faster than running", [](json& j) { j["assault"]["brain"]["walkSpeed"] = 8; },
       "soldiers.json: assault: brain: walkSpeed must not be above runSpeed"},
      {"chance above one", [](json& j) { j["tdm_enemy"]["brain"]["randomSpawnChance"] = 1.5; },
       "soldiers.json: tdm_enemy: brain: randomSpawnChance must be from 0 to 1"},
      {"flag as a number", [](json& j) { j["sniper"]["brain"]["standWatch"] = 1; },
       "soldiers.json: sniper: brain: standWatch must be true or false"},
      {"unknown footstep", [](json& j) { j["assault"]["brain"]["footSteps"][0] = "squeak"; },
       "soldiers.json: assault: brain: footSteps entry 0 must be one of soldier_step_dirt_1, soldier_step_dirt_2, "
       "soldier_step_dirt_3, soldier_step_dirt_4, soldier_step_hard_1, soldier_step_hard_2, soldier_step_hard_3"},
      {"voice line as a path", [](json& j) { j["companion"]["brain"]["alertSnds"][1] = "voice/Alert.wav"; },
       "soldiers.json: companion: brain: alertSnds entry 1 must name a voice line (lower-case letters, digits and _)"},
      {"single clip as a list", [](json& j) { j["companion"]["brain"]["jokeFx"] = json::array({"soldier_joke_1"}); },
       "soldiers.json: companion: brain: jokeFx must name a voice line"},
      {"joke never due", [](json& j) { j["companion"]["brain"]["jokeActivate"] = 0; },
       "soldiers.json: companion: brain: jokeActivate must be from 1 to 1000"},
      {"misspelt brain field", [](json& j) { j["assault"]["brain"]["shootrange"] = 15; },
       "soldiers.json: assault: brain: unknown field \"shootrange\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh copy, so no edit carries over into the next.
    json j = valid;
    c.edit(j);
    try {
      parse_soldier_configs(j.dump(), "soldiers.json");
      // Reached only if the parser did not throw. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // Compared in full, so rewording a message in the parser, or adding a footstep or rifle
      // sound to the choices it lists, means updating the table above.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
