/*
 * Tests the ReachabilityMonitor service of a World: forced states, a probe that connects to a
 * port, the interval between checks and the status at the start. Listener provides a port that
 * answers and net_test::closed_port one that refuses, so the probes stay on the loopback
 * interface. A probe's result is read after wait_for_check has returned true.
 */
#include "engine/net/reachability.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/log.h"
#include "engine/world.h"
#include "test_server.h"

using namespace engine;
using namespace engine::net;
using namespace std::chrono_literals;

namespace {
// A loopback socket that accepts connections into its backlog.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The order matters: bind with port 0 lets the system pick a free port, listen opens it, and
    // getsockname then reads the chosen port back into the same address. The chain stops at the
    // first call that fails.
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { close(fd_); }
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};
}  // namespace

TEST(Reachability, ForcedOfflineOverridesTheCheck) {
  World world;
  auto& r = world.service<ReachabilityMonitor>();
  Log::Capture log;
  r.set_forced_offline(true);
  EXPECT_TRUE(r.forced_offline());
  EXPECT_EQ(r.status(), Reachability::NotReachable);
  EXPECT_FALSE(r.reachable());
  EXPECT_TRUE(log.contains("forced offline"));
  // The forced state has to survive a step of the world.
  world.step();
  EXPECT_FALSE(r.reachable());

  // Forcing another state replaces the forced offline one, so forced_offline() tells whether
  // offline is forced, not whether anything is.
  r.force(Reachability::ReachableViaCarrier);
  EXPECT_FALSE(r.forced_offline());
  EXPECT_EQ(r.status(), Reachability::ReachableViaCarrier);
  r.set_forced_offline(false);
  EXPECT_FALSE(r.forced_offline());
}

TEST(Reachability, AProbeThatConnectsMeansReachable) {
  Listener listener;
  World world;
  auto& r = world.service<ReachabilityMonitor>();
  r.set_probe("127.0.0.1", listener.port());
  ASSERT_TRUE(r.wait_for_check(30s));
  EXPECT_TRUE(r.reachable()) << reachability_name(r.status());
  // Setting the probe leads to a single published check, not one for the old settings and one for
  // the new.
  EXPECT_EQ(r.checks_published(), 1u);
}

TEST(Reachability, AProbeThatIsRefusedMeansNotReachable) {
  World world;
  auto& r = world.service<ReachabilityMonitor>();
  r.set_probe("127.0.0.1", static_cast<uint16_t>(net_test::closed_port()));
  ASSERT_TRUE(r.wait_for_check(30s));
  EXPECT_EQ(r.status(), Reachability::NotReachable);
}

TEST(Reachability, ChecksAgainAfterTheIntervalOfRealTime) {
  Listener listener;
  World world;  // fixed steps of 1/60 s
  auto& r = world.service<ReachabilityMonitor>();
  // Set before the probe, so the interval already holds when the first check is made.
  r.set_check_interval(0.5f);
  r.set_probe("127.0.0.1", listener.port());
  ASSERT_TRUE(r.wait_for_check(30s));
  const uint64_t first = r.checks_published();
  // 29 steps are 29 / 60, about 0.483 s; the two further steps below make 31 / 60, about 0.517 s,
  // just past the interval.
  for (int i = 0; i < 29; ++i) world.step();  // under half a second: nothing new is asked
  // Gives a check started too early the time to be published, so that the count would reveal it.
  ASSERT_TRUE(r.wait_for_check(30s));
  EXPECT_EQ(r.checks_published(), first);
  for (int i = 0; i < 2; ++i) world.step();
  ASSERT_TRUE(r.wait_for_check(30s));
  EXPECT_EQ(r.checks_published(), first + 1);
}

TEST(Reachability, InterfaceScanAnswersWithoutTraffic) {
  // Whatever this machine has, the scan returns one of the three states and the service
  // starts with it before any thread runs.
  World world;
  Reachability scanned = scan_interfaces();
  // No probe is set and no step is taken, so this is the status the service starts with.
  EXPECT_EQ(world.service<ReachabilityMonitor>().status(), scanned);
}
