#pragma once
// The registry of soldier brains, on the scene object named "NPC Manager". It proposes
// targets: the nearest soldier of another side within range, or the player for a
// hostile soldier when he is nearer and within range (shortened while he crouches or
// lies prone, unless he was heard); a hunting soldier always gets the player.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace fps {

class SoldierBrain;
class PlayerMover;

inline constexpr const char* kRosterObjectName = "NPC Manager";

class SoldierRoster : public engine::Behaviour {
 public:
  std::vector<engine::Ref<SoldierBrain>> brains;
  engine::ObjectRef player;            // the player's body
  engine::Ref<PlayerMover> player_mover;

  void register_brain(SoldierBrain& brain);
  void unregister_brain(SoldierBrain& brain);
  // Sets the soldier's target as above, or leaves it unchanged when nothing qualifies.
  void find_closest_target(SoldierBrain& soldier, const engine::Vec3& position, float range, int faction);
  // The player capsule's height (for eye heights); 0 without a player.
  float player_capsule_height() const;
  // The player's body, looked up (tag "Player" and its PlayerMover) while not yet known.
  engine::GameObject* find_player();

  void awake() override;
  void start() override;

  static SoldierRoster* find(engine::World& world);

  static void reflect(engine::Reflect<SoldierRoster>& r);

 private:
  void prune();
};

}  // namespace fps
