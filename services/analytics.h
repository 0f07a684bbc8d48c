#pragma once
// Our analytics service: custom events with integer parameters, validated and kept in the
// event log of the data folder. An invalid event is dropped with a warning. The log is
// written once a frame, in one transaction.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/system.h"

namespace engine {
class World;
}
namespace engine::prefs {
class EventLog;
}

namespace services {

using EventParams = std::vector<std::pair<std::string, int>>;

inline constexpr size_t kMaxEventNameLength = 64;
inline constexpr size_t kMaxParamNameLength = 40;
inline constexpr size_t kMaxEventParams = 10;

// Printable ASCII without spaces, bounded lengths and count, no parameter twice.
bool valid_event(std::string_view name, const EventParams& params, std::string* why = nullptr);

class Analytics final : public engine::System {
 public:
  explicit Analytics(engine::World& world);
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // The log's file; ":memory:" (the default) keeps it for the run only.
  void open(const std::string& path);
  engine::prefs::EventLog& log();

  // False (and a warning) when the event is invalid and dropped.
  bool custom_event(std::string_view name, const EventParams& params);
  uint64_t recorded() const { return recorded_; }
  uint64_t dropped() const { return dropped_; }

  void end_frame(engine::World&) override;

 private:
  std::unique_ptr<engine::prefs::EventLog> log_;
  uint64_t recorded_ = 0, dropped_ = 0;
};

}  // namespace services
