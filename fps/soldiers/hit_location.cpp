/*
 * Registers a hit box's health reference and body part by name with the engine's reflection.
 */
#include "fps/soldiers/hit_location.h"

#include "engine/game_object.h"
#include "fps/soldiers/soldier_health.h"

namespace fps {

void HitLocation::reflect(engine::Reflect<HitLocation>& r) {
  r.name("HitLocation");
  r.field("health", &HitLocation::health);
  r.field("part", &HitLocation::part);
}

}  // namespace fps
