/*
 * Plays one mission without a human and reports how it went. run_mission sets GameManager's mode
 * and level statics, loads the mission scene, then alternates the scripted player's think() with
 * the caller's run_frame until an outcome or a limit. After an outcome it plays on so that the end
 * tally can run. Kills, waves and game time are taken at the deciding frame, coins and unlocked
 * levels after the loop. play_mission adds the printing and the exit status.
 */
#include "autoplay/autoplay.h"

#include <ostream>

#include "autoplay/scripted_player.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/value.h"
#include "engine/world.h"
#include "frontend/profile_keys.h"
#include "hud/in_game_gui.h"
#include "mission/enemy_wave_system.h"
#include "mission/game_manager.h"
#include "mission/game_starter.h"
#include "scenes/boot.h"

namespace autoplay {
namespace {

// The mission scene serves every level and both modes.
constexpr const char* kMissionScene = "1";
// Game seconds played on after the outcome at the least, so what it sets off (the end
// message, the voice line) happens before the summary.
constexpr double kAfterEnd = 1.0;

bool shown(const engine::ObjectRef& panel) {
  const engine::GameObject* o = panel.get();
  return o && o->active_in_hierarchy();
}

// The tally has run its course: the mission is in its end mode and an end panel is up.
bool tally_done(const InGameGUI& hud) {
  return hud.Mode == 2 && (shown(hud.level_success_panel) || shown(hud.level_fail_panel));
}

std::string environment_name(engine::World& world) {
  game_starter* starter = world.find_first<game_starter>(true);
  // A missing starter, an index outside the list and an empty slot all come out as "none".
  if (!starter || starter->chosen_environment < 0 ||
      starter->chosen_environment >= static_cast<int>(starter->Environments.size()))
    return "none";
  engine::GameObject* env = starter->Environments[starter->chosen_environment].get();
  return env ? env->name() : "none";
}

}  // namespace

// Sets only what was asked for, so a missing mode or level leaves the static as it was;
// run_mission, in contrast, sets the mode in every case.
void prepare_mission(const Request& request) {
  if (request.mode) GameManager::ModeNum = *request.mode == "tdm" ? 1 : 0;
  if (request.level) GameManager::level_no = *request.level;
}

Summary run_mission(engine::World& world, const std::function<void()>& run_frame, const Request& request,
                    double max_game_seconds, std::optional<long> max_frames) {
  if (auto* store = engine::prefs::ProfileStore::current()) scenes::write_start_up_defaults(*store);
  // As the front end's play button: campaign at the highest unlocked level unless asked.
  GameManager::ModeNum = request.mode && *request.mode == "tdm" ? 1 : 0;
  if (request.level) {
    GameManager::level_no = *request.level;
  } else if (auto* store = engine::prefs::ProfileStore::current()) {
    GameManager::level_no = store->get_int(keys::levels_unlocked, 1);
  }

  Summary s;
  s.mode = GameManager::ModeNum == 0 ? "campaign" : "tdm";
  s.level = GameManager::level_no;
  // Without the scene the summary goes back early as unfinished, with the remaining figures at
  // their defaults.
  if (!world.scenes().find(kMissionScene) || !world.load_scene(kMissionScene)) {
    s.outcome = "unfinished";
    engine::log_error("autoplay: the mission scene \"", kMissionScene, "\" is not registered");
    return s;
  }

  ScriptedPlayer player(world);
  engine::Ref<InGameGUI> hud_ref(world.find_first<InGameGUI>(true));
  engine::Ref<EnemyWaveSystem> spawner_ref(world.find_first<EnemyWaveSystem>(true));
  const uint64_t first_frame = world.time().frame_count;
  // A start that never comes (time frozen) must not hold the run forever either.
  const long frame_cap = static_cast<long>(max_game_seconds * 60.0) + 600;
  // In campaign the summary shows the level the spawner reports, which may differ from the one
  // requested; a negative index keeps the requested number.
  if (EnemyWaveSystem* spawner = spawner_ref.get(); spawner && GameManager::ModeNum == 0) {
    const int index = spawner->level_index();
    if (index >= 0) s.level = index;
  }
  // Negative until an outcome is seen. From then on it holds the game time of that frame and
  // switches the loop from waiting for the end to waiting for the tally.
  double ended_at = -1;
  long frames = 0;
  for (;; ++frames) {
    player.think();
    run_frame();
    const engine::Time& t = world.time();
    InGameGUI* hud = hud_ref.get();
    const bool ended = ended_at < 0 && hud && hud->is_game_ended;
    // An outcome reached on the very frame a limit runs out still counts, because ended is ruled
    // out first. frames counts from 0, so with max_frames at 100 the loop stops when it is 99,
    // after 100 frames.
    const bool out_of_time = ended_at < 0 && !ended &&
                             (t.time - t.scene_load_time > max_game_seconds || frames > frame_cap ||
                              (max_frames && frames + 1 >= *max_frames));
    if (ended || out_of_time) {
      s.outcome = ended ? (hud->game_status ? "won" : "lost") : "unfinished";
      s.game_time = t.time - t.scene_load_time;
      s.frames = static_cast<long>(t.frame_count - first_frame);
      s.soldiers_killed = GameManager::soldier_killed;
      if (EnemyWaveSystem* spawner = spawner_ref.get()) {
        s.waves_spawned = spawner->WaveSpawned;
        s.soldiers_spawned = static_cast<int>(spawner->EnemySpawned.size());
        const int index = spawner->level_index();
        if (index >= 0 && index < static_cast<int>(spawner->MyLevels.size()))
          s.waves_in_level = static_cast<int>(spawner->MyLevels[index].NumOfWaves.size());
      }
      // An unfinished run has no tally to wait for; a decided one goes on from here.
      if (out_of_time) break;
      ended_at = t.time;
    }
    if (ended_at >= 0) {
      const double since = t.time - ended_at;
      // Leaves after kAfterEnd once the tally is done or the HUD is gone, and after kTallySeconds
      // at the latest, so a panel that never appears cannot hold the loop.
      if ((since >= kAfterEnd && (!hud || tally_done(*hud))) || since >= kTallySeconds) break;
      // The frame limit also cuts the tally short, but the outcome already recorded stands.
      if (max_frames && frames + 1 >= *max_frames) break;
    }
  }
  if (s.outcome != "unfinished") {
    const engine::Time& t = world.time();
    // What the loop ran beyond the outcome: if that came at frame 3000 and the loop stopped at
    // 3120, frames stays 3000 and tally_frames is 120.
    s.tally_time = t.time - t.scene_load_time - s.game_time;
    s.tally_frames = static_cast<long>(t.frame_count - first_frame) - s.frames;
  }
  // Read only now because the HUD's total is taken after the tally has had its time; a lost or
  // unfinished mission keeps the default.
  if (const InGameGUI* hud = hud_ref.get(); hud && s.outcome == "won") s.coins_paid = hud->total_coins;
  if (auto* store = engine::prefs::ProfileStore::current())
    s.levels_unlocked = store->get_int(keys::levels_unlocked, 1);
  s.environment = environment_name(world);
  s.player_deaths = player.deaths();
  return s;
}

void print_summary(const Summary& s, std::ostream& out) {
  out << "mission summary\n";
  out << "  mode: " << s.mode << "\n";
  out << "  level: " << s.level << "\n";
  out << "  environment: " << s.environment << "\n";
  out << "  outcome: " << s.outcome << "\n";
  if (s.mode == "campaign")
    out << "  waves_spawned: " << s.waves_spawned << " of " << s.waves_in_level << "\n";
  else
    out << "  soldiers_spawned: " << s.soldiers_spawned << "\n";
  out << "  soldiers_killed: " << s.soldiers_killed << "\n";
  out << "  player_deaths: " << s.player_deaths << "\n";
  out << "  coins_paid: " << s.coins_paid << "\n";
  out << "  levels_unlocked: " << s.levels_unlocked << "\n";
  out << "  game_time: " << engine::format_float(static_cast<float>(s.game_time)) << " s\n";
  out << "  frames: " << s.frames << "\n";
}

int play_mission(engine::World& world, const std::function<void()>& run_frame, const Request& request,
                 std::ostream& out, std::optional<long> max_frames) {
  Summary s = run_mission(world, run_frame, request, 1800, max_frames);
  print_summary(s, out);
  // A lost mission also returns 0: the status tells whether the mission reached an outcome, not
  // whether it was won.
  return s.outcome == "unfinished" ? 1 : 0;
}

}  // namespace autoplay
