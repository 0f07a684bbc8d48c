/*
 * Takes the program from its command line to its exit code. run() first settles the data folder,
 * log, profile, random seed and quality, then builds a world with a window driver or a headless
 * one, fills in the service settings and plays in one of five ways: autoplay, a script, a frame
 * count, the window loop or a short headless run. The order matters: quality, vsync and the audio
 * backend are chosen before the driver exists, and the services get their settings before a scene
 * is loaded.
 */
#include "app/app.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/frame_driver.h"
#include "app/frame_pacer.h"
#include "app/headless_driver.h"
#include "app/module_hooks.h"
#include "app/options.h"
#include "engine/audio/audio_system.h"
#include "engine/bake_cache.h"
#include "engine/console/console.h"
#include "engine/log.h"
#include "engine/nav/nav_tile_cache.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/render/quality.h"
#include "engine/net/reachability.h"
#include "engine/prefs/event_log.h"
#include "engine/ui/notice_overlay.h"
#include "engine/world.h"
#include "services/calendar.h"
#include "services/service_commands.h"
#include "services/service_settings.h"

namespace app {
namespace {

// Creates the data folder if needed; false with the reason in `problem`.
bool prepare_data_dir(const std::string& dir, std::string& problem) {
  if (dir.empty()) {
    problem = "no data folder: neither XDG_DATA_HOME nor HOME is set (pass --data-dir DIR)";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    problem = "cannot create the data folder " + dir + ": " + ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    problem = "the data folder " + dir + " is not a folder";
    return false;
  }
  // Execute permission is needed as well, because without it the files inside a folder cannot be
  // opened.
  if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    problem = "the data folder " + dir + " is not readable and writable by this user";
    return false;
  }
  return true;
}

// The profile key of the player's graphics tier: 0 low, 1 medium, 2 high.
constexpr const char* kQualityKey = "graphics_quality";

bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (w && *w);
}

// The graphics tier: --quality for this run, else the player's stored choice, else high.
void choose_quality(const Options& options, engine::prefs::ProfileStore& store) {
  std::optional<engine::render::Quality> q;
  if (options.quality) q = engine::render::quality_named(*options.quality);
  if (!q && store.has_key(kQualityKey)) {
    const int stored = store.get_int(kQualityKey, 2);
    // The range test keeps the cast from making a tier that does not exist: a stored 3 is ignored
    // and High is used.
    if (stored >= 0 && stored <= 2) q = static_cast<engine::render::Quality>(stored);
  }
  engine::render::set_quality(q.value_or(engine::render::Quality::High));
  engine::log_info("graphics quality ", engine::render::quality_name(engine::render::quality()));
}

}  // namespace

// Returns 1 when the data files, a script or the screenshot fail, and 2 when the scene, autoplay
// or script file asked for is not there; parse_options and autoplay supply their own codes. The
// locals' order matters: the driver is destroyed before the world it refers to, and the world
// before the profile store.
int run(int argc, char** argv, const Game& game) {
  Options options;
  if (auto code = parse_options(argc, argv, options)) return *code;

  std::string data_dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
  // Without a usable data folder the game still plays, with its profile in memory.
  std::string data_problem;
  const bool data_dir_ok = prepare_data_dir(data_dir, data_problem);
  if (data_dir_ok) {
    engine::Log::open_file(data_dir + "/ravelin.log");
    // Navigation meshes are built once per map and kept for later runs.
    engine::nav::NavTileCache::instance().set_folder(data_dir + "/navcache");
    // So are the pictures, sounds and font faces made in code, once per build of the program.
    engine::BakeCache::instance().set_folder(data_dir + "/bakecache");
  } else {
    engine::log_warning(data_problem, "; the profile is kept in memory: progress will not be kept after this run");
  }

  // The dump needs neither the data files nor a world, so it leaves before both. Each event is one
  // line, its name followed by key=value pairs; without a data folder the log is in memory and
  // there is nothing to print.
  if (options.analytics_dump) {
    engine::prefs::EventLog log(data_dir_ok ? data_dir + "/analytics.db" : std::string(":memory:"));
    for (const auto& e : log.tail(log.count())) {
      std::cout << e.name;
      for (const auto& [k, v] : e.params) std::cout << ' ' << k << '=' << v;
      std::cout << '\n';
    }
    engine::Log::close_file();
    return 0;
  }

  if (game.load_data) {
    const auto started = std::chrono::steady_clock::now();
    // A non-empty string means failure, and the run ends before a profile or window is opened.
    if (const std::string error = game.load_data(); !error.empty()) {
      engine::log_error(error);
      engine::Log::close_file();
      return 1;
    }
    engine::log_info("data files read in ",
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(), " ms");
  }

  // The seed is logged, so an unseeded run can be repeated by passing that number; the service
  // settings receive the same one.
  uint64_t seed = options.seed ? *options.seed
                               : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::global().seed_with(seed);
  engine::log_info("random seed ", seed);

  engine::prefs::ProfileStore store(data_dir_ok ? data_dir + "/profile.db" : ":memory:");
  engine::prefs::ProfileStore::set_current(&store);
  choose_quality(options, store);

  const FrameRateSettings frame_rate = read_frame_rate_settings(store);

  bool windowed = !options.headless && has_display();
  if (!options.headless && !windowed) engine::log_info("no display: running headless");
  // Headless runs never touch a sound card; a window plays through OpenAL when it can.
  engine::audio::AudioSystem::set_backend_preference(windowed ? engine::audio::BackendKind::Auto
                                                              : engine::audio::BackendKind::Null);

  std::unique_ptr<engine::World> world;
  std::unique_ptr<FrameDriver> driver;
  if (windowed) {
    world = std::make_unique<engine::World>(std::make_unique<engine::RealClock>());
    std::string error;
    WindowConfig config;
    config.vsync = frame_rate.vsync;
    driver = make_window_driver(*world, config, error);
    if (!driver) {
      engine::log_warning(error, "; running headless");
      // Clearing windowed leads into the headless branch below. The world is dropped because it
      // holds a real-time clock, and the audio preference changes before the next world is made.
      windowed = false;
      world.reset();
      engine::audio::AudioSystem::set_backend_preference(engine::audio::BackendKind::Null);
    }
  }
  if (!windowed) {
    // Each headless frame advances the clock by options.dt, so game time does not depend on the
    // machine's speed.
    world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(options.dt));
    driver = std::make_unique<HeadlessDriver>(*world);
  }
  if (game.register_scenes) game.register_scenes(world->scenes());
  auto& platform = world->service<engine::platform::Platform>();

  engine::console::Console console(*world, std::cout);
  console.set_profile_store(&store);
  console.set_frame_runner([&] { driver->run_frame(); });
  install_module_hooks(*world, console, windowed);
  services::add_service_commands(console);
  // The player hears once that progress will not be kept (the store logs it too).
  auto& notice = world->service<engine::ui::NoticeOverlay>();
  auto tell = [&notice](std::string line) {
    // The cast is needed because toupper is undefined for negative values, which a non-ASCII byte
    // can give in a plain char. "cannot create" becomes "Cannot create".
    if (!line.empty()) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    notice.show(std::move(line));
  };
  if (!data_dir_ok) tell(data_problem + ": progress will not be kept after this run");
  store.set_warning_listener(tell);
  // Quitting can come from the driver, a console command or the platform. The frame-count and
  // window loops test this before each frame.
  auto should_stop = [&] { return driver->quit_requested() || console.quit_requested() || platform.quit_requested(); };

  // Headless with nothing else asked, the game plays a mission by itself.
  const bool nothing_asked = !options.scene_given && options.exec.empty() && !options.frames;
  // A named scene, a script or a frame count each switch off the automatic mission of a headless
  // run; asking for autoplay outright brings it back, even with a window.
  const bool autoplay = game.autoplay && (options.autoplay || (!windowed && nothing_asked));

  // The outside services. An autoplayed mission has no ads unless asked, so its figures
  // stay comparable; a window waits for CLOSE, a headless run closes shows by itself.
  auto& settings = world->service<services::ServiceSettings>();
  // An explicit ad mode beats the three defaults. The parsed result is dereferenced at once, so
  // the name must be a known mode by this point.
  settings.ad_mode = options.ads       ? *services::parse_ad_mode(*options.ads)
                     : autoplay        ? services::AdMode::Off
                     : windowed        ? services::AdMode::Manual
                                       : services::AdMode::Auto;
  settings.seed = seed;
  settings.windowed = windowed;
  settings.content_url = options.content_url;
  settings.remote_config = options.remote_config;
  settings.analytics_path = data_dir_ok ? data_dir + "/analytics.db" : std::string();
  if (options.date) world->service<services::Calendar>().set_fixed(services::parse_date(*options.date));
  auto& reach = world->service<engine::net::ReachabilityMonitor>();
  if (options.reachability == "offline") reach.set_forced_offline(true);
  else if (options.reachability == "lan") reach.force(engine::net::Reachability::ReachableViaLan);
  else if (options.reachability == "carrier") reach.force(engine::net::Reachability::ReachableViaCarrier);

  const MissionRequest mission{options.mode, options.level, options.frames};
  if (game.prepare_mission) game.prepare_mission(mission);

  if (options.autoplay && !game.autoplay) {
    std::cerr << "ravelin: this program has no autoplay\n";
    return 2;
  }
  // Autoplay receives the world with no scene loaded. The other ways to play need a known scene
  // name, tested first so that the error can list the choices.
  if (!autoplay) {
    if (!world->scenes().find(options.scene)) {
      std::string names;
      for (const auto& info : world->scenes().all()) names += (names.empty() ? "" : ", ") + info.name;
      std::cerr << "ravelin: --scene: no scene named '" << options.scene << "' (the scenes: " << names << ")\n";
      return 2;
    }
    world->load_scene(options.scene);
  }

  int status = 0;
  if (autoplay) {
    status = game.autoplay(*world, [&] { driver->run_frame(); }, mission, std::cout);
  } else if (!options.exec.empty()) {
    // One frame runs before the script, so its first command does not meet a scene that has never
    // been stepped. A script takes precedence over a frame count.
    driver->run_frame();
    if (options.exec == "-") {
      status = console.run_script(std::cin) ? 0 : 1;
    } else {
      std::ifstream file(options.exec);
      if (!file) {
        std::cerr << "ravelin: cannot read the script " << options.exec << "\n";
        return 2;
      }
      status = console.run_script(file) ? 0 : 1;
    }
  } else if (options.frames) {
    for (int i = 0; i < *options.frames && !should_stop(); ++i) driver->run_frame();
  } else if (windowed) {
    FramePacer pacer;
    pacer.begin(FramePacer::Clock::now());
    while (!should_stop()) {
      driver->run_frame();
      // The cap is worked out again after each frame, so a target the platform changes during play
      // applies from the next wait.
      pacer.wait(frame_rate_cap({options.max_fps, frame_rate.max_fps, platform.target_frame_rate()}));
    }
  } else {
    // Headless with nothing asked and no autoplay: ten seconds of the first scene and a summary.
    const int frames = static_cast<int>(10.0 / options.dt);
    // With a step of 0.25 s this makes 40 passes. should_stop is not consulted, so the count
    // printed below is the number run.
    for (int i = 0; i < frames; ++i) driver->run_frame();
    std::cout << "ran " << frames << " frames of scene '" << world->active_scene_name() << "' headless (game time "
              << engine::format_float(static_cast<float>(world->time().time)) << " s)\n";
  }

  // Taken after the run, so it shows the last state reached. An earlier failure code is kept; only
  // a 0 becomes 1.
  if (!options.screenshot.empty()) {
    std::string error;
    if (!save_screenshot(*world, options.screenshot, error)) {
      std::cerr << "ravelin: " << error << "\n";
      status = status ? status : 1;
    }
  }
  std::cout.flush();
  engine::Log::close_file();
  return status;
}

}  // namespace app
