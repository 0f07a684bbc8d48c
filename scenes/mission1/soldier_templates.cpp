/*
 * Turns the JSON text of soldier settings into checked configs, and each config into a template
 * that builds soldiers in a world. Parsing runs from parse_soldier_configs through parse_role to
 * parse_brain, with Reader checking types and ranges, so the building code takes the values
 * without checking them again. The configs hold voices and footsteps by name. soldier_template
 * looks up those clips and the death cries when it is called, and the build function it returns
 * keeps them for every soldier it makes. Inside that function the body comes first, since the
 * brain and the death sound are set up from what it returns.
 */
#include "scenes/mission1/soldier_templates.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "ai/ai.h"
#include "engine/assets.h"
#include "engine/audio/clip_library.h"
#include "engine/data_entry.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "fps/weapons/weapon_sounds.h"
#include "hud/voice_lines.h"
#include "mission/enemy_death_system.h"
#include "scenes/mission1/death_cries.h"
#include "scenes/mission1/soldier_sounds.h"

namespace scenes::mission1 {

using nlohmann::json;

namespace {

struct SoundName {
  const char* name;
  fps::GunKind kind;
};
// parse_role matches the text of rifle_sound against these rows. Its failure message spells the
// names out by hand, so a new row needs a change there too.
constexpr SoundName kRifleSounds[] = {{"pistol", fps::GunKind::Pistol},
                                      {"assault_rifle", fps::GunKind::AssaultRifle},
                                      {"shotgun", fps::GunKind::Shotgun},
                                      {"sniper_rifle", fps::GunKind::SniperRifle},
                                      {"machine_gun", fps::GunKind::MachineGun}};

// Typed reads on top of DataEntry: a method returns a value that passed its checks or calls fail.
// The checks count on fail not returning, because the lines after them convert or index the value
// straight away.
class Reader : public engine::DataEntry {
 public:
  using DataEntry::DataEntry;
  // The range is tested on the double, before narrowing to float. The test is a negated "inside
  // the range", so a NaN, for which both comparisons are false, would be refused too.
  float real(const char* key, float lo, float hi) const {
    const json& v = required(key);
    if (!v.is_number()) fail(std::string(key) + " must be a number");
    const double d = v.get<double>();
    if (!(d >= lo && d <= hi))
      fail(std::string(key) + " must be from " + trimmed(lo) + " to " + trimmed(hi));
    return static_cast<float>(d);
  }
  int whole(const char* key, int lo, int hi) const {
    const json& v = required(key);
    if (!v.is_number_integer()) fail(std::string(key) + " must be a whole number");
    // Read as long long so that the range test sees the full value: 5000000000 would not fit in an
    // int, but here it is compared with hi and refused. A number written 3.0 has already failed
    // above, as the parser stores it as a float.
    const auto n = v.get<long long>();
    if (n < lo || n > hi) fail(std::string(key) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(n);
  }
  engine::Color color(const char* key) const {
    const json& v = required(key);
    if (!v.is_array() || v.size() != 3) fail(std::string(key) + " must be [r, g, b]");
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
      if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1)
        fail(std::string(key) + " must be [r, g, b] with values from 0 to 1");
      c[i] = v[i].get<float>();
    }
    return {c[0], c[1], c[2], 1};
  }
  bool flag(const char* key) const {
    const json& v = required(key);
    if (!v.is_boolean()) fail(std::string(key) + " must be true or false");
    return v.get<bool>();
  }
  // A voice line's name; "" (no clip) only where `may_be_empty`.
  std::string line_name(const json& v, const std::string& what, bool may_be_empty) const {
    // `what` is the label used in messages, not a key to look up, so a list can report a single
    // entry, as in "tauntSnds entry 2".
    if (!v.is_string()) fail(what + " must name a voice line");
    std::string n = v.get<std::string>();
    if (n.empty() && may_be_empty) return n;
    if (!valid_voice_line_name(n)) fail(what + " must name a voice line (lower-case letters, digits and _)");
    return n;
  }
  std::vector<std::string> line_list(const char* key) const {
    const json& v = required(key);
    if (!v.is_array()) fail(std::string(key) + " must be a list of voice lines");
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i)
      out.push_back(line_name(v[i], std::string(key) + " entry " + std::to_string(i), false));
    return out;
  }
  // A missing key and an explicit "" both come back as an empty string, so callers cannot tell
  // them apart.
  std::string optional_line(const char* key) const {
    const json* v = find(key);
    return v ? line_name(*v, key, true) : std::string();
  }
  std::vector<std::string> footstep_list(const char* key) const {
    const json& v = required(key);
    if (!v.is_array()) fail(std::string(key) + " must be a list of footstep clips");
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_string() || !is_footstep_name(v[i].get<std::string>())) {
        std::string known;
        for (const char* n : kFootstepNames) known += (known.empty() ? "" : ", ") + std::string(n);
        fail(std::string(key) + " entry " + std::to_string(i) + " must be one of " + known);
      }
      out.push_back(v[i].get<std::string>());
    }
    return out;
  }
  engine::Vec3 vec3(const char* key, float limit) const {
    const json& v = required(key);
    if (!v.is_array() || v.size() != 3) fail(std::string(key) + " must be [x, y, z]");
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
      if (!v[i].is_number() || std::fabs(v[i].get<double>()) > limit)
        fail(std::string(key) + " must be [x, y, z] within " + trimmed(limit));
      c[i] = v[i].get<float>();
    }
    return {c[0], c[1], c[2]};
  }

 private:
  // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5". For 20
  // the zeros go only as far as the point, giving "20.", and then the point goes too; the zero of
  // 20 stays because the point stops the search.
  static std::string trimmed(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
};

BrainConfig parse_brain(const json& v, const std::string& where) {
  Reader r(v, where);
  if (!v.is_object()) r.fail("must be an object");
  // Each key read below is also listed here. A new setting needs its name in this list, a read
  // below, a field in BrainConfig and a line in configure_brain.
  r.only({"runSpeed", "walkSpeed", "pickNextDestDist", "shootRange", "attackRange", "listenRange", "shootAngle",
          "delayShootTime", "shotDuration", "randomSpawnChance", "standWatch", "patrolOnce", "walkOnPatrol",
          "followOnUse", "ignoreFriendlyFire", "idleYaw", "movingYaw", "footSteps", "footStepVol", "walkStepTime",
          "runStepTime", "vocalVol", "tauntSnds", "tauntDelay", "tauntChance", "tauntVol", "cancelAttackTaunt",
          "alertSnds", "alertVol", "stayFx1", "stayFx2", "followFx1", "followFx2", "jokeFx", "jokeFx2",
          "jokeActivate"});
  BrainConfig b;
  b.runSpeed = r.real("runSpeed", 0, 30);
  b.walkSpeed = r.real("walkSpeed", 0, 30);
  // The brain tells walking from running by comparing with walkSpeed.
  if (b.walkSpeed > b.runSpeed) r.fail("walkSpeed must not be above runSpeed");
  b.pickNextDestDist = r.real("pickNextDestDist", 0.1f, 20);
  b.shootRange = r.real("shootRange", 0.5f, 1000);
  b.attackRange = r.real("attackRange", 1, 1000);
  b.listenRange = r.real("listenRange", 0, 1000);
  b.shootAngle = r.real("shootAngle", 0.1f, 180);
  b.delayShootTime = r.real("delayShootTime", 0, 10);
  b.shotDuration = r.real("shotDuration", 0, 30);
  b.randomSpawnChance = r.real("randomSpawnChance", 0, 1);
  b.standWatch = r.flag("standWatch");
  b.patrolOnce = r.flag("patrolOnce");
  b.walkOnPatrol = r.flag("walkOnPatrol");
  b.followOnUse = r.flag("followOnUse");
  b.ignoreFriendlyFire = r.flag("ignoreFriendlyFire");
  b.idleYaw = r.real("idleYaw", -180, 180);
  b.movingYaw = r.real("movingYaw", -180, 180);
  b.footSteps = r.footstep_list("footSteps");
  b.footStepVol = r.real("footStepVol", 0, 1);
  b.walkStepTime = r.real("walkStepTime", 0.05f, 5);
  b.runStepTime = r.real("runStepTime", 0.05f, 5);
  b.vocalVol = r.real("vocalVol", 0, 1);
  b.tauntSnds = r.line_list("tauntSnds");
  b.tauntDelay = r.real("tauntDelay", 0, 600);
  b.tauntChance = r.real("tauntChance", 0, 1);
  b.tauntVol = r.real("tauntVol", 0, 1);
  b.cancelAttackTaunt = r.flag("cancelAttackTaunt");
  b.alertSnds = r.line_list("alertSnds");
  b.alertVol = r.real("alertVol", 0, 1);
  // These six go through find, not required, so a role may leave them out; an empty name later
  // becomes a null clip.
  b.stayFx1 = r.optional_line("stayFx1");
  b.stayFx2 = r.optional_line("stayFx2");
  b.followFx1 = r.optional_line("followFx1");
  b.followFx2 = r.optional_line("followFx2");
  b.jokeFx = r.optional_line("jokeFx");
  b.jokeFx2 = r.optional_line("jokeFx2");
  b.jokeActivate = r.whole("jokeActivate", 1, 1000);
  return b;
}

SoldierConfig parse_role(const json& v, SoldierRole role, const std::string& where) {
  Reader r(v, where);
  if (!v.is_object()) r.fail("must be an object");
  r.only({"name", "uniform", "trim", "skin", "height", "hit_points", "damage", "fire_rate", "bullets_per_clip",
          "reload_time", "near_hit_chance", "near_distance", "far_hit_chance", "far_distance", "remove_after",
          "rifle_sound", "death_cam", "brain"});
  SoldierConfig c;
  c.role = role;
  const json& name = r.required("name");
  if (!name.is_string() || name.get<std::string>().empty()) r.fail("name must be a non-empty text");
  c.name = name.get<std::string>();
  fps::SoldierBodyOptions& b = c.body;
  b.look.uniform = r.color("uniform");
  b.look.trim = r.color("trim");
  b.look.skin = r.color("skin");
  b.look.height = r.real("height", 1.2f, 2.4f);
  b.hit_points = r.real("hit_points", 1, 10000);
  b.damage = r.real("damage", 0, 1000);
  b.fire_rate = r.real("fire_rate", 0.02f, 30);
  b.bullets_per_clip = r.whole("bullets_per_clip", 1, 1000);
  b.reload_time = r.real("reload_time", 0, 60);
  b.near_hit_chance = r.real("near_hit_chance", 0, 1);
  b.near_distance = r.real("near_distance", 0, 1000);
  b.far_hit_chance = r.real("far_hit_chance", 0, 1);
  b.far_distance = r.real("far_distance", 0, 5000);
  b.remove_after = r.real("remove_after", 0, 600);
  // Derived from the role so that the data cannot contradict it. soldier_template sets the brain's
  // side and sniper flag from the same role.
  b.sniper = role == SoldierRole::Sniper;
  b.companion = role == SoldierRole::Companion;
  const json& sound = r.required("rifle_sound");
  bool known = false;
  // is_string is tested before the comparison, so a number or a list here matches no row and ends
  // in the message below instead of a json type error.
  for (const SoundName& s : kRifleSounds)
    if (sound.is_string() && sound.get<std::string>() == s.name) {
      c.rifle_sound = s.kind;
      known = true;
    }
  if (!known) r.fail("rifle_sound must be one of pistol, assault_rifle, shotgun, sniper_rifle, machine_gun");
  c.death_cam_offset = r.vec3("death_cam", 20);
  // vec3 lets z run from -20 to 20 and this cuts it to above 0: [0, 2.6, 3.5] passes, while [0,
  // 2.6, 0] is refused.
  if (c.death_cam_offset.z <= 0) r.fail("death_cam must lie in front of the soldier (z above 0)");
  c.brain = parse_brain(r.required("brain"), where + ": brain");
  return c;
}

using engine::audio::ClipPtr;

ClipPtr voice_clip(const std::string& line) {
  return line.empty() ? nullptr : engine::audio::ClipLibrary::instance().get(::voice_clip_name(line));
}

// Lines without a clip are dropped, so the result holds no null entries, may be shorter than
// `lines`, and its indexes need not match. A line listed twice stays in twice.
std::vector<ClipPtr> voice_clips(const std::vector<std::string>& lines) {
  std::vector<ClipPtr> clips;
  for (const std::string& l : lines)
    if (ClipPtr c = voice_clip(l)) clips.push_back(std::move(c));
  return clips;
}

// A role's clips, looked up once per template.
struct BrainClips {
  std::vector<ClipPtr> footSteps, tauntSnds, alertSnds;
  ClipPtr stayFx1, stayFx2, followFx1, followFx2, jokeFx, jokeFx2;

  explicit BrainClips(const BrainConfig& b)
      : tauntSnds(voice_clips(b.tauntSnds)),
        alertSnds(voice_clips(b.alertSnds)),
        stayFx1(voice_clip(b.stayFx1)),
        stayFx2(voice_clip(b.stayFx2)),
        followFx1(voice_clip(b.followFx1)),
        followFx2(voice_clip(b.followFx2)),
        jokeFx(voice_clip(b.jokeFx)),
        jokeFx2(voice_clip(b.jokeFx2)) {
    for (const std::string& n : b.footSteps)
      if (ClipPtr c = soldier_footstep(n)) footSteps.push_back(std::move(c));
  }
};

// Copies the settings onto a new brain. Clip fields are taken from `clips`, since `b` holds only
// their names. A setting without a line here would be parsed and then have no effect. Side, sniper
// flag and eye height are set by the caller.
void configure_brain(AI& brain, const BrainConfig& b, const BrainClips& clips) {
  brain.runSpeed = b.runSpeed;
  brain.walkSpeed = b.walkSpeed;
  brain.pickNextDestDist = b.pickNextDestDist;
  brain.shootRange = b.shootRange;
  brain.attackRange = b.attackRange;
  brain.listenRange = b.listenRange;
  brain.shootAngle = b.shootAngle;
  brain.delayShootTime = b.delayShootTime;
  brain.shotDuration = b.shotDuration;
  brain.randomSpawnChance = b.randomSpawnChance;
  brain.standWatch = b.standWatch;
  brain.patrolOnce = b.patrolOnce;
  brain.walkOnPatrol = b.walkOnPatrol;
  brain.followOnUse = b.followOnUse;
  brain.ignoreFriendlyFire = b.ignoreFriendlyFire;
  brain.idleYaw = b.idleYaw;
  brain.movingYaw = b.movingYaw;
  brain.footSteps = clips.footSteps;
  brain.footStepVol = b.footStepVol;
  brain.walkStepTime = b.walkStepTime;
  brain.runStepTime = b.runStepTime;
  brain.vocalVol = b.vocalVol;
  brain.tauntSnds = clips.tauntSnds;
  brain.tauntDelay = b.tauntDelay;
  brain.tauntChance = b.tauntChance;
  brain.tauntVol = b.tauntVol;
  brain.cancelAttackTaunt = b.cancelAttackTaunt;
  brain.alertSnds = clips.alertSnds;
  brain.alertVol = b.alertVol;
  brain.stayFx1 = clips.stayFx1;
  brain.stayFx2 = clips.stayFx2;
  brain.followFx1 = clips.followFx1;
  brain.followFx2 = clips.followFx2;
  brain.jokeFx = clips.jokeFx;
  brain.jokeFx2 = clips.jokeFx2;
  brain.jokeActivate = b.jokeActivate;
}

}  // namespace

// Taunts come first, then alerts, then the single lines, and a name is added only at its first
// appearance: taunts {a, b}, alerts {b, c} and a jokeFx of a give {a, b, c}. Footsteps are left
// out, as they are not voice lines.
std::vector<std::string> BrainConfig::voice_lines() const {
  std::vector<std::string> out;
  auto add = [&out](const std::string& n) {
    if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  };
  for (const std::string& n : tauntSnds) add(n);
  for (const std::string& n : alertSnds) add(n);
  for (const std::string* n : {&stayFx1, &stayFx2, &followFx1, &followFx2, &jokeFx, &jokeFx2}) add(*n);
  return out;
}


SoldierConfigs parse_soldier_configs(const std::string& json_text, const std::string& source_name) {
  const json root = engine::parse_data(json_text, source_name);
  Reader r(root, source_name);
  if (!root.is_object()) r.fail("must hold an object with one entry per soldier role");
  // These spellings repeat kSoldierRoleNames, so a new role has to be added in both places.
  r.only({"assault", "sniper", "tdm_enemy", "companion"});
  SoldierConfigs configs;
  // One index picks the name, the enum value and the slot, so kSoldierRoleNames must keep the
  // order of SoldierRole. For i = 1 the entry "sniper" is parsed as SoldierRole::Sniper into
  // roles[1]. Two swapped names would give each role the other's settings.
  for (size_t i = 0; i < configs.roles.size(); ++i)
    configs.roles[i] = parse_role(r.required(kSoldierRoleNames[i]), static_cast<SoldierRole>(i),
                                  source_name + ": " + kSoldierRoleNames[i]);
  return configs;
}

SoldierConfigs load_soldier_configs(const std::string& path) {
  return parse_soldier_configs(engine::read_text_file(path), path);
}

engine::ObjectTemplate soldier_template(const SoldierConfig& config) {
  engine::ObjectTemplate t;
  t.name = config.name;
  // The captures are evaluated now, at template time, and held by value, so the function does not
  // depend on `config` living on and these clip lookups are not repeated per soldier.
  t.build = [config, clips = BrainClips(config.brain),
             cries = death_cry_clips(config.role)](engine::World& world) -> engine::GameObject& {
    engine::GameObject& root = world.create_object(config.name);
    fps::SoldierBodyOptions options = config.body;
    const fps::GunSounds& sounds = fps::gun_sounds(config.rifle_sound);
    options.fire_sound = sounds.fire;
    options.reload_sound = sounds.reload;
    // Must precede the brain and death sound setup below, which use its eye_height and
    // death_sound_slot.
    const fps::SoldierBody body = fps::build_soldier_body(root, options);
    auto& brain = root.add<AI>();
    brain.factionNum = config.role == SoldierRole::Companion ? kCompanionFaction : kEnemyFaction;
    brain.IsSniper = config.role == SoldierRole::Sniper;
    brain.eyeHeight = body.eye_height;
    configure_brain(brain, config.brain, clips);
    // The animator sits on the root, next to the brain, and the pose reads it from there;
    // the brain's model is the root, so no model yaw is layered over the root's facing.
    brain.objectWithAnims = root;
    // A child of the root, so the offset is measured in the soldier's own frame and the point
    // turns and moves with him.
    engine::GameObject& cam_point = world.create_object("PlayerDeathCamTargetPoint", &root);
    cam_point.transform().set_local_position(config.death_cam_offset);
    brain.PlayerDeathCamTargetPoint = cam_point;
    body.death_sound_slot->add<EnemyDeathSystem>().DieClips = cries;
    return root;
  };
  return t;
}

}  // namespace scenes::mission1
