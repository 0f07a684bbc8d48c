/*
 * Holds the soldiers as handles that can become empty, and answers a target query by writing the
 * result into the asking soldier. Registering and unregistering sweep out empty handles, while a
 * query merely skips them. The player's body and mover are cached in two fields that find_player
 * fills, so a query calls it first and the capsule height is then read from those fields.
 */
#include "fps/soldiers/soldier_roster.h"

#include <algorithm>
#include <limits>

#include "engine/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/world.h"
#include "fps/player/player_mover.h"
#include "fps/soldiers/soldier_brain.h"

namespace fps {

namespace {

// Room for a full mission's soldiers, so registering during play does not grow the list.
constexpr size_t kExpectedBrains = 64;

// TargetAIComponent is cleared so that it does not go on naming a soldier chosen earlier. The eye
// height is a quarter of the capsule: 2.0 gives 0.5, and a height of 0 gives 0.
void aim_at_player(SoldierBrain& soldier, engine::GameObject& body, float capsule_height) {
  soldier.target = body;
  soldier.TargetAIComponent.reset();
  soldier.targetEyeHeight = capsule_height * 0.25f;
}

}  // namespace

void SoldierRoster::awake() { brains.reserve(kExpectedBrains); }

void SoldierRoster::start() { find_player(); }

engine::GameObject* SoldierRoster::find_player() {
  engine::GameObject* body = player.get();
  if (!body) {
    if (PlayerMover* m = player_mover.get()) {
      body = &m->game_object();
    } else {
      body = world().find_with_tag("Player");
    }
    if (body) player = body;
  }
  // Tried again on each call while the mover is missing, so a body that gains its PlayerMover
  // later is still picked up.
  if (body && !player_mover) {
    if (PlayerMover* m = body->get<PlayerMover>()) player_mover = m;
  }
  return body;
}

float SoldierRoster::player_capsule_height() const {
  if (PlayerMover* m = player_mover.get())
    if (auto* c = m->capsule.get()) return c->height();
  if (engine::GameObject* body = player.get())
    if (auto* c = body->get<engine::physics::CharacterController>()) return c->height();
  return 0;
}

void SoldierRoster::register_brain(SoldierBrain& brain) {
  prune();
  engine::Ref<SoldierBrain> ref(brain);
  if (std::find(brains.begin(), brains.end(), ref) == brains.end()) brains.push_back(ref);
}

void SoldierRoster::unregister_brain(SoldierBrain& brain) {
  engine::Ref<SoldierBrain> ref(brain);
  brains.erase(std::remove(brains.begin(), brains.end(), ref), brains.end());
  prune();
}

void SoldierRoster::prune() {
  brains.erase(std::remove_if(brains.begin(), brains.end(), [](const engine::Ref<SoldierBrain>& b) { return !b; }),
               brains.end());
}

void SoldierRoster::find_closest_target(SoldierBrain& soldier, const engine::Vec3& position, float range,
                                        int faction) {
  engine::GameObject* body = find_player();
  bool player_present = body && body->active_in_hierarchy();

  // Returns even without a player: a hunting soldier is not given another soldier instead and
  // keeps its present target.
  if (soldier.huntPlayer) {
    if (player_present) aim_at_player(soldier, *body, player_capsule_height());
    return;
  }

  SoldierBrain* nearest = nullptr;
  float nearest_distance = std::numeric_limits<float>::infinity();
  for (const auto& ref : brains) {
    SoldierBrain* other = ref.get();
    // A disabled brain is a dead soldier.
    if (!other || other == &soldier || !other->enabled() || !other->game_object().active_in_hierarchy()) continue;
    if (other->factionNum == faction) continue;
    float d = engine::math::distance(position, other->transform().position());
    // Strict comparisons: of two soldiers at equal distance, the one earlier in the list stays
    // chosen.
    if (d < range && d < nearest_distance) {
      nearest = other;
      nearest_distance = d;
    }
  }

  // Faction 1 gets the player only through huntPlayer above.
  if (faction != 1 && player_present) {
    // With a range of 100 and a sneakRangeMod of 0.4, a crouched player is noticed within 40 and a
    // prone one within 30.
    float player_range = range;
    if (!soldier.heardPlayer) {
      if (PlayerMover* m = player_mover.get()) {
        if (m->prone)
          player_range *= soldier.sneakRangeMod * 0.75f;
        else if (m->crouched)
          player_range *= soldier.sneakRangeMod;
      }
    }
    float d = engine::math::distance(position, body->transform().position());
    // The soldier scan has already set nearest_distance, so a player at 25 loses to a soldier at
    // 20.
    if (d < player_range && d < nearest_distance) {
      aim_at_player(soldier, *body, player_capsule_height());
      return;
    }
  }

  if (nearest) {
    soldier.target = nearest->game_object();
    soldier.TargetAIComponent = nearest;
    soldier.targetEyeHeight = nearest->eyeHeight;
    engine::Transform& t = nearest->transform();
    soldier.lastVisibleTargetPosition = t.position() + t.up() * nearest->eyeHeight;
  }
}

SoldierRoster* SoldierRoster::find(engine::World& world) {
  engine::GameObject* o = world.find(kRosterObjectName);
  return o ? o->get<SoldierRoster>() : nullptr;
}

void SoldierRoster::reflect(engine::Reflect<SoldierRoster>& r) {
  r.name("SoldierRoster");
  r.field("brains", &SoldierRoster::brains);
  r.field("player", &SoldierRoster::player);
  r.field("player_mover", &SoldierRoster::player_mover);
}

}  // namespace fps
