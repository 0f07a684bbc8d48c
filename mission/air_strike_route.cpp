/*
 * Copies both points into the controller each time it is enabled, so the route enabled last wins;
 * a point left empty is copied as empty too.
 */
#include "mission/air_strike_route.h"

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "mission/store_item_controller.h"

void AirStrikeRoute::on_enable() {
  store_item_controller* c = controller.get();
  if (!c) return;
  c->HeliAirStrikeSpawnPos = spawn;
  c->HeliAirStrikeDestPos = destination;
}

void AirStrikeRoute::reflect(engine::Reflect<AirStrikeRoute>& r) {
  r.name("AirStrikeRoute");
  r.field("controller", &AirStrikeRoute::controller);
  r.field("spawn", &AirStrikeRoute::spawn);
  r.field("destination", &AirStrikeRoute::destination);
}
