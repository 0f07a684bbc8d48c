/*
 * Start either hides the prompts and disables the behaviour, or leaves it running on the teaching
 * level. There, update follows two separate things: the first change of weapon, reported once to
 * the starter, and the knife prompt, which is timed from the frame it is seen to appear.
 */
#include "hud/first_level_prompts.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_starter.h"

namespace {
void show(const engine::ObjectRef& ref, bool on) {
  if (engine::GameObject* o = ref.get(); o && o->active_self() != on) o->set_active(on);
}
}  // namespace

bool FirstLevelPrompts::teaching() const { return GameManager::ModeNum == 0 && GameManager::level_no == level; }

void FirstLevelPrompts::start() {
  if (teaching()) return;
  if (game_starter* s = starter.get()) {
    show(s->TutorialMian, false);
    show(s->ZoomTut, false);
  }
  if (EnemyWaveSystem* w = spawner.get()) show(w->KillWithKnifeTut, false);
  set_enabled(false);
}

void FirstLevelPrompts::update() {
  const fps::WeaponRack* r = rack.get();
  const fps::GunUnit* gun = r ? r->current() : nullptr;
  if (!switched_ && gun) {
    // The first gun seen is only remembered, so being handed a starting weapon does not count as a
    // switch.
    if (!first_gun_) {
      first_gun_ = gun;
    } else if (gun != first_gun_) {
      switched_ = true;
      if (game_starter* s = starter.get()) s->WeaponSitched();
    }
  }

  const EnemyWaveSystem* w = spawner.get();
  const engine::GameObject* knife_prompt = w ? w->KillWithKnifeTut.get() : nullptr;
  const bool up = knife_prompt && knife_prompt->active_self();
  const float now = static_cast<float>(world().time().time);
  // Runs only on the frame the prompt appears. A knife used at 19.5 s does not dismiss a prompt
  // first seen at 20 s; one used at 20.4 s does.
  if (up && !knife_prompt_up_) {
    knife_prompt_left_ = knife_prompt_seconds;
    knife_used_after_ = now;
  }
  knife_prompt_up_ = up;
  if (!up) return;
  knife_prompt_left_ -= world().time().delta_time;
  const bool knife_used = gun && gun->is_melee() && gun->last_shot_time > knife_used_after_;
  if (knife_used || knife_prompt_left_ <= 0) {
    show(w->KillWithKnifeTut, false);
    // Cleared at once, so a prompt shown again before the next update gets a full new countdown.
    knife_prompt_up_ = false;
  }
}

void FirstLevelPrompts::reflect(engine::Reflect<FirstLevelPrompts>& r) {
  r.name("FirstLevelPrompts");
  r.field("starter", &FirstLevelPrompts::starter);
  r.field("spawner", &FirstLevelPrompts::spawner);
  r.field("rack", &FirstLevelPrompts::rack);
  r.field("level", &FirstLevelPrompts::level);
  r.field("knife_prompt_seconds", &FirstLevelPrompts::knife_prompt_seconds);
  r.method("teaching", &FirstLevelPrompts::teaching);
}
