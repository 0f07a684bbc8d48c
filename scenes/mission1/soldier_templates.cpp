#include "scenes/mission1/soldier_templates.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "ai/ai.h"
#include "engine/data_entry.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "fps/weapons/weapon_sounds.h"

namespace scenes::mission1 {

using nlohmann::json;

namespace {

struct SoundName {
  const char* name;
  fps::GunKind kind;
};
constexpr SoundName kRifleSounds[] = {{"pistol", fps::GunKind::Pistol},
                                      {"assault_rifle", fps::GunKind::AssaultRifle},
                                      {"shotgun", fps::GunKind::Shotgun},
                                      {"sniper_rifle", fps::GunKind::SniperRifle},
                                      {"machine_gun", fps::GunKind::MachineGun}};

class Reader : public engine::DataEntry {
 public:
  using DataEntry::DataEntry;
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
  static std::string trimmed(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
};

SoldierConfig parse_role(const json& v, SoldierRole role, const std::string& where) {
  Reader r(v, where);
  if (!v.is_object()) r.fail("must be an object");
  r.only({"name", "uniform", "trim", "skin", "height", "hit_points", "damage", "fire_rate", "bullets_per_clip",
          "reload_time", "near_hit_chance", "near_distance", "far_hit_chance", "far_distance", "remove_after",
          "rifle_sound", "death_cam"});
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
  b.sniper = role == SoldierRole::Sniper;
  b.companion = role == SoldierRole::Companion;
  const json& sound = r.required("rifle_sound");
  bool known = false;
  for (const SoundName& s : kRifleSounds)
    if (sound.is_string() && sound.get<std::string>() == s.name) {
      c.rifle_sound = s.kind;
      known = true;
    }
  if (!known) r.fail("rifle_sound must be one of pistol, assault_rifle, shotgun, sniper_rifle, machine_gun");
  c.death_cam_offset = r.vec3("death_cam", 20);
  if (c.death_cam_offset.z <= 0) r.fail("death_cam must lie in front of the soldier (z above 0)");
  return c;
}

}  // namespace

SoldierConfigs parse_soldier_configs(const std::string& json_text, const std::string& source_name) {
  const json root = engine::parse_data(json_text, source_name);
  Reader r(root, source_name);
  if (!root.is_object()) r.fail("must hold an object with one entry per soldier role");
  r.only({"assault", "sniper", "tdm_enemy", "companion"});
  SoldierConfigs configs;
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
  t.build = [config](engine::World& world) -> engine::GameObject& {
    engine::GameObject& root = world.create_object(config.name);
    fps::SoldierBodyOptions options = config.body;
    const fps::GunSounds& sounds = fps::gun_sounds(config.rifle_sound);
    options.fire_sound = sounds.fire;
    options.reload_sound = sounds.reload;
    const fps::SoldierBody body = fps::build_soldier_body(root, options);
    auto& brain = root.add<AI>();
    brain.factionNum = config.role == SoldierRole::Companion ? kCompanionFaction : kEnemyFaction;
    brain.IsSniper = config.role == SoldierRole::Sniper;
    brain.eyeHeight = body.eye_height;
    engine::GameObject& cam_point = world.create_object("PlayerDeathCamTargetPoint", &root);
    cam_point.transform().set_local_position(config.death_cam_offset);
    brain.PlayerDeathCamTargetPoint = cam_point;
    return root;
  };
  return t;
}

}  // namespace scenes::mission1
