/*
 * Describes the base brain, using the field list that derived brains share.
 */
#include "fps/soldiers/soldier_brain.h"

namespace fps {

void SoldierBrain::reflect(engine::Reflect<SoldierBrain>& r) {
  r.name("SoldierBrain");
  reflect_fields(r);
  r.method("command", &SoldierBrain::command);
}

}  // namespace fps
