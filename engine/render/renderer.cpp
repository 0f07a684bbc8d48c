/*
 * Drives the window's OpenGL frame from start to present. After init() succeeds, begin_frame()
 * updates the size, render() draws the cameras and the canvas list, and end_frame() adds the GUI
 * list, serves capture requests, swaps and draws the next shadow map. Renderer is a thin shell
 * around Impl, whose pass counters collect one frame's draws; draw_scene() resets them, so it has
 * to come before both overlay draws. Until init() has succeeded the frame methods return without
 * touching OpenGL.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_settings.h"
#include "engine/render/scene_pass.h"
#include "engine/render/shadow_pass.h"
#include "engine/render/window.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine::render {

namespace {
constexpr uint64_t kGarbageInterval = 600;  // frames between releases of orphaned GPU copies
}

struct Renderer::Impl {
  explicit Impl(World& w) : world(w) {}

  World& world;
  std::shared_ptr<Window> window;  // declared first: GPU objects below go before the context
  std::unique_ptr<GpuCache> cache;
  ScenePass scene;
  ShadowPass shadow;
  OverlayPass overlay;
  bool ready = false;
  // The camera passes (meshes, sky, shadows) are built with the first frame that draws a
  // camera: a screen of interface alone (the boot's) never waits for their programs and
  // textures. Building them failed: logged once, and cameras draw nothing.
  bool camera_passes_built = false;
  bool camera_passes_failed = false;
  int width = 1, height = 1;
  RenderStats stats;
  PassStats pass;
  // The shadow map for the next frame is drawn once a frame that drew cameras is
  // presented; its draw calls count with the frame that reads it.
  bool drew_cameras = false;
  PassStats ahead;
  std::vector<Camera*> cameras;
  std::vector<std::function<void(const Image&)>> captures;
  std::vector<uint8_t> readback;
  Image capture_image;

  void sync_size() {
    int w = 0, h = 0;
    window->drawable_size(w, h);
    // The floor of 1 keeps the viewport, the readback buffer and Screen from getting a size of 0,
    // whatever the window reports.
    width = std::max(1, w);
    height = std::max(1, h);
    Screen& s = world.service<Screen>();
    s.width = width;
    s.height = height;
  }

  bool build_camera_passes() {
    if (camera_passes_built || camera_passes_failed) return camera_passes_built;
    std::string error;
    const RenderSettings& settings = world.service<RenderSettings>();
    // The || stops at the first failure, so shadow.init runs only once the scene pass has been
    // built.
    if (!scene.init(window->gles(), settings, error) ||
        !shadow.init(window->gles(), settings.shadows.enabled, error)) {
      camera_passes_failed = true;
      log_error("renderer: cannot build the camera passes, cameras draw nothing: ", error);
      return false;
    }
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
      camera_passes_failed = true;
      log_error("renderer: OpenGL error ", err, " while building the camera passes, cameras draw nothing");
      return false;
    }
    camera_passes_built = true;
    return true;
  }

  void draw_scene() {
    pass = ahead;
    ahead = {};
    drew_cameras = false;
    // Copied, so that sorting doesn't reorder the scene's own list. std::sort leaves the order of
    // cameras with equal depth open.
    cameras = world.service<RenderScene>().cameras();
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // glClear obeys the scissor box and the depth mask, so state left by earlier drawing has to be
    // undone before clearing.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // The window is cleared here unless the first camera does it all itself. A first camera
    // covering only the left half, for example, would leave the other half undefined.
    const bool first_clears_all = !cameras.empty() && cameras[0]->clear_flags == CameraClear::SolidColor &&
                                  cameras[0]->rect == Rect(0, 0, 1, 1);
    if (!first_clears_all) {
      glDepthMask(GL_TRUE);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    stats.cameras = static_cast<int>(cameras.size());
    // Leaving here keeps drew_cameras false, so end_frame() draws no shadow map ahead. Without
    // cameras the passes aren't even built.
    if (cameras.empty() || !build_camera_passes()) return;
    cache->set_max_anisotropy(world.service<RenderSettings>().max_anisotropy);
    shadow.prepare(world, *cache, width, height, pass);
    scene.set_shadow(&shadow);
    for (Camera* c : cameras) scene.draw(world, *c, *cache, pass);
    drew_cameras = true;
  }

  void draw_overlay(const ui::DrawList& list) { overlay.draw(list, width, height, *cache, pass); }

  void finish_stats() {
    stats.draw_calls = pass.draw_calls;
    stats.instances = pass.instances;
    stats.culled = pass.culled;
  }

  void read(Image& out) {
    const size_t row = static_cast<size_t>(width) * 4;
    readback.resize(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readback.data());
    out.width = width;
    out.height = height;
    out.rgba.resize(readback.size());
    // OpenGL reads bottom row first; images keep the top row first.
    for (int y = 0; y < height; ++y)
      std::copy_n(readback.data() + static_cast<size_t>(height - 1 - y) * row, row,
                  out.rgba.data() + static_cast<size_t>(y) * row);
    // Drawing can leave any alpha in the frame; setting the fourth byte of each pixel to 255 makes
    // the image opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  }
};

Renderer::Renderer(World& world) : impl_(std::make_unique<Impl>(world)) {}

Renderer::~Renderer() {
  // The members delete their GL objects after this body has run, and that needs this window's
  // context current.
  if (impl_->window) impl_->window->make_current();
}

bool Renderer::init(std::shared_ptr<Window> window, std::string& error) {
  if (!window) {
    error = "the renderer needs a window";
    return false;
  }
  impl_->window = std::move(window);
  impl_->window->make_current();
  impl_->cache = std::make_unique<GpuCache>();
  // After a failure the window stays bound but ready stays false, so later frame calls do nothing
  // and capture() reports an error.
  if (!impl_->overlay.init(impl_->window->gles(), error)) return false;
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(err) + " while building the renderer's resources";
    return false;
  }
  impl_->ready = true;
  impl_->world.service<ui::FrameOverlay>().drawing = true;
  impl_->sync_size();
  return true;
}

bool Renderer::ready() const { return impl_->ready; }

void Renderer::present_blank() {
  if (!impl_->ready) return;
  impl_->sync_size();
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, impl_->width, impl_->height);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  impl_->window->swap();
}
Window* Renderer::window() const { return impl_->window.get(); }
const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::begin_frame(World&) {
  if (impl_->ready) impl_->sync_size();
}

void Renderer::render(World& world) {
  if (!impl_->ready) return;
  impl_->sync_size();
  impl_->draw_scene();
  impl_->draw_overlay(world.service<ui::FrameOverlay>().canvas);
}

void Renderer::end_frame(World& world) {
  if (!impl_->ready) return;
  impl_->draw_overlay(world.service<ui::FrameOverlay>().gui);
  impl_->finish_stats();
  if (!impl_->captures.empty()) {
    // Has to happen before swap(), which leaves the back buffer undefined. One read serves all
    // waiting callbacks; capture_image is reused, so a callback that needs the pixels later must
    // copy them.
    impl_->read(impl_->capture_image);
    for (auto& done : impl_->captures) done(impl_->capture_image);
    impl_->captures.clear();
  }
  impl_->window->swap();
  if (impl_->drew_cameras) impl_->shadow.draw_ahead(world, *impl_->cache, impl_->width, impl_->height, impl_->ahead);
  gl::release_compiler_if_used();
  // The counter is raised before the test, so the first collection comes at frame 600 and not on
  // the very first frame.
  if (++impl_->stats.frames % kGarbageInterval == 0) impl_->cache->collect_garbage();
}

bool Renderer::capture(Image& out, std::string& error) {
  if (!impl_->ready) {
    error = "the renderer is not running";
    return false;
  }
  if (impl_->world.in_frame()) {
    error = "a frame is being drawn; capture between frames or at the end of the frame";
    return false;
  }
  // The back buffer is undefined after presenting, so the unchanged world is drawn again.
  impl_->sync_size();
  auto& overlay = impl_->world.service<ui::FrameOverlay>();
  // Draws in the same order as a normal frame. finish_stats() isn't called, so the draw, instance
  // and culled counts in stats() stay those of the last frame.
  impl_->draw_scene();
  impl_->draw_overlay(overlay.canvas);
  impl_->draw_overlay(overlay.gui);
  impl_->read(out);
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(err) + " while reading the frame back";
    return false;
  }
  return true;
}

void Renderer::capture_at_end_of_frame(std::function<void(const Image&)> done) {
  // A request waits until end_frame() runs on a ready renderer, is called once and is then
  // dropped.
  impl_->captures.push_back(std::move(done));
}

Renderer* find_renderer(World& world) {
  Renderer* r = world.find_service<Renderer>();
  // A renderer whose init() failed or hasn't run counts as absent, so callers needn't check
  // ready() themselves.
  return r && r->ready() ? r : nullptr;
}

}  // namespace engine::render
