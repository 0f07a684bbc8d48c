/*
 * Registers the shared slide's fields under this type's own name; the motion is inherited.
 */
#include "uimotion/curve_move_new.h"

void CurveMoveNew::reflect(engine::Reflect<CurveMoveNew>& r) {
  r.name("CurveMoveNew");
  reflect_fields(r);
}
