#pragma once
// The program: command line, backend choice, the frame loop and the console.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

namespace app {

// The mission asked for on the command line.
struct MissionRequest {
  std::optional<std::string> mode;  // "campaign" or "tdm"
  std::optional<int> level;
  std::optional<int> max_frames;  // --frames: the autoplay stops there, unfinished
};

// What the game plugs into the program.
struct Game {
  std::function<void(engine::SceneRegistry&)> register_scenes;
  // Reads every data file before anything starts; a message naming the file and its
  // fault stops the program with status 1, empty lets it go on.
  std::function<std::string()> load_data;
  // Runs once before the first scene loads, with --mode / --level when given.
  std::function<void(const MissionRequest&)> prepare_mission;
  // Plays one mission by itself, frame by frame through `run_frame`, prints its summary
  // to `out` and returns the exit status (--autoplay, and a headless run with nothing
  // else asked).
  std::function<int(engine::World&, const std::function<void()>& run_frame, const MissionRequest&, std::ostream& out)>
      autoplay;
};

int run(int argc, char** argv, const Game& game);

}  // namespace app
