/*
 * Supplies the scenes and the reflected behaviour that console tests act on.
 * register_testbed_scenes makes Gadget known to the engine and then adds the two scene builders,
 * while reflect publishes its fields, methods and statics by name. The button listeners add to the
 * shared total, which is how a click shows.
 */
#include "tests/app/testbed_scene.h"

#include "engine/ui/button.h"

namespace testbed {

int Gadget::total = 0;
float Gadget::gravity = 9.8f;

void Gadget::reflect(engine::Reflect<Gadget>& r) {
  r.name("Gadget");
  r.field("count", &Gadget::count)
      .field("speed", &Gadget::speed)
      .field("armed", &Gadget::armed)
      .field("label", &Gadget::label)
      .field("offset", &Gadget::offset)
      .field("tint", &Gadget::tint)
      .field("target", &Gadget::target)
      .field("partner", &Gadget::partner)
      .field("levels", &Gadget::levels);
  r.method("Reset", &Gadget::Reset)
      .method("Add", &Gadget::Add)
      .method("Scale", &Gadget::Scale)
      .method("Arm", &Gadget::Arm)
      .method("Rename", &Gadget::Rename)
      .method("Aim", &Gadget::Aim)
      .method("Count", &Gadget::Count)
      .method("Place", &Gadget::Place)
      .method("Hit", &Gadget::Hit);
  engine::StaticFields::instance().add("Gadget.total", &Gadget::total);
  engine::StaticFields::instance().add("Gadget.gravity", &Gadget::gravity);
}

void build_console_test_scene(engine::World& world) {
  auto& root = world.create_object("World");
  auto& crate = world.create_object("Crate", &root);
  crate.set_tag("Crate");
  crate.add<Gadget>();
  world.create_object("Lid", &crate);
  auto& hidden = world.create_object("Hidden", &root);
  hidden.add<Gadget>().label = "hidden";
  // Switched off after its Gadget was added and labelled, so the object exists in the scene but is
  // inactive.
  hidden.set_active(false);
  auto& hud = world.create_object("HUD");
  auto& panel = world.create_object("PausePanel", &hud);
  world.create_object("Resume", &panel).add<engine::ui::Button>().on_click().add_listener([] { Gadget::total += 100; });
  auto& locked = world.create_object("Locked", &panel).add<engine::ui::Button>();
  // The listener below is still attached, so a click let through would show as 1000 more in total,
  // distinct from the 100 of Resume.
  locked.interactable = false;
  locked.on_click().add_listener([] { Gadget::total += 1000; });
}

void register_testbed_scenes(engine::SceneRegistry& registry) {
  engine::register_class<Gadget>();
  registry.add("boot", [](engine::World& w) { w.create_object("Boot"); });
  registry.add("console-test", build_console_test_scene);
}

}  // namespace testbed
