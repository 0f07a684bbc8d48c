// Frame benchmarks, all in one window at 1280 x 720 with vsync off, side by side in one run:
//   EngineFrame     the interface demo (every control, text, fills) over 2,000 boxes, by our renderer
//   EngineSceneOnlyFrame  the same without the interface
//   ReferenceFrame  the same boxes in one instanced draw of plain OpenGL
//   ClearOnlyFrame  clear and present, the floor of any frame
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/render/ravelin_render_bench
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>
#include <memory>

#include "bench/render/reference_renderer.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/demo_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "scenes/ui_demo.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kBoxes = 2000;
std::shared_ptr<engine::render::Window> g_window;
std::string g_window_error;

engine::render::Window* shared_window() {
  if (!g_window && g_window_error.empty()) {
    engine::render::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.title = "Ravelin Strike render benchmark";
    o.resizable = false;
    o.vsync = false;
    g_window = engine::render::Window::open(o, g_window_error);
  }
  return g_window.get();
}

void present() {
  engine::render::Window::pump_events();
  g_window->swap();
}

void run_engine_frames(benchmark::State& state, bool with_interface) {
  if (!shared_window()) return state.SkipWithError(g_window_error.c_str());
  engine::World world(std::make_unique<engine::RealClock>());
  if (with_interface)
    build_ui_demo(world, kBoxes);
  else
    engine::render::build_demo_world(world, kBoxes);
  std::string error;
  auto& renderer = world.service<engine::render::Renderer>();
  if (!renderer.init(g_window, error)) return state.SkipWithError(error.c_str());
  for (int i = 0; i < 10; ++i) {
    engine::render::Window::pump_events();
    world.step();
  }
  for (auto _ : state) {
    engine::render::Window::pump_events();
    world.step();
  }
  // RAVELIN_BENCH_SCREENSHOT=file.png shows what was measured.
  if (const char* shot = std::getenv("RAVELIN_BENCH_SCREENSHOT"); shot && with_interface) {
    if (!engine::render::save_screenshot(world, shot, error)) engine::log_error("benchmark screenshot: ", error);
  }
  const auto& s = renderer.stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = s.draw_calls;
  state.counters["instances"] = s.instances;
}

void EngineFrame(benchmark::State& state) { run_engine_frames(state, true); }
// The same without the interface, to tell scene and overlay costs apart.
void EngineSceneOnlyFrame(benchmark::State& state) { run_engine_frames(state, false); }

void ReferenceFrame(benchmark::State& state) {
  if (!shared_window()) return state.SkipWithError(g_window_error.c_str());
  // The boxes and the view come from the same demo world, built headless.
  engine::World world;
  world.service<engine::Screen>().width = kWidth;
  world.service<engine::Screen>().height = kHeight;
  engine::render::DemoWorld demo = engine::render::build_demo_world(world, kBoxes);
  std::vector<bench::ReferenceBox> boxes;
  for (engine::GameObject* b : demo.boxes) {
    auto* mr = b->get<engine::render::MeshRenderer>();
    boxes.push_back({b->transform().local_to_world(), mr->material->color});
  }
  engine::render::Camera& cam = *engine::render::Camera::main(world);
  const engine::Mat4 view_proj = cam.projection_matrix() * cam.view_matrix();
  const engine::Vec3 eye = cam.transform().position();

  g_window->make_current();
  bench::ReferenceRenderer reference;
  std::string error;
  if (!reference.init(boxes, error)) return state.SkipWithError(error.c_str());
  for (int i = 0; i < 10; ++i) {
    reference.draw(view_proj, eye, kWidth, kHeight, cam.clear_color);
    present();
  }
  for (auto _ : state) {
    reference.draw(view_proj, eye, kWidth, kHeight, cam.clear_color);
    present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ClearOnlyFrame(benchmark::State& state) {
  if (!shared_window()) return state.SkipWithError(g_window_error.c_str());
  g_window->make_current();
  glViewport(0, 0, kWidth, kHeight);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.62f, 0.70f, 0.78f, 1);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Frames run on the GPU (llvmpipe's threads here), so wall time is what counts.
BENCHMARK(EngineFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(1.0);
BENCHMARK(EngineSceneOnlyFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(1.0);
BENCHMARK(ReferenceFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(1.0);
BENCHMARK(ClearOnlyFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(1.0);

// Prints the usual table, then the medians side by side and the engine/reference ratio.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void summary() const {
    auto get = [&](const char* n) {
      auto it = medians_.find(n);
      return it == medians_.end() ? 0.0 : it->second;
    };
    double engine = get("EngineFrame"), reference = get("ReferenceFrame"), clear = get("ClearOnlyFrame");
    if (engine <= 0 || reference <= 0) return;
    std::printf("\nmedian frame: engine %.3f ms (%.0f fps), reference %.3f ms (%.0f fps), clear-only %.3f ms (%.0f fps)\n",
                engine, 1000.0 / engine, reference, 1000.0 / reference, clear, clear > 0 ? 1000.0 / clear : 0.0);
    std::printf("engine / reference = %.2f (target <= 1.50)\n", engine / reference);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::set_level(engine::LogLevel::Warning);
  // Repetitions of the three frames are interleaved, so a change in machine load during
  // the run weighs on all of them alike; an explicit flag on the command line still wins.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.summary();
  g_window.reset();
  benchmark::Shutdown();
  return 0;
}
