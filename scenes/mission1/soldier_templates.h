#pragma once
// The mission's soldier templates: the framework's soldier body with the look, hit points
// and rifle of a data file (assets/soldiers.json), the brain (AI) with its side, sniper
// flag and the role's "brain" settings (speeds, ranges, shooting rhythm, footsteps and
// voice), and the point the death replay camera travels to ("PlayerDeathCamTargetPoint",
// in front of and above the soldier). One per role: the campaign's assault soldier, the
// sniper, the team-deathmatch enemy and the player's companion. docs/soldiers.md gives
// the values and why.
#include <array>
#include <string>
#include <vector>

#include "engine/object_template.h"
#include "fps/soldiers/soldier_body.h"
#include "fps/weapons/gun_unit.h"

namespace scenes::mission1 {

enum class SoldierRole { Assault, Sniper, TdmEnemy, Companion, Count };
inline constexpr std::array<const char*, static_cast<size_t>(SoldierRole::Count)> kSoldierRoleNames = {
    "assault", "sniper", "tdm_enemy", "companion"};

inline constexpr int kEnemyFaction = 2;
inline constexpr int kCompanionFaction = 1;

// The brain's settings of one role, under the brain's own field names. Clips are named:
// footsteps by their generated names (soldier_sounds.h), voices by their voice line
// (assets/voice/soldiers.json), played from "voice/<line>.wav"; "" is no clip.
struct BrainConfig {
  float runSpeed = 6;
  float walkSpeed = 1;
  float pickNextDestDist = 2.5f;
  float shootRange = 15;
  float attackRange = 30;
  float listenRange = 30;
  float shootAngle = 3;
  float delayShootTime = 0.35f;
  float shotDuration = 0.4f;
  float randomSpawnChance = 1;
  bool standWatch = false;
  bool patrolOnce = false;
  bool walkOnPatrol = true;
  bool followOnUse = false;
  bool ignoreFriendlyFire = false;
  float idleYaw = 0;
  float movingYaw = 0;
  std::vector<std::string> footSteps;
  float footStepVol = 0.5f;
  float walkStepTime = 1;
  float runStepTime = 1;
  float vocalVol = 0.7f;
  std::vector<std::string> tauntSnds;
  float tauntDelay = 2;
  float tauntChance = 0.5f;
  float tauntVol = 0.7f;
  bool cancelAttackTaunt = false;
  std::vector<std::string> alertSnds;
  float alertVol = 0.7f;
  std::string stayFx1, stayFx2, followFx1, followFx2, jokeFx, jokeFx2;
  int jokeActivate = 33;

  // Every voice line the role names, once each, in the order above.
  std::vector<std::string> voice_lines() const;
};

struct SoldierConfig {
  SoldierRole role = SoldierRole::Assault;
  std::string name;  // of the template and of every copy's root object
  fps::SoldierBodyOptions body;
  fps::GunKind rifle_sound = fps::GunKind::AssaultRifle;
  engine::Vec3 death_cam_offset{0, 2.6f, 3.5f};  // in the soldier's frame: +z is in front
  BrainConfig brain;
};

struct SoldierConfigs {
  std::array<SoldierConfig, static_cast<size_t>(SoldierRole::Count)> roles;
  const SoldierConfig& operator[](SoldierRole r) const { return roles[static_cast<size_t>(r)]; }
};

SoldierConfigs parse_soldier_configs(const std::string& json_text, const std::string& source_name);
SoldierConfigs load_soldier_configs(const std::string& path);

// The clips are looked up once, here: a voice file that is missing is logged by the clip
// library and left out (a null single clip), and the soldier works without it.
engine::ObjectTemplate soldier_template(const SoldierConfig& config);

}  // namespace scenes::mission1
