#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "engine/net/url.h"
#include "services/calendar.h"

namespace app {

std::optional<int> parse_options(int argc, char** argv, Options& o) {
  CLI::App cli{"Ravelin Strike"};
  cli.add_flag("--headless", o.headless, "Run without a window or sound device");
  uint64_t seed = 0;
  auto* seed_opt = cli.add_option("--seed", seed, "Seed of the random generator (default: from the clock)");
  cli.add_option("--dt", o.dt, "Headless frame time in seconds")->check(CLI::Range(1e-4, 1.0));
  cli.add_option("--data-dir", o.data_dir, "Folder of the profile store and the log");
  auto* scene_opt = cli.add_option("--scene", o.scene, "First scene");
  int frames = 0;
  auto* frames_opt = cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--exec", o.exec, "Run console commands from FILE ('-' for standard input), then exit");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames)");
  cli.add_flag("--autoplay", o.autoplay, "Play one mission with a scripted player and print its summary");
  std::string mode;
  auto* mode_opt = cli.add_option("--mode", mode, "Mission mode: campaign or tdm (team deathmatch)")
                       ->check(CLI::IsMember({"campaign", "tdm"}));
  int level = 0;
  auto* level_opt = cli.add_option("--level", level, "Campaign level to play")->check(CLI::PositiveNumber);
  std::string ads, date, content_url;
  auto* ads_opt = cli.add_option("--ads", ads, "Ads: auto (shows close themselves), manual (wait for CLOSE) or off")
                      ->check(CLI::IsMember({"auto", "manual", "off"}));
  auto* date_opt = cli.add_option("--date", date, "Today's date for the ad layer's rules, YYYY-MM-DD");
  cli.add_option("--reachability", o.reachability, "Network reachability: auto, offline, lan or carrier")
      ->check(CLI::IsMember({"auto", "offline", "lan", "carrier"}));
  auto* content_opt =
      cli.add_option("--content-url", content_url, "Ad-content base address (http, https or file; empty sends nothing)");
  cli.add_option("--remote-config", o.remote_config, "Remote configuration: a JSON file, an http(s) or file address, or none");
  cli.add_flag("--analytics-dump", o.analytics_dump, "Print the analytics log of the data folder, then exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (*seed_opt) o.seed = seed;
  o.scene_given = static_cast<bool>(*scene_opt);
  if (*mode_opt) o.mode = mode;
  if (*level_opt) o.level = level;
  if (*frames_opt) o.frames = frames;
  if (*ads_opt) o.ads = ads;
  if (*date_opt) {
    if (!services::parse_date(date)) {
      std::cerr << "ravelin: --date: \"" << date << "\" is not a day written YYYY-MM-DD\n";
      return 2;
    }
    o.date = date;
  }
  if (*content_opt) {
    o.content_url = content_url;
  } else if (const char* env = std::getenv("RAVELIN_CONTENT_URL")) {
    o.content_url = std::string(env);
  }
  if (o.content_url && !o.content_url->empty()) {
    const std::string scheme = engine::net::url_scheme(*o.content_url);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
      std::cerr << "ravelin: --content-url (or RAVELIN_CONTENT_URL): only http, https and file addresses are accepted\n";
      return 2;
    }
  }
  if (!o.remote_config.empty() && o.remote_config != "none") {
    const std::string scheme = engine::net::url_scheme(o.remote_config);
    if (!scheme.empty() && scheme != "http" && scheme != "https" && scheme != "file") {
      std::cerr << "ravelin: --remote-config: only a path, an http, https or file address, or none is accepted\n";
      return 2;
    }
  }
  return std::nullopt;
}

std::string default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ravelin-strike";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ravelin-strike";
  return {};
}

}  // namespace app
