/*
 * Deactivates its object at setting 0 or 1; nothing here reactivates it.
 */
#include "ads/ad_label.h"

#include "ads/read_date.h"
#include "engine/game_object.h"

void AdLabel::check() {
  if (read_date::MyAdSettingValue <= 1) game_object().set_active(false);
}
