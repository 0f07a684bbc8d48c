#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdlib>
#include <string_view>
#if defined(__unix__)
#include <signal.h>
#include <time.h>
#endif

#include "engine/log.h"

namespace engine::render {

namespace {

// SDL's video start-up talks to the session bus; without one, libdbus tries to launch a
// helper and can write into a pipe whose reader is gone. That SIGPIPE would kill the game,
// so it is held back on this thread while the window opens and discarded afterwards
// (the write itself just fails with EPIPE and SDL carries on without the bus).
class HoldSigpipe {
 public:
#if defined(__unix__)
  HoldSigpipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~HoldSigpipe() {
    timespec zero{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &zero) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t pipe_, old_;
#endif
};

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
  std::atomic<bool> close_requested{false};

  // Sees every event as it is queued without taking it, so the input module still gets it.
  static int watch(void* user, SDL_Event* e) {
    auto* self = static_cast<Impl*>(user);
    if (e->type == SDL_QUIT ||
        (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_CLOSE &&
         e->window.windowID == SDL_GetWindowID(self->window)))
      self->close_requested = true;
    return 1;
  }

  ~Impl() {
    if (window) SDL_DelEventWatch(&Impl::watch, this);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::shared_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!driver && (!display || !*display) && (!wayland || !*wayland)) {
    error = "no display: cannot open a window (DISPLAY is not set)";
    return nullptr;
  }
#endif
  HoldSigpipe hold_sigpipe;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();  // from here on, its destructor undoes the init
#if defined(__linux__) && !defined(__ANDROID__)
  // With an unreachable display SDL quietly falls back to an invisible window; a player
  // is better served by the headless game and a clear line.
  const char* in_use = SDL_GetCurrentVideoDriver();
  if (!driver && in_use && (std::string_view(in_use) == "offscreen" || std::string_view(in_use) == "dummy")) {
    error = std::string("no display: cannot reach the display ") + (display && *display ? display : "") +
            (wayland && *wayland ? wayland : "") + " (only SDL's '" + in_use + "' video driver started)";
    return nullptr;
  }
#endif

#ifdef __ANDROID__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  impl->gles = true;
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width > 0 ? options.width : 1280, options.height > 0 ? options.height : 800,
                                  flags);
  if (!impl->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string(impl->gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " is not available: " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  int version = epoxy_gl_version();
  if (version < (impl->gles ? 30 : 33)) {
    error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
            " is too old: the renderer needs 3.3 core or ES 3.0";
    return nullptr;
  }
  impl->gles = impl->gles || !epoxy_is_desktop_gl();
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  SDL_AddEventWatch(&Impl::watch, impl.get());
  log_info("window ", options.width, "x", options.height, ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
           ", ", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return std::shared_ptr<Window>(new Window(std::move(impl)));
}

void Window::drawable_size(int& width, int& height) const { SDL_GL_GetDrawableSize(impl_->window, &width, &height); }
void Window::set_size(int width, int height) { SDL_SetWindowSize(impl_->window, width, height); }
void Window::swap() { SDL_GL_SwapWindow(impl_->window); }
bool Window::gles() const { return impl_->gles; }
void Window::make_current() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }
void* Window::sdl_window() const { return impl_->window; }
bool Window::close_requested() const { return impl_->close_requested; }

void Window::pump_events() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace engine::render
