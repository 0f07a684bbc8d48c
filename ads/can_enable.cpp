/*
 * Deactivates its object at setting 0; nothing here reactivates it.
 */
#include "ads/can_enable.h"

#include "ads/read_date.h"
#include "engine/game_object.h"

void can_enable::check() {
  if (read_date::MyAdSettingValue == 0) game_object().set_active(false);
}
