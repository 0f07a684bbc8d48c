#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "app/frame_pacer.h"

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
  int max_fps = 0;
  auto* max_fps_opt = cli.add_option("--max-fps", max_fps, "Frame rate cap of a windowed game, 0 for none (default: the profile's \"max_fps\", else 60)")
                          ->check(CLI::Range(0, kMaxFpsLimit));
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
  if (*max_fps_opt) o.max_fps = max_fps;
  return std::nullopt;
}

std::string default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ravelin-strike";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ravelin-strike";
  return {};
}

}  // namespace app
