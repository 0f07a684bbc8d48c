/*
 * Registers the radar reference with the engine's reflection under its name.
 */
#include "hud/radar_handler.h"

#include "engine/reflect.h"

void RadarHandler::reflect(engine::Reflect<RadarHandler>& r) {
  r.name("RadarHandler");
  r.field("Radar", &RadarHandler::Radar);
}
