#pragma once
// Internet reachability as a phone reports it: not reachable, reachable through the
// carrier's data network, or through a local network (Wi-Fi, Ethernet). A world service;
// status() is a cached answer, so game code may ask before every ad operation.
//
// The check runs on its own thread every few seconds of real time: it looks at the
// network interfaces that are up and carry an address (a mobile-data interface counts as
// carrier, any other as LAN), and, when a probe address is configured, a TCP connect to
// it must succeed within the probe timeout. A forced state (the offline setting, or a
// state fixed by a test) overrides the check.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/system.h"

namespace engine {
class World;
}

namespace engine::net {

enum class Reachability { NotReachable, ReachableViaCarrier, ReachableViaLan };
const char* reachability_name(Reachability r);

class ReachabilityMonitor final : public System {
 public:
  explicit ReachabilityMonitor(World& world);
  ~ReachabilityMonitor() override;
  ReachabilityMonitor(const ReachabilityMonitor&) = delete;
  ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

  Reachability status() const { return forced_ ? *forced_ : status_; }
  bool reachable() const { return status() != Reachability::NotReachable; }

  // The offline setting: reachability reads NotReachable and web requests fail at once.
  void set_forced_offline(bool offline);
  bool forced_offline() const { return forced_ == Reachability::NotReachable; }
  // Fixes the answer (headless runs and tests); nullopt returns to the real check.
  void force(std::optional<Reachability> state);

  // The address the check must reach (numeric or a name); an empty host checks
  // interfaces only, the default.
  void set_probe(std::string host, uint16_t port, float timeout_seconds = 1.5f);
  void set_check_interval(float seconds);  // real time, default 10
  void refresh();                          // check again now, without waiting for the interval

  // Publishes a finished check; every frame does this in begin_frame.
  void poll();
  // Blocks until a requested check has finished, at most `max`, then publishes it.
  bool wait_for_check(std::chrono::milliseconds max);
  uint64_t checks_published() const { return published_; }

  int order() const override { return -1001; }
  void begin_frame(World&) override;

 private:
  struct Shared;
  void request_check();

  World& world_;
  std::shared_ptr<Shared> shared_;
  std::optional<Reachability> forced_;
  Reachability status_ = Reachability::NotReachable;
  uint64_t published_ = 0;
  uint64_t requested_ = 0;
  double last_request_ = 0;
  float interval_ = 10.0f;
};

// The interface part of the check, on its own: what the machine's links say.
Reachability scan_interfaces();

}  // namespace engine::net
