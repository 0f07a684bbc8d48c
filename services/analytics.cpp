/*
 * Checks custom events, appends the valid ones to an event log and counts both outcomes.
 * custom_event only queues the event, and end_frame flushes whatever is pending. Without an
 * earlier open, the first use of log creates one in memory.
 */
#include "services/analytics.h"

#include <chrono>

#include "engine/log.h"
#include "engine/prefs/event_log.h"

namespace services {
namespace {

bool printable_word(std::string_view s, size_t max) {
  if (s.empty() || s.size() > max) return false;
  // Read as unsigned so that bytes above 127 compare as large values and fail. The range starts at
  // 0x21, which leaves out the space.
  for (unsigned char c : s)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

// The name as it may appear in a log line: printable, bounded.
std::string shown(std::string_view s) {
  std::string out;
  for (unsigned char c : s.substr(0, 80)) out += (c >= 0x20 && c <= 0x7e) ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

// Reports the first broken rule only. why may be null and is left untouched when the event is
// valid.
bool valid_event(std::string_view name, const EventParams& params, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (!printable_word(name, kMaxEventNameLength))
    return fail("the name must be 1 to " + std::to_string(kMaxEventNameLength) + " printable characters without spaces");
  if (params.size() > kMaxEventParams) return fail("more than " + std::to_string(kMaxEventParams) + " parameters");
  for (size_t i = 0; i < params.size(); ++i) {
    if (!printable_word(params[i].first, kMaxParamNameLength))
      return fail("parameter " + std::to_string(i + 1) + " needs a name of 1 to " +
                  std::to_string(kMaxParamNameLength) + " printable characters without spaces");
    // Looks at earlier parameters only, so each pair is compared once. The count check above keeps
    // this quadratic search small.
    for (size_t j = 0; j < i; ++j)
      if (params[j].first == params[i].first) return fail("parameter " + shown(params[i].first) + " appears twice");
  }
  return true;
}

Analytics::Analytics(engine::World&) {}
Analytics::~Analytics() = default;

void Analytics::open(const std::string& path) { log_ = std::make_unique<engine::prefs::EventLog>(path); }

engine::prefs::EventLog& Analytics::log() {
  if (!log_) open(":memory:");
  return *log_;
}

bool Analytics::custom_event(std::string_view name, const EventParams& params) {
  std::string why;
  if (!valid_event(name, params, &why)) {
    ++dropped_;
    // A rejected name may hold line breaks or be very long, so it goes through shown. The accepted
    // name below is logged as it is.
    engine::log_warning("analytics: event \"", shown(name), "\" dropped: ", why);
    return false;
  }
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  log().append(name, params, now);
  ++recorded_;
  std::string line = "analytics: " + std::string(name);
  for (const auto& [k, v] : params) line += " " + k + "=" + std::to_string(v);
  engine::log_info(line);
  return true;
}

void Analytics::end_frame(engine::World&) {
  // Tests log_ instead of calling log(), which would create a log in a run without events.
  if (log_ && log_->pending()) log_->flush();
}

}  // namespace services
