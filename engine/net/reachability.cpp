/*
 * Works out whether the machine has a way to the network, by looking at its interfaces and, if a
 * host is set, by trying a TCP connect. The slow part runs on a background thread that shares a
 * mutex-guarded Shared block with the monitor. A request raises `wanted`, run() does the check
 * with the mutex released and then stores `result` and `finished`, and poll() copies the answer
 * into status_ on the caller's side. A forced state hides status_ and stops new requests, but a
 * check already running still completes and is published.
 */
#include "engine/net/reachability.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/log.h"
#include "engine/world.h"

namespace engine::net {
namespace {

bool starts_with_any(std::string_view name, std::initializer_list<std::string_view> prefixes) {
  for (auto p : prefixes)
    if (name.starts_with(p)) return true;
  return false;
}

bool has_usable_address(const sockaddr* a) {
  if (!a) return false;
  if (a->sa_family == AF_INET) return reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr != 0;
  if (a->sa_family == AF_INET6) {
    const auto& b = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr.s6_addr;
    // Link-local is fe80::/10, so only the top two bits of the second byte count: 0xBF & 0xC0 is
    // 0x80 and matches, while 0xC0 & 0xC0 is 0xC0 and does not.
    bool link_local = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;
    return !link_local;
  }
  return false;
}

// A TCP connect within the timeout; nothing is sent.
bool probe(const std::string& host, uint16_t port, int timeout_ms) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  // The lookup blocks for as long as the resolver takes; timeout_ms does not bound it. That is why
  // probe() belongs on the background thread.
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return false;
  bool ok = false;
  for (addrinfo* ai = found; ai && !ok; ai = ai->ai_next) {
    // Non-blocking, so connect() returns at once with EINPROGRESS and the wait can be limited by
    // poll() below.
    int fd = socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, ai->ai_addr, ai->ai_addrlen);
    if (rc == 0) {
      ok = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      // Writable means only that the attempt has ended. A refused connection wakes poll() too, so
      // SO_ERROR decides whether it succeeded.
      if (poll(&p, 1, timeout_ms) == 1) {
        int err = 0;
        socklen_t len = sizeof err;
        ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
      }
    }
    close(fd);
  }
  freeaddrinfo(found);
  return ok;
}

}  // namespace

const char* reachability_name(Reachability r) {
  switch (r) {
    case Reachability::NotReachable: return "not reachable";
    case Reachability::ReachableViaCarrier: return "reachable via carrier";
    case Reachability::ReachableViaLan: return "reachable via LAN";
  }
  return "unknown";
}

Reachability scan_interfaces() {
  ifaddrs* list = nullptr;
  // When the list cannot be read the answer is NotReachable, the same as having no usable
  // interface.
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool lan = false, carrier = false;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_name || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
      continue;
    if (!has_usable_address(i->ifa_addr)) continue;
    std::string_view name = i->ifa_name;
    // Host-side bridges of containers and VMs say nothing about the outside world.
    if (starts_with_any(name, {"docker", "veth", "virbr", "lxcbr", "br-"})) continue;
    // Names are matched from their start, so "v4-rmnet0" needs its own entry beside "rmnet". A
    // name that matches no prefix, such as "eth0" or "tun0", counts as LAN.
    if (starts_with_any(name, {"rmnet", "ccmni", "wwan", "ppp", "pdp_ip", "v4-rmnet"}))
      carrier = true;
    else
      lan = true;
  }
  freeifaddrs(list);
  // LAN wins when both kinds are up: "wlan0" together with "rmnet0" reads as ReachableViaLan.
  if (lan) return Reachability::ReachableViaLan;
  if (carrier) return Reachability::ReachableViaCarrier;
  return Reachability::NotReachable;
}

// Owned jointly by the monitor and the thread's lambda, so it outlives a monitor destroyed in the
// middle of a check. The mutex guards the counters, the result and the probe settings. The thread
// is idle when `wanted` equals `finished`.
struct ReachabilityMonitor::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  bool stop = false;
  uint64_t wanted = 0;    // checks asked for
  uint64_t finished = 0;  // checks done
  Reachability result = Reachability::NotReachable;
  std::string host;
  uint16_t port = 0;
  int timeout_ms = 1500;
  std::thread thread;

  void run() {
    std::unique_lock lock(mutex);
    while (true) {
      // The predicate is tested before sleeping, so a request or stop signalled before the thread
      // got here is not lost.
      wake.wait(lock, [this] { return stop || wanted != finished; });
      if (stop) return;
      const uint64_t target = wanted;
      const std::string h = host;
      const uint16_t p = port;
      const int t = timeout_ms;
      // The settings were copied above so the mutex can be free during the check. poll() takes it
      // every frame and would otherwise stall the game for the length of a lookup or connect.
      lock.unlock();
      Reachability r = scan_interfaces();
      if (!h.empty()) {
        // A successful connect proves the path whatever the interfaces say (loopback-only hosts).
        if (probe(h, p, t))
          r = r == Reachability::NotReachable ? Reachability::ReachableViaLan : r;
        else
          r = Reachability::NotReachable;
      }
      lock.lock();
      // The result and its number change under one lock, so whoever sees the new `finished` also
      // sees the matching result.
      result = r;
      finished = target;
      done.notify_all();
    }
  }
};

ReachabilityMonitor::ReachabilityMonitor(World& world) : world_(world), shared_(std::make_shared<Shared>()) {
  // The interface scan is cheap and local, so the first frame already has an answer.
  status_ = scan_interfaces();
  // Counts the scan above as a request, so begin_frame starts the first background check one full
  // interval later, unless refresh() or set_probe() asks sooner.
  last_request_ = world_.time().realtime_since_startup;
}

ReachabilityMonitor::~ReachabilityMonitor() {
  if (!shared_->thread.joinable()) return;
  bool busy;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    // Read under the same lock that sets `stop`. If the thread is idle it wakes and returns, so
    // joining is short. If it is busy it is detached, which also leaves the std::thread object
    // empty, so Shared can be destroyed by the thread itself when it drops the last reference.
    busy = shared_->wanted != shared_->finished;
  }
  shared_->wake.notify_all();
  // A name lookup can stall for many seconds; a busy check finishes on its own and the
  // thread's share of the state keeps it valid until then.
  if (busy)
    shared_->thread.detach();
  else
    shared_->thread.join();
}

void ReachabilityMonitor::set_forced_offline(bool offline) {
  // forced_offline() is true only for a forced NotReachable. Passing false while ReachableViaLan
  // is forced therefore returns here and keeps that state; force(nullopt) is what lifts it.
  if (offline == forced_offline()) return;
  log_info("net: reachability ", offline ? "forced offline" : "follows the network again");
  force(offline ? std::optional(Reachability::NotReachable) : std::nullopt);
}

void ReachabilityMonitor::force(std::optional<Reachability> state) {
  forced_ = state;
  // Must follow the assignment, because refresh() does nothing while a state is forced.
  if (!state) refresh();
}

void ReachabilityMonitor::set_probe(std::string host, uint16_t port, float timeout_seconds) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->host = std::move(host);
    shared_->port = port;
    // 2.5 seconds becomes 2500 ms and 100 seconds is cut to 30000. Zero, negative and non-finite
    // values give 1500. The cap also keeps the cast within int.
    shared_->timeout_ms = std::isfinite(timeout_seconds) && timeout_seconds > 0
                              ? static_cast<int>(std::min(timeout_seconds, 30.0f) * 1000.0f)
                              : 1500;
  }
  // Called after the lock is released: request_check() takes the same mutex, which is not
  // recursive.
  refresh();
}

void ReachabilityMonitor::set_check_interval(float seconds) {
  // A zero, negative or non-finite value leaves the previous interval in place.
  if (std::isfinite(seconds) && seconds > 0) interval_ = seconds;
}

void ReachabilityMonitor::refresh() {
  if (forced_) return;
  request_check();
}

void ReachabilityMonitor::request_check() {
  // Set even when a check is already running, so begin_frame waits another interval before asking
  // again instead of retrying every frame.
  last_request_ = world_.time().realtime_since_startup;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->wanted != shared_->finished) return;  // one in progress answers this too
    // Remembers the number of this check; wait_for_check() waits until `finished` reaches it.
    requested_ = ++shared_->wanted;
    if (!shared_->thread.joinable()) {
      try {
        // The lambda holds its own shared_ptr and not `this`, so the thread never touches the
        // monitor. It starts while the mutex is held, and run() waits for it until this block
        // ends.
        shared_->thread = std::thread([s = shared_] { s->run(); });
      } catch (const std::system_error& e) {
        log_error("net: cannot start the reachability thread: ", e.what());
        // Puts the state back to idle. Otherwise later requests would see a check in progress and
        // never try to start the thread again.
        shared_->wanted = shared_->finished;
        return;
      }
    }
  }
  shared_->wake.notify_one();
}

void ReachabilityMonitor::poll() {
  std::unique_lock lock(shared_->mutex);
  // Until the first background check ends, status_ keeps the constructor's scan. After that, each
  // finished number is published once.
  if (shared_->finished == published_ || shared_->finished == 0) return;
  Reachability r = shared_->result;
  published_ = shared_->finished;
  lock.unlock();
  if (r != status_) log_info("net: internet ", reachability_name(r));
  status_ = r;
}

bool ReachabilityMonitor::wait_for_check(std::chrono::milliseconds max) {
  {
    std::unique_lock lock(shared_->mutex);
    // With no check requested yet, requested_ is 0 and the wait succeeds at once. The lock must
    // end with this block, since poll() locks the same mutex.
    if (!shared_->done.wait_for(lock, max, [this] { return shared_->finished >= requested_; })) return false;
  }
  poll();
  return true;
}

void ReachabilityMonitor::begin_frame(World& world) {
  poll();
  if (!forced_ && world.time().realtime_since_startup - last_request_ >= interval_) request_check();
}

}  // namespace engine::net
