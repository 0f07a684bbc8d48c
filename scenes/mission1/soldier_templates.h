#pragma once
// The mission's soldier templates: the framework's soldier body with the look, hit points
// and rifle of a data file (assets/soldiers.json), the brain (AI) with its side and sniper
// flag, and the point the death replay camera travels to ("PlayerDeathCamTargetPoint", in
// front of and above the soldier). One per role: the campaign's assault soldier, the
// sniper, the team-deathmatch enemy and the player's companion.
#include <array>
#include <string>

#include "engine/object_template.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/weapons/gun_unit.h"

namespace scenes::mission1 {

enum class SoldierRole { Assault, Sniper, TdmEnemy, Companion, Count };
inline constexpr std::array<const char*, static_cast<size_t>(SoldierRole::Count)> kSoldierRoleNames = {
    "assault", "sniper", "tdm_enemy", "companion"};

inline constexpr int kEnemyFaction = 2;
inline constexpr int kCompanionFaction = 1;

struct SoldierConfig {
  SoldierRole role = SoldierRole::Assault;
  std::string name;  // of the template and of every copy's root object
  fps::SoldierBodyOptions body;
  fps::GunKind rifle_sound = fps::GunKind::AssaultRifle;
  engine::Vec3 death_cam_offset{0, 2.6f, 3.5f};  // in the soldier's frame: +z is in front
};

struct SoldierConfigs {
  std::array<SoldierConfig, static_cast<size_t>(SoldierRole::Count)> roles;
  const SoldierConfig& operator[](SoldierRole r) const { return roles[static_cast<size_t>(r)]; }
};

SoldierConfigs parse_soldier_configs(const std::string& json_text, const std::string& source_name);
SoldierConfigs load_soldier_configs(const std::string& path);

engine::ObjectTemplate soldier_template(const SoldierConfig& config);

}  // namespace scenes::mission1
