// Times the mission's frames in a real window: for each environment, the mission scene
// with its first wave started and the player made unkillable, the camera flown along a
// fixed path round the player (soldiers come into view as they close in), at a chosen
// quality. Prints frames per second and the worst frame per environment and overall.
//
//   xvfb-run -a -s '-screen 0 1280x800x24' build/bench/mission_render/mission_render_bench
//       [--quality low|medium|high] [--frames N] [--width W] [--height H] [--no-shadows] [--no-sky] [--no-anisotropy]
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_driver.h"
#include "engine/console/console.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/render_settings.h"
#include "engine/ui/ui_commands.h"
#include "engine/world.h"
#include "fps/player/player_avatar.h"
#include "mission/game_manager.h"
#include "mission/game_starter.h"
#include "scenes/scene_list.h"
#include "view/camera_control.h"

namespace {

struct Result {
  std::string environment;
  int frames = 0;
  double seconds = 0;
  double worst_ms = 0;
  double median_ms = 0;
  int worst_frame = 0;
};

const char* kEnvironments[] = {"Compound", "Village", "Depot"};

std::string chosen_environment(engine::World& world) {
  game_starter* s = world.find_first<game_starter>(true);
  if (!s || s->chosen_environment < 0 || s->chosen_environment >= static_cast<int>(s->Environments.size())) return "";
  engine::GameObject* env = s->Environments[static_cast<size_t>(s->chosen_environment)].get();
  return env ? env->name() : "";
}

}  // namespace

int main(int argc, char** argv) {
  std::string quality = "high";
  int frames = 600, width = 1280, height = 720;
  bool shadows = true, sky = true, anisotropy = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--no-anisotropy")) anisotropy = false;
    if (!std::strcmp(argv[i], "--no-shadows")) shadows = false;
    if (!std::strcmp(argv[i], "--no-sky")) sky = false;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--quality")) quality = argv[i + 1];
    else if (!std::strcmp(argv[i], "--frames")) frames = std::max(10, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--width")) width = std::max(64, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--height")) height = std::max(64, std::atoi(argv[i + 1]));
  }
  const auto q = engine::render::quality_named(quality);
  if (!q) {
    std::fprintf(stderr, "mission_render_bench: --quality must be low, medium or high\n");
    return 2;
  }
  engine::render::set_quality(*q);
  engine::Log::set_stderr(false);

  engine::World world(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  std::ostringstream out;
  engine::console::Console console(world, out);
  std::string error;
  app::WindowConfig config;
  config.width = width;
  config.height = height;
  config.title = "Ravelin Strike mission render benchmark";
  auto driver = app::make_window_driver(world, config, error);
  if (!driver) {
    std::fprintf(stderr, "mission_render_bench: %s\n", error.c_str());
    return 1;
  }
  console.set_frame_runner([&] { driver->run_frame(); });
  engine::ui::register_input_ui_commands(console);
  scenes::register_all(world.scenes());
  engine::prefs::ProfileStore store(":memory:");
  engine::prefs::ProfileStore::set_current(&store);

  std::vector<Result> results;
  for (const char* wanted : kEnvironments) {
    // The mission picks its environment at random: try seeds until it picks this one.
    bool found = false;
    for (uint64_t seed = 1; seed < 64 && !found; ++seed) {
      GameManager::reset_shared_state();
      GameManager::ModeNum = 0;
      GameManager::level_no = 30;  // a wave of several soldiers
      engine::Random::global().seed_with(seed);
      world.load_scene("1");
      driver->run_frame();
      found = chosen_environment(world) == wanted;
    }
    if (!found) {
      std::fprintf(stderr, "mission_render_bench: no seed chose the environment %s\n", wanted);
      return 1;
    }
    console.execute("click /StartPanel/Card/StartButton");
    for (int i = 0; i < 30; ++i) driver->run_frame();
    auto* avatar = world.find_first<fps::PlayerAvatar>(true);
    engine::render::Camera* camera = engine::render::Camera::main(world);
    if (!avatar || !camera) {
      std::fprintf(stderr, "mission_render_bench: the mission has no player or camera\n");
      return 1;
    }
    for (CameraControl* c : world.find_all<CameraControl>()) c->set_enabled(false);
    // Parts of the look can be left out, to see what each costs.
    auto& rs = world.service<engine::render::RenderSettings>();
    if (!shadows) rs.shadows.enabled = false;
    if (!sky) rs.sky.enabled = false;
    if (!anisotropy) rs.max_anisotropy = 1;
    const engine::Vec3 centre = avatar->transform().position();

    Result r;
    r.environment = wanted;
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) {
      avatar->hit_points = avatar->maximum_hit_points;
      // Round the player once over the run, swinging in and out, eye height to roof height.
      const float t = static_cast<float>(f) / static_cast<float>(frames);
      const float angle = t * 6.2831853f;
      const float radius = 9.0f + 5.0f * std::sin(angle * 2.0f);
      const engine::Vec3 eye = centre + engine::Vec3(std::sin(angle) * radius, 2.2f + 2.0f * (0.5f - 0.5f * std::cos(angle * 3.0f)),
                                                     std::cos(angle) * radius);
      const engine::Vec3 look = centre + engine::Vec3(-std::sin(angle) * 12.0f, 1.2f, -std::cos(angle) * 12.0f);
      camera->transform().set_position(eye);
      camera->transform().set_rotation(engine::math::look_rotation(look - eye, engine::Vec3(0, 1, 0)));
      const auto start = std::chrono::steady_clock::now();
      driver->run_frame();
      glFinish();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      times.push_back(ms);
    }
    r.frames = frames;
    for (double ms : times) r.seconds += ms / 1000.0;
    // The first frames upload textures and meshes; the worst frame counts from the second.
    const auto worst = std::max_element(times.begin() + 1, times.end());
    r.worst_ms = *worst;
    r.worst_frame = static_cast<int>(worst - times.begin());
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    r.median_ms = sorted[sorted.size() / 2];
    results.push_back(r);
  }

  std::printf("mission render benchmark: quality %s, %dx%d, %d frames per environment\n", quality.c_str(), width,
              height, frames);
  int total_frames = 0;
  double total_seconds = 0, worst = 0;
  for (const Result& r : results) {
    std::printf("  %-9s %7.1f fps  median %6.2f ms  worst %7.2f ms (frame %d)\n", r.environment.c_str(),
                r.frames / r.seconds, r.median_ms, r.worst_ms, r.worst_frame);
    total_frames += r.frames;
    total_seconds += r.seconds;
    worst = std::max(worst, r.worst_ms);
  }
  std::printf("  overall   %7.1f fps  worst %7.2f ms\n", total_frames / total_seconds, worst);
  engine::prefs::ProfileStore::set_current(nullptr);
  return 0;
}
