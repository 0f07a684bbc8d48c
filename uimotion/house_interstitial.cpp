/*
 * Looks the shared flag up on every call, so one registered later is still noticed.
 */
#include "uimotion/house_interstitial.h"

#include "engine/reflect.h"

namespace uimotion {

bool house_interstitial_showing() {
  const auto* entry = engine::StaticFields::instance().find("Custom_Interstitial.custom_ins_started");
  if (!entry) return false;
  // A value that does not read as a bool counts as not showing.
  return entry->get().as_bool().value_or(false);
}

}  // namespace uimotion
