#include "app/app.h"

#include <unistd.h>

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
#include "engine/console/console.h"
#include "engine/log.h"
#include "engine/nav/nav_tile_cache.h"
#include "engine/platform/platform.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/render/quality.h"
#include "engine/world.h"

namespace app {
namespace {

// Creates the data folder if needed; false with a message on standard error.
bool prepare_data_dir(const std::string& dir) {
  if (dir.empty()) {
    std::cerr << "ravelin: no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR\n";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "ravelin: cannot create the data folder " << dir << ": " << ec.message() << "\n";
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    std::cerr << "ravelin: the data folder " << dir << " is not a folder\n";
    return false;
  }
  if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    std::cerr << "ravelin: the data folder " << dir << " is not readable and writable by this user\n";
    return false;
  }
  return true;
}

// The profile key of the player's graphics tier: 0 low, 1 medium, 2 high.
constexpr const char* kQualityKey = "graphics_quality";

// A desktop shows what a phone's display shows; nothing is gained by drawing faster.
constexpr int kDefaultFrameRate = 60;

bool has_display() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// The graphics tier: --quality for this run, else the player's stored choice, else high.
void choose_quality(const Options& options, engine::prefs::ProfileStore& store) {
  std::optional<engine::render::Quality> q;
  if (options.quality) q = engine::render::quality_named(*options.quality);
  if (!q && store.has_key(kQualityKey)) {
    const int stored = store.get_int(kQualityKey, 2);
    if (stored >= 0 && stored <= 2) q = static_cast<engine::render::Quality>(stored);
  }
  engine::render::set_quality(q.value_or(engine::render::Quality::High));
  engine::log_info("graphics quality ", engine::render::quality_name(engine::render::quality()));
}

}  // namespace

int run(int argc, char** argv, const Game& game) {
  Options options;
  if (auto code = parse_options(argc, argv, options)) return *code;

  std::string data_dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
  if (!prepare_data_dir(data_dir)) return 2;
  engine::Log::open_file(data_dir + "/ravelin.log");
  // Navigation meshes are built once per map and kept for later runs.
  engine::nav::NavTileCache::instance().set_folder(data_dir + "/navcache");

  uint64_t seed = options.seed ? *options.seed
                               : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::global().seed_with(seed);
  engine::log_info("random seed ", seed);

  engine::prefs::ProfileStore store(data_dir + "/profile.db");
  engine::prefs::ProfileStore::set_current(&store);
  choose_quality(options, store);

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
    driver = make_window_driver(*world, WindowConfig{}, error);
    if (!driver) {
      engine::log_warning(error, "; running headless");
      windowed = false;
      world.reset();
      engine::audio::AudioSystem::set_backend_preference(engine::audio::BackendKind::Null);
    }
  }
  if (!windowed) {
    world = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(options.dt));
    driver = std::make_unique<HeadlessDriver>(*world);
  }
  if (game.register_scenes) game.register_scenes(world->scenes());
  auto& platform = world->service<engine::platform::Platform>();

  engine::console::Console console(*world, std::cout);
  console.set_profile_store(&store);
  console.set_frame_runner([&] { driver->run_frame(); });
  install_module_hooks(*world, console, windowed);
  auto should_stop = [&] { return driver->quit_requested() || console.quit_requested() || platform.quit_requested(); };

  const MissionRequest mission{options.mode, options.level, options.frames};
  if (game.prepare_mission) game.prepare_mission(mission);

  // Headless with nothing else asked, the game plays a mission by itself.
  const bool nothing_asked = !options.scene_given && options.exec.empty() && !options.frames;
  const bool autoplay = game.autoplay && (options.autoplay || (!windowed && nothing_asked));
  if (options.autoplay && !game.autoplay) {
    std::cerr << "ravelin: this program has no autoplay\n";
    return 2;
  }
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
    while (!should_stop()) {
      driver->run_frame();
      pacer.wait(platform.target_frame_rate() > 0 ? platform.target_frame_rate() : kDefaultFrameRate);
    }
  } else {
    // Headless with nothing asked and no autoplay: ten seconds of the first scene and a summary.
    const int frames = static_cast<int>(10.0 / options.dt);
    for (int i = 0; i < frames; ++i) driver->run_frame();
    std::cout << "ran " << frames << " frames of scene '" << world->active_scene_name() << "' headless (game time "
              << engine::format_float(static_cast<float>(world->time().time)) << " s)\n";
  }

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
