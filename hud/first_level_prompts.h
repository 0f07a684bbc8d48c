#pragma once
// The first campaign level's prompts. The controls' prompt (`TutorialMian`) stays until
// the player first changes weapon, which is the starter's `WeaponSitched`; the scope's
// prompt (`ZoomTut`) until the first use of the scope, whose `ScopePressed` hides it and
// shows the knife's prompt (`KillWithKnifeTut`), which goes once the knife has been used
// or after `knife_prompt_seconds`. On any other level, and in team deathmatch, every
// prompt is hidden at the start and this behaviour does nothing more.
#include "engine/behaviour.h"
#include "engine/handle.h"

class game_starter;
class EnemyWaveSystem;
namespace fps {
class WeaponRack;
class GunUnit;
}  // namespace fps

class FirstLevelPrompts : public engine::Behaviour {
 public:
  engine::Ref<game_starter> starter;       // its ZoomTut and TutorialMian
  engine::Ref<EnemyWaveSystem> spawner;    // its KillWithKnifeTut
  engine::Ref<fps::WeaponRack> rack;
  int level = 1;                           // the campaign level that teaches
  float knife_prompt_seconds = 8;

  // Whether the shared mission state is the level that teaches.
  bool teaching() const;

  void start() override;
  void update() override;
  static void reflect(engine::Reflect<FirstLevelPrompts>& r);

 private:
  const fps::GunUnit* first_gun_ = nullptr;
  bool switched_ = false;
  bool knife_prompt_up_ = false;
  float knife_prompt_left_ = 0;
  float knife_used_after_ = 0;
};
