#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::optional<uint64_t> seed;
  double dt = 1.0 / 60.0;
  std::string data_dir;  // empty: the default data folder
  std::string scene = "boot";
  std::optional<int> frames;
  std::string exec;        // script file, "-" for standard input
  std::string screenshot;  // PNG written after the frames
  bool scene_given = false;  // --scene on the command line
  std::optional<int> max_fps;  // --max-fps: the windowed frame rate cap for this run, 0 for none

  // The mission to play (--mode, --level) and whether to play it by itself (--autoplay).
  bool autoplay = false;
  std::optional<std::string> mode;  // "campaign" or "tdm"
  std::optional<int> level;

  // The outside services.
  std::optional<std::string> ads;          // "auto", "manual" or "off"; unset: by run kind
  std::optional<std::string> date;         // YYYY-MM-DD instead of today
  std::string reachability = "auto";       // auto, offline, lan or carrier
  std::optional<std::string> content_url;  // the ad-content base (also RAVELIN_CONTENT_URL)
  std::string remote_config;               // "" (the default file), none, a path or an address
  bool analytics_dump = false;             // print the analytics log of the data folder, then exit
};

// Parses argv; on --help or a bad command line prints to stdout/stderr and returns the
// exit code to leave with.
std::optional<int> parse_options(int argc, char** argv, Options& options);

// $XDG_DATA_HOME/ravelin-strike, else ~/.local/share/ravelin-strike; empty when neither is known.
std::string default_data_dir();

}  // namespace app
