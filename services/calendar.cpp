/*
 * Gives today's date in local time or UTC, and parses, formats and classifies plain dates. A fixed
 * date, when set, replaces the clock for both versions of today.
 */
#include "services/calendar.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace services {
namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table.
int days_in_month(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// std::tm counts years from 1900 and months from 0, so 125 and 0 become January 2025.
Date from_tm(const std::tm& tm) { return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}; }

// The explicit check keeps out a minus sign, which from_chars would accept.
bool digits(std::string_view s, int& out) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc();
}

}  // namespace

// Counts from Sunday as 0 to Saturday as 6: 2024-02-29, a Thursday, gives 4.
int weekday(const Date& d) {
  const std::chrono::year_month_day ymd{std::chrono::year(d.year), std::chrono::month(static_cast<unsigned>(d.month)),
                                        std::chrono::day(static_cast<unsigned>(d.day))};
  return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding());
}

bool is_weekend(const Date& d) {
  const int w = weekday(d);
  return w == 0 || w == 6;
}

std::optional<Date> parse_date(std::string_view text) {
  // The length is tested first, which keeps the indexing within the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  Date d;
  if (!digits(text.substr(0, 4), d.year) || !digits(text.substr(5, 2), d.month) || !digits(text.substr(8, 2), d.day))
    return std::nullopt;
  // The month is checked before days_in_month uses it. 2023-02-29 fails here, 2024-02-29 passes.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month))
    return std::nullopt;
  return d;
}

std::string format_date(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

Date Calendar::today_local() const {
  if (fixed_) return *fixed_;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return from_tm(tm);
}

Date Calendar::today_utc() const {
  if (fixed_) return *fixed_;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  return from_tm(tm);
}

}  // namespace services
