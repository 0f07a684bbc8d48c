#pragma once
// The renderer: a world service that exists only in windowed runs. It keeps engine::Screen
// at the drawable size, draws every camera in depth order in the render phase (order 100,
// after the interface systems filled FrameOverlay::canvas), draws the canvas over the
// scene, the immediate-mode GUI's list at the end of the frame, and presents.
// Headless runs never create it, so they draw nothing and pay nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/system.h"
#include "engine/texture.h"

namespace engine {
class World;
}

namespace engine::render {

class Window;

struct RenderStats {
  int cameras = 0;
  int draw_calls = 0;  // scene and overlay, last frame
  int instances = 0;
  int culled = 0;
  uint64_t frames = 0;
};

class Renderer final : public System {
 public:
  static constexpr int kOrder = 100;

  explicit Renderer(World& world);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Binds the renderer to a window and builds the interface's GPU resources; false with a
  // message on failure, after which the renderer draws nothing. What cameras need (meshes,
  // sky, shadows) is built with the first frame that draws a camera.
  bool init(std::shared_ptr<Window> window, std::string& error);
  bool ready() const;
  // Clears the window to black and presents it, outside any frame: what a window shows
  // before the first scene has drawn.
  void present_blank();
  Window* window() const;

  // The last completed frame as an image (rows from the top). Outside a frame the frame
  // is drawn again from the unchanged world without presenting; inside a frame this fails.
  bool capture(Image& out, std::string& error);
  // Calls `done` with the frame being drawn once it is complete, before it is presented.
  void capture_at_end_of_frame(std::function<void(const Image&)> done);
  const RenderStats& stats() const;

  int order() const override { return kOrder; }
  void begin_frame(World&) override;
  void render(World&) override;
  void end_frame(World&) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The renderer of a windowed world, or null (headless).
Renderer* find_renderer(World& world);

}  // namespace engine::render
