/*
 * Only registers the marker's two values under their scene-data names.
 */
#include "mission/draw_gizmos.h"

void draw_gizmos::reflect(engine::Reflect<draw_gizmos>& r) {
  r.name("draw_gizmos");
  r.field("color", &draw_gizmos::color);
  r.field("size", &draw_gizmos::size);
}
