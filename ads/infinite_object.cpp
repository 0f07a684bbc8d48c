/*
 * Uses a static flag to let the first instance survive scene loads and make later ones destroy
 * their objects.
 */
#include "ads/infinite_object.h"

#include "engine/game_object.h"
#include "engine/world.h"

bool infinite_object::objCreated = false;

void infinite_object::awake() {
  if (objCreated) {
    world().destroy(game_object());
    return;
  }
  // Only a root object is registered here; a child's lifetime follows its parent.
  if (!game_object().parent()) world().dont_destroy_on_load(game_object());
  objCreated = true;
}

void infinite_object::reflect(engine::Reflect<infinite_object>& r) {
  r.name("infinite_object");
  engine::StaticFields::instance().add("infinite_object.objCreated", &infinite_object::objCreated);
}
