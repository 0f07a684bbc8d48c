/*
 * Reads the stored counts from the current profile and writes the one chosen by `type` as a number
 * on the text. All the drawing goes through show(), which reads the store again each time, so a
 * caller only has to change the store and then ask for a redraw. Without a store the last known
 * count is drawn, except for stars, which are then 0.
 */
#include "hud/show_values.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"

using engine::prefs::ProfileStore;

namespace {

// Positions 1..30 of a star string; position 0 is not a level.
constexpr size_t kFirstStar = 1;
constexpr size_t kLastStar = 30;

}  // namespace

// Adds digit values, not filled positions: a string "9123" gives 1 + 2 + 3 = 6, as its first
// character is skipped.
int show_values::count_stars() {
  const ProfileStore* store = ProfileStore::current();
  if (!store) return 0;
  int total = 0;
  for (int n = 1; n <= keys::kStarStrings; ++n) {
    const std::string digits = store->get_string(keys::stars_value(n));
    // A short string counts the positions it has; anything but a digit counts as no star.
    for (size_t i = kFirstStar; i <= kLastStar && i < digits.size(); ++i)
      if (digits[i] >= '0' && digits[i] <= '9') total += digits[i] - '0';
  }
  return total;
}

// Fills all three cached counts whatever the type is, so they hold stored values even on an object
// that shows something else.
void show_values::awake() {
  if (const ProfileStore* store = ProfileStore::current()) {
    coins_count = store->get_int(keys::total_coins);
    medic = store->get_int(keys::medic_pack_count);
    airstrike = store->get_int(keys::air_strike_count);
  }
  show();
}

void show_values::start() { show(); }

void show_values::on_enable() { show(); }

void show_values::show() {
  const ProfileStore* store = ProfileStore::current();
  int value = 0;
  switch (type) {
    case value_type::coins:
      if (store) coins_count = store->get_int(keys::total_coins);
      value = coins_count;
      break;
    case value_type::stars:
      total_str = count_stars();
      value = total_str;
      break;
    case value_type::medic:
      if (store) medic = store->get_int(keys::medic_pack_count);
      value = medic;
      break;
    case value_type::airstrike:
      if (store) airstrike = store->get_int(keys::air_strike_count);
      value = airstrike;
      break;
    default:
      // An unknown type leaves the text as it was.
      engine::log_info("select your type");
      return;
  }
  if (engine::ui::Text* t = text.get()) t->set_text(std::to_string(value));
}

void show_values::show_all(engine::World& world) {
  for (show_values* v : world.find_all<show_values>(true)) v->show();
}

void show_values::reflect(engine::Reflect<show_values>& r) {
  r.name("show_values");
  r.field("type", &show_values::type);
  r.field("coins_count", &show_values::coins_count);
  r.field("medic", &show_values::medic);
  r.field("airstrike", &show_values::airstrike);
  r.field("total_str", &show_values::total_str);
  r.field("text", &show_values::text);
  r.method("show", &show_values::show);
}
