/*
 * Scales a fixed turn rate by the frame time: 0.02 s gives 20 degrees.
 */
#include "view/rotate_fast.h"

#include "engine/transform.h"
#include "engine/world.h"

void Rotate::update() { transform().rotate({0, 0, kDegreesPerSecond * world().time().delta_time}); }

void Rotate::reflect(engine::Reflect<Rotate>& r) { r.name("Rotate"); }
