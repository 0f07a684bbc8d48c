#pragma once
// The release gate: open from the release date on (unless the stored country holds it
// back), and kept open in the profile once opened.
#include "engine/behaviour.h"

class read_date_starter : public engine::Behaviour {
 public:
  static bool dev_release;
  // The boot scene's flag: the country condition counts as met (development builds).
  static bool ignore_country;
  int date = 0, month = 0, year = 0;
  int expected_date = 28, expected_month = 5, expected_year = 2016;

  void awake() override;
  void compare_to_release();

  static void reflect(engine::Reflect<read_date_starter>& r);
};
