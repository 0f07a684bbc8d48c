#pragma once
// Plays one mission of the mission scene by itself, as a player would: the game's start-up
// defaults, the shared mission state set as the front end sets it, the start button
// pressed, then a scripted player that finds, approaches and shoots the enemies until
// the mission ends. Prints a summary of what happened.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace autoplay {

// Game seconds the end tally gets after the outcome before the summary is taken anyway.
inline constexpr double kTallySeconds = 15.0;

struct Request {
  std::optional<std::string> mode;  // "campaign" (default) or "tdm"
  std::optional<int> level;         // default: the profile's highest unlocked level
};

struct Summary {
  std::string mode;         // "campaign" or "tdm"
  int level = 0;             // the level played (a request past the last level plays the last)
  std::string environment;  // the environment the mission chose
  std::string outcome;      // "won", "lost", or "unfinished" when the time cap was reached
  int waves_spawned = 0;
  int waves_in_level = 0;
  int soldiers_spawned = 0;  // team deathmatch: the opening four and every replacement
  int soldiers_killed = 0;
  int player_deaths = 0;
  int coins_paid = 0;       // the mission's coin reward the end tally paid (0 after a loss)
  int levels_unlocked = 0;  // the profile's highest unlocked level at the end (0 without a profile)
  double game_time = 0;     // seconds of game time from the start button to the end
  long frames = 0;          // frames from the scene load to the end
  // What was played on after the outcome for the end tally (not in the two above).
  double tally_time = 0;
  long tally_frames = 0;
};

// Sets the shared mission state from --mode / --level (nothing when neither is given).
void prepare_mission(const Request& request);

// Writes the start-up defaults, loads the mission scene, plays it through `run_frame` and
// returns the summary. After the outcome it plays on until the end tally has shown its
// panel (so the profile holds the payment), at most `kTallySeconds` of game time.
// `max_game_seconds` caps a mission that does not end; `max_frames` stops the run there,
// unfinished if the mission has not ended (--frames).
Summary run_mission(engine::World& world, const std::function<void()>& run_frame, const Request& request,
                    double max_game_seconds = 1800, std::optional<long> max_frames = std::nullopt);

void print_summary(const Summary& summary, std::ostream& out);

// run_mission + print_summary; 0 when the mission reached an outcome, 1 otherwise.
int play_mission(engine::World& world, const std::function<void()>& run_frame, const Request& request,
                 std::ostream& out, std::optional<long> max_frames = std::nullopt);

}  // namespace autoplay
