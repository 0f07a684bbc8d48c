/*
 * Decides whether the shared dev_release flag is open. awake() accepts an opening already stored
 * in the profile; otherwise it takes today's UTC date and compare_to_release() weighs it and the
 * stored country. A new opening is written back, so later runs skip the date test.
 */
#include "ads/read_date_starter.h"

#include <tuple>

#include "engine/prefs/profile_store.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "services/calendar.h"

bool read_date_starter::dev_release = false;
bool read_date_starter::ignore_country = false;

void read_date_starter::awake() {
  auto* store = engine::prefs::ProfileStore::current();
  if (!store) return;
  if (!store->has_key(keys::dev_rel)) store->set_int(keys::dev_rel, 0);
  // Returns before the calendar is read, so a device clock set back does not close the gate again.
  if (store->get_int(keys::dev_rel, 0) != 0) {
    dev_release = true;
    return;
  }
  const services::Date today = world().service<services::Calendar>().today_utc();
  date = today.day;
  month = today.month;
  year = today.year;
  compare_to_release();
}

void read_date_starter::compare_to_release() {
  // Tuples compare year, then month, then day: 27 May 2016 is before the default 28 May 2016,
  // while 1 June 2016 is not, although its day is smaller.
  if (std::tie(year, month, date) < std::tie(expected_year, expected_month, expected_date)) {
    dev_release = false;
    return;
  }
  auto* store = engine::prefs::ProfileStore::current();
  const std::string country = store ? store->get_string(keys::which_country, "") : std::string();
  // An unknown country is the empty string, which passes this test.
  if (country != "Pakistan" || ignore_country) {
    dev_release = true;
    if (store) store->set_int(keys::dev_rel, 1);
  }
}

void read_date_starter::reflect(engine::Reflect<read_date_starter>& r) {
  r.name("read_date_starter");
  r.field("date", &read_date_starter::date);
  r.field("month", &read_date_starter::month);
  r.field("year", &read_date_starter::year);
  r.field("expected_date", &read_date_starter::expected_date);
  r.field("expected_month", &read_date_starter::expected_month);
  r.field("expected_year", &read_date_starter::expected_year);
  r.method("compare_to_release", &read_date_starter::compare_to_release);
  engine::StaticFields::instance().add("read_date_starter.dev_release", &read_date_starter::dev_release);
}
