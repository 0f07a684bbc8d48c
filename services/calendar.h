#pragma once
// Today's date, local and universal, as a world service. A fixed date (--date) replaces
// the wall clock, so rules about weekends and release dates can be tried on any day.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace services {

struct Date {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const Date&, const Date&) = default;
};

// 0 = Sunday ... 6 = Saturday.
int weekday(const Date& date);
bool is_weekend(const Date& date);
// "YYYY-MM-DD" naming a real day (leap years counted); nothing otherwise.
std::optional<Date> parse_date(std::string_view text);
std::string format_date(const Date& date);

class Calendar {
 public:
  explicit Calendar(engine::World&) {}

  void set_fixed(std::optional<Date> date) { fixed_ = date; }
  const std::optional<Date>& fixed() const { return fixed_; }

  Date today_local() const;
  Date today_utc() const;

 private:
  std::optional<Date> fixed_;
};

}  // namespace services
