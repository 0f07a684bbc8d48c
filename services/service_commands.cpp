/*
 * Console commands that show and steer the outside services of the world held in CommandContext.
 * add_service_commands() ties each command name to a handler; the handler reads the words after
 * the name from c.args, writes its answer to c.out and returns true. Wrong usage or a refused
 * action goes through fail(), which prints the message and gives the false that the handler
 * returns. The handlers keep no state of their own, so what they change lives in the services.
 */
#include "services/service_commands.h"

#include <charconv>
#include <chrono>
#include <iomanip>
#include <sstream>

#include "engine/console/console.h"
#include "engine/net/reachability.h"
#include "engine/net/web_client.h"
#include "engine/platform/platform.h"
#include "engine/prefs/event_log.h"
#include "engine/value.h"
#include "engine/world.h"
#include "services/ad_network.h"
#include "services/analytics.h"
#include "services/calendar.h"
#include "services/remote_config.h"
#include "services/share_service.h"

namespace services {
namespace {

using engine::console::CommandContext;
using engine::console::Console;

// Returns false so that a handler can report and leave in one statement.
bool fail(CommandContext& c, const std::string& message) {
  Console::print_error(c.out, message);
  return false;
}

// The whole word must be a number: "5s" stops before the end and is refused, and so is an empty
// word. The output may already be written by then ("5s" stores 5), so callers must not use it
// after a false.
bool parse_number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Removes one pair of surrounding quotes. The length test keeps a lone quote mark from counting as
// both the opening and the closing one.
std::string unquote(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

void print_event(std::ostream& out, const engine::prefs::LoggedEvent& e) {
  out << e.name;
  for (const auto& [k, v] : e.params) out << ' ' << k << '=' << v;
  out << '\n';
}

bool ads_command(CommandContext& c) {
  // Looked up with find_service() and tested, since a world may have no ad layer. In that case
  // "status" still succeeds with "ads: off", while the other subcommands fail.
  AdNetwork* network = c.world.find_service<AdNetwork>();
  const std::string usage =
      "usage: ads status | fill [RATE|data] | latency [SECONDS|data] | fail-next [N] | show PLACEMENT | close | "
      "finish | skip | click | log [N]";
  if (c.args.empty()) return fail(c, usage);
  const std::string& sub = c.args[0];
  if (!network) {
    if (sub == "status") {
      c.out << "ads: off\n";
      return true;
    }
    return fail(c, "the ad network is off (--ads off)");
  }
  AdNetwork& n = *network;
  if (sub == "status") {
    c.out << "ads: " << ad_mode_name(n.mode()) << ", " << (n.initialized() ? "initialized" : "not initialized");
    if (n.initialized()) c.out << ", game id \"" << n.game_id() << "\"" << (n.test_mode() ? ", test mode" : "");
    c.out << ", consent \"" << n.metadata("gdpr", "consent") << "\"\n";
    for (const PlacementConfig& p : n.config().placements)
      c.out << "  " << p.id << " (" << placement_kind_name(p.kind) << "): " << (n.is_loaded(p.id) ? "loaded" : "not loaded")
            << "\n";
    if (n.showing())
      c.out << "  showing " << n.showing_placement() << " for " << engine::format_float(n.show_elapsed()) << " s, CLOSE "
            << (n.close_enabled() ? "enabled" : "not yet enabled") << "\n";
    c.out << "  banner " << (n.banner_visible() ? "showing " + n.banner_placement() : std::string("hidden")) << "\n";
    c.out << "  fill " << (n.fill_override() ? engine::format_float(*n.fill_override()) : std::string("from data"))
          << ", latency "
          << (n.latency_override() ? engine::format_float(*n.latency_override()) + " s" : std::string("from data"))
          << ", failing next " << n.failing_next() << ", callbacks waiting " << n.pending_callbacks() << "\n";
    return true;
  }
  // Both settings work alike: no value prints the current override, "data" removes it, and a
  // number sets it.
  if (sub == "fill" || sub == "latency") {
    const bool fill = sub == "fill";
    if (c.args.size() == 1) {
      const auto v = fill ? n.fill_override() : n.latency_override();
      c.out << sub << " " << (v ? engine::format_float(*v) : std::string("from data")) << "\n";
      return true;
    }
    if (c.args[1] == "data") {
      fill ? n.set_fill_override(std::nullopt) : n.set_latency_override(std::nullopt);
      c.out << sub << " from data\n";
      return true;
    }
    double v = 0;
    // The upper limit depends on the setting: 1.5 is a valid latency but too large for a fill
    // rate.
    if (!parse_number(c.args[1], v) || v < 0 || (fill && v > 1) || (!fill && v > 3600))
      return fail(c, fill ? "fill must be a number from 0 to 1, or data" : "latency must be 0 to 3600 seconds, or data");
    fill ? n.set_fill_override(static_cast<float>(v)) : n.set_latency_override(static_cast<float>(v));
    c.out << sub << " " << engine::format_float(static_cast<float>(v)) << "\n";
    return true;
  }
  if (sub == "fail-next") {
    int count = 1;
    if (c.args.size() > 1) {
      double v = 0;
      // The range is tested before the cast, so 1e300 is turned away before it meets an int that
      // cannot hold it. The last test refuses fractions: 2.5 casts to 2, which differs.
      if (!parse_number(c.args[1], v) || v < 0 || v > 1000 || v != static_cast<int>(v))
        return fail(c, "fail-next takes a whole number from 0 to 1000");
      count = static_cast<int>(v);
    }
    n.fail_next(count);
    c.out << "the next " << count << " load(s) fail\n";
    return true;
  }
  if (sub == "show") {
    if (c.args.size() != 2) return fail(c, "usage: ads show PLACEMENT");
    // show() needs a listener to report to, and the console has none of its own, so it borrows the
    // game's.
    AdNetworkListener* listener = n.main_listener();
    if (!listener) return fail(c, "the ad network has no listener: it was not initialized by the game");
    const std::string placement = unquote(c.args[1]);
    if (!n.is_loaded(placement)) return fail(c, placement + " is not loaded");
    n.show(placement, *listener);
    c.out << "showing " << placement << "\n";
    return true;
  }
  if (sub == "close") {
    // Tested apart from close() so that the message can tell "nothing to close" from "too early to
    // close".
    if (!n.showing()) return fail(c, "no ad is showing");
    if (!n.close()) return fail(c, "CLOSE is not enabled yet");
    c.out << "closed\n";
    return true;
  }
  if (sub == "finish" || sub == "skip" || sub == "click") {
    const bool ok = sub == "finish" ? n.finish() : sub == "skip" ? n.skip() : n.click();
    if (!ok) return fail(c, "no ad is showing");
    // Builds "finished", "skipped" or "clicked"; only "skip" doubles its last letter.
    c.out << sub << (sub == "click" ? "ed" : sub == "skip" ? "ped" : "ed") << "\n";
    return true;
  }
  if (sub == "log") {
    size_t count = n.delivered().size();
    if (c.args.size() > 1) {
      double v = 0;
      if (!parse_number(c.args[1], v) || v < 0 || v != static_cast<size_t>(v)) return fail(c, "log takes a count");
      count = std::min(count, static_cast<size_t>(v));
    }
    // Prints the newest entries, oldest of them first. The count was cut to the log's size above,
    // so the subtraction cannot wrap below zero: with 12 entries, "log 5" prints indexes 7 to 11.
    for (size_t i = n.delivered().size() - count; i < n.delivered().size(); ++i) c.out << n.delivered()[i] << "\n";
    return true;
  }
  return fail(c, usage);
}

bool analytics_command(CommandContext& c) {
  auto& analytics = c.world.service<Analytics>();
  const std::string usage = "usage: analytics tail [N] | count | clear";
  if (c.args.empty()) return fail(c, usage);
  if (c.args[0] == "count") {
    c.out << analytics.log().count() << "\n";
    return true;
  }
  if (c.args[0] == "clear") {
    analytics.log().clear();
    c.out << "analytics log cleared\n";
    return true;
  }
  if (c.args[0] == "tail") {
    size_t count = 10;
    if (c.args.size() > 1) {
      double v = 0;
      // As with fail-next, the range comes before the cast and the comparison refuses fractions.
      // Without an argument ten events are shown.
      if (!parse_number(c.args[1], v) || v < 0 || v > 100000 || v != static_cast<size_t>(v))
        return fail(c, "tail takes a count from 0 to 100000");
      count = static_cast<size_t>(v);
    }
    for (const auto& e : analytics.log().tail(count)) print_event(c.out, e);
    return true;
  }
  return fail(c, usage);
}

bool remote_command(CommandContext& c) {
  auto& remote = c.world.service<RemoteConfig>();
  const std::string usage = "usage: remote status | fetch | get KEY";
  if (c.args.empty()) return fail(c, usage);
  if (c.args[0] == "status") {
    c.out << "remote configuration: " << (remote.source().empty() ? std::string("default file") : remote.source())
          << ", " << remote.fetches_completed() << " fetch(es) done" << (remote.fetching() ? ", fetching" : "");
    // Before the first fetch ends, last_outcome() is a default value with ok false, which would
    // read as a failure; hence the test.
    if (remote.fetches_completed())
      c.out << ", last " << (remote.last_outcome().ok ? std::string("ok") : "kept values: " + remote.last_outcome().error);
    c.out << "\n";
    for (const auto& [k, v] : remote.values()) c.out << "  " << k << " = " << v << "\n";
    return true;
  }
  if (c.args[0] == "fetch") {
    // Only starts the fetch. Its result arrives on a later frame and can be read with "remote
    // status"; while one is running this call starts no second one, yet the answer is the same.
    remote.fetch();
    c.out << "fetching\n";
    return true;
  }
  if (c.args[0] == "get" && c.args.size() == 2) {
    const auto v = remote.get_int(unquote(c.args[1]));
    // "absent" keeps a missing key apart from a setting whose value is 0.
    c.out << (v ? std::to_string(*v) : std::string("absent")) << "\n";
    return true;
  }
  return fail(c, usage);
}

bool share_command(CommandContext& c) {
  if (c.args.size() != 1 || c.args[0] != "last") return fail(c, "usage: share last");
  auto& share = c.world.service<ShareService>();
  // Having shared nothing yet is a normal answer, not an error, and the test also guards the
  // dereferences below.
  if (!share.last()) {
    c.out << "nothing shared\n";
    return true;
  }
  c.out << "title: " << share.last()->title << "\nsubject: " << share.last()->subject << "\ntext: " << share.last()->text
        << "\n";
  return true;
}

bool platform_command(CommandContext& c) {
  if (c.args.size() != 1 || c.args[0] != "urls") return fail(c, "usage: platform urls");
  const auto& urls = c.world.service<engine::platform::Platform>().opened_urls();
  if (urls.empty()) c.out << "no address opened\n";
  for (const std::string& u : urls) c.out << u << "\n";
  return true;
}

// Runs frames until every download has finished (a headless run outpaces the network).
bool net_wait(CommandContext& c) {
  double limit = 10;
  // parse_number() writes the limit inside this condition, so the range tests after it see the new
  // value. Without an argument the limit stays at 10 seconds.
  if (c.args.size() > 2 || (c.args.size() == 2 && (!parse_number(c.args[1], limit) || limit <= 0 || limit > 600)))
    return fail(c, "usage: net wait [SECONDS], at most 600");
  auto& client = c.world.service<engine::net::WebClient>();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  int frames = 0;
  // Runs at least one frame even when nothing is in flight. Each round waits up to 20 ms for a
  // result and then runs a frame; the count is read after that frame, so a download started during
  // it keeps the loop going. The time limit is checked only between rounds, so the last one may
  // overrun it a little.
  do {
    client.wait_for_results(std::chrono::milliseconds(20));
    c.console.run_frame();
    ++frames;
  } while ((client.in_flight() > 0) && std::chrono::steady_clock::now() < until);
  // The number in flight decides, not the clock: downloads that end in the very last round still
  // count as done.
  if (client.in_flight() > 0) return fail(c, std::to_string(client.in_flight()) + " download(s) still running");
  c.out << "downloads done after " << frames << " frame(s)\n";
  return true;
}

bool net_command(CommandContext& c) {
  const std::string usage = "usage: net reachability [auto|offline|lan|carrier] | net wait [SECONDS]";
  if (!c.args.empty() && c.args[0] == "wait") return net_wait(c);
  if (c.args.empty() || c.args[0] != "reachability" || c.args.size() > 2) return fail(c, usage);
  auto& monitor = c.world.service<engine::net::ReachabilityMonitor>();
  if (c.args.size() == 2) {
    const std::string& s = c.args[1];
    if (s == "auto") {
      // The forced status is lifted before the refresh, and the wait of at most 3 seconds gives a
      // new check time to finish before the status is printed below.
      monitor.force(std::nullopt);
      monitor.refresh();
      monitor.wait_for_check(std::chrono::milliseconds(3000));
    } else if (s == "offline") {
      monitor.force(engine::net::Reachability::NotReachable);
    } else if (s == "lan") {
      monitor.force(engine::net::Reachability::ReachableViaLan);
    } else if (s == "carrier") {
      monitor.force(engine::net::Reachability::ReachableViaCarrier);
    } else {
      return fail(c, usage);
    }
  }
  c.out << engine::net::reachability_name(monitor.status()) << "\n";
  return true;
}

bool date_command(CommandContext& c) {
  const auto& calendar = c.world.service<Calendar>();
  const Date d = calendar.today_local();
  static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // The table starts with Sunday because weekday() counts from 0 = Sunday; a Thursday gives 4.
  c.out << format_date(d) << " " << kDays[weekday(d)] << (calendar.fixed() ? " (fixed)" : "") << "\n";
  return true;
}

}  // namespace

// The help texts here repeat the usage strings in the handlers by hand, so a new subcommand has to
// be added in both places.
void add_service_commands(Console& console) {
  console.add_command("ads",
                      "ads status | fill [RATE|data] | latency [SECONDS|data] | fail-next [N] | show PLACEMENT | "
                      "close | finish | skip | click | log [N]",
                      ads_command);
  console.add_command("analytics", "analytics tail [N] | count | clear", analytics_command);
  console.add_command("remote", "remote status | fetch | get KEY", remote_command);
  console.add_command("share", "share last", share_command);
  console.add_command("platform", "platform urls", platform_command);
  console.add_command("net", "net reachability [auto|offline|lan|carrier] | net wait [SECONDS]", net_command);
  console.add_command("date", "date", date_command);
}

}  // namespace services
