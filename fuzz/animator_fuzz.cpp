// An animator controller's JSON state description: a bad one gives no controller (and a
// logged error), never a half-built one.
#include "engine/anim/animator_controller.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  auto controller = engine::anim::AnimatorController::from_json(fuzz::text(data, size), "fuzz.json");
  if (!controller) return 0;
  FUZZ_CHECK(controller->valid());
  const int states = static_cast<int>(controller->states().size());
  const int parameters = static_cast<int>(controller->parameters().size());
  FUZZ_CHECK(states > 0);
  FUZZ_CHECK(controller->default_state() >= 0 && controller->default_state() < states);
  for (const auto& t : controller->transitions()) {
    FUZZ_CHECK(t.from >= -1 && t.from < states);
    FUZZ_CHECK(t.to >= 0 && t.to < states);
    for (const auto& c : t.conditions) FUZZ_CHECK(c.parameter >= -1 && c.parameter < parameters);
  }
  return 0;
}
