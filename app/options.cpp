/*
 * Declares the command line with CLI11, then turns the collected text into the fields of Options.
 * CLI11 writes flags and plain strings straight into o, and the checked options into local strings
 * that are converted one by one afterwards. The first refusal ends the checks, so o may be partly
 * filled when an exit code comes back. The environment supplies a content address that was not
 * given, and the default data folder.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "app/frame_pacer.h"
#include "app/option_values.h"
#include "engine/net/url.h"
#include "services/calendar.h"

namespace app {
namespace {

constexpr int kUsageError = 2;

// Returns the status so that a check can report and leave in one statement; the int becomes the
// engaged optional that parse_options hands back.
int usage_error(const std::string& message) {
  std::cerr << "ravelin: " << message << "\n";
  return kUsageError;
}

}  // namespace

std::optional<int> parse_options(int argc, char** argv, Options& o) {
  CLI::App cli{"Ravelin Strike"};
  // Values are taken as text and checked here, so every refusal names the option and the
  // reason in one line.
  std::string seed, dt, frames, level, mode;
  cli.add_flag("--headless", o.headless, "Run without a window or sound device");
  // The option pointers are kept because the text alone cannot tell an option left out from one
  // given an empty value.
  auto* seed_opt = cli.add_option("--seed", seed, "Seed of the random generator, 0 to 2^64-1 (default: from the clock)");
  auto* dt_opt = cli.add_option("--dt", dt, "Headless frame time in seconds, 0.0001 to 1 (default 1/60)");
  cli.add_option("--data-dir", o.data_dir, "Folder of the profile store and the log");
  auto* scene_opt = cli.add_option("--scene", o.scene, "First scene");
  auto* frames_opt = cli.add_option("--frames", frames, "Run this many frames, then exit (with --autoplay: at most)");
  auto* exec_opt = cli.add_option("--exec", o.exec, "Run console commands from FILE ('-' for standard input), then exit");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames)");
  cli.add_flag("--autoplay", o.autoplay, "Play one mission with a scripted player and print its summary");
  auto* mode_opt = cli.add_option("--mode", mode, "Mission mode: campaign or tdm (team deathmatch)");
  auto* level_opt = cli.add_option("--level", level, "Campaign level to play, from 1 (past the last: the last)");
  std::string max_fps;
  auto* max_fps_opt = cli.add_option(
      "--max-fps", max_fps, "Frame rate cap of a windowed game, 0 for none (default: the profile's max_fps, else 60)");
  std::string ads, date, content_url, reachability;
  auto* ads_opt = cli.add_option("--ads", ads, "Ads: auto (shows close themselves), manual (wait for CLOSE) or off");
  auto* date_opt = cli.add_option("--date", date, "Today's date for the ad layer's rules, YYYY-MM-DD");
  auto* reach_opt = cli.add_option("--reachability", reachability, "Network reachability: auto, offline, lan or carrier");
  auto* content_opt =
      cli.add_option("--content-url", content_url, "Ad-content base address (http, https or file; empty sends nothing)");
  cli.add_option("--remote-config", o.remote_config, "Remote configuration: a JSON file, an http(s) or file address, or none");
  cli.add_flag("--analytics-dump", o.analytics_dump, "Print the analytics log of the data folder, then exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CLI11's help request is itself a ParseError, so it has to be caught first or --help would
    // end as a usage error. exit() prints the help text and returns 0.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    return usage_error(std::string(e.what()) + " (see ravelin --help)");
  }

  std::string error;
  // An option tests true when it was on the command line. One left out skips its block and keeps
  // the default in Options, such as 1/60 for dt.
  if (*seed_opt) {
    auto v = parse_unsigned("--seed", seed, error);
    if (!v) return usage_error(error);
    o.seed = *v;
  }
  if (*dt_opt) {
    auto v = parse_finite("--dt", dt, 1e-4, 1.0, error);
    if (!v) return usage_error(error);
    o.dt = *v;
  }
  if (*frames_opt) {
    auto v = parse_whole("--frames", frames, 0, std::numeric_limits<int>::max(), error);
    if (!v) return usage_error(error);
    // The upper bound passed to parse_whole is the largest int, so the cast cannot lose anything.
    o.frames = static_cast<int>(*v);
  }
  if (*mode_opt) {
    auto v = parse_choice("--mode", mode, "campaign|tdm", error);
    if (!v) return usage_error(error);
    o.mode = *v;
  }
  if (*level_opt) {
    auto v = parse_whole("--level", level, 1, std::numeric_limits<int>::max(), error);
    if (!v) return usage_error(error);
    o.level = static_cast<int>(*v);
  }
  if (*max_fps_opt) {
    auto v = parse_whole("--max-fps", max_fps, 0, kMaxFpsLimit, error);
    if (!v) return usage_error(error);
    o.max_fps = static_cast<int>(*v);
  }
  if (*exec_opt && !check_script_path("--exec", o.exec, error)) return usage_error(error);
  // Tells an explicit --scene boot apart from the default, which is the same text.
  o.scene_given = static_cast<bool>(*scene_opt);
  if (*ads_opt) {
    auto v = parse_choice("--ads", ads, "auto|manual|off", error);
    if (!v) return usage_error(error);
    o.ads = *v;
  }
  if (*reach_opt) {
    auto v = parse_choice("--reachability", reachability, "auto|offline|lan|carrier", error);
    if (!v) return usage_error(error);
    o.reachability = *v;
  }
  if (*date_opt) {
    if (!services::parse_date(date)) return usage_error("--date: \"" + date + "\" is not a day written YYYY-MM-DD");
    o.date = date;
  }
  // A given --content-url wins even when it is empty, and the variable is read only without it. A
  // variable set to nothing still engages content_url with an empty string, which skips the scheme
  // check below.
  if (*content_opt) {
    o.content_url = content_url;
  } else if (const char* env = std::getenv("RAVELIN_CONTENT_URL")) {
    o.content_url = std::string(env);
  }
  if (o.content_url && !o.content_url->empty()) {
    const std::string scheme = engine::net::url_scheme(*o.content_url);
    if (scheme != "http" && scheme != "https" && scheme != "file")
      return usage_error("--content-url (or RAVELIN_CONTENT_URL): only http, https and file addresses are accepted");
  }
  if (!o.remote_config.empty() && o.remote_config != "none") {
    const std::string scheme = engine::net::url_scheme(o.remote_config);
    // An empty scheme passes here because a plain path is allowed, whereas a non-empty content
    // address with an empty scheme is refused above.
    if (!scheme.empty() && scheme != "http" && scheme != "https" && scheme != "file")
      return usage_error("--remote-config: only a path, an http, https or file address, or none is accepted");
  }
  // No value tells the caller to go on with the filled options.
  return std::nullopt;
}

std::string default_data_dir() {
  // A variable that is set but empty counts as unset: with XDG_DATA_HOME empty and HOME at
  // /home/u, the result is /home/u/.local/share/ravelin-strike.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ravelin-strike";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ravelin-strike";
  return {};
}

}  // namespace app
