// A bare SDL/OpenGL window: opens, clears, presents one frame, prints the same marker line
// as the game's first interactive frame, then keeps presenting until it is closed or has
// drawn --frames frames. Start-up and peak memory of the game are measured against it.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  long frames = -1;  // -1: until closed
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      // strtol leaves `end` at the first character it could not use, so "12x" is refused by *end,
      // while "0" and "-3" are refused by the range test. A bad command line exits with 2, an SDL
      // failure with 1.
      if (!end || *end || frames < 1) {
        std::fprintf(stderr, "bare_window: --frames: '%s' is not a positive whole number\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: bare_window [--frames N]\n");
      return 2;
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: cannot start SDL's video: %s\n", SDL_GetError());
    return 1;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "bare_window: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::fprintf(stderr, "bare_window: no OpenGL 3.3 core context: %s\n", SDL_GetError());
    return 1;
  }
  // Interval 0 asks for swaps that do not wait for the display's refresh, which would otherwise
  // add to the time printed below.
  SDL_GL_SetSwapInterval(0);
  bool quit = false;
  // With --frames 3, `drawn` runs through 0, 1 and 2; at -1 only a quit event ends the loop, after
  // that pass has still presented its frame.
  for (long drawn = 0; !quit && (frames < 0 || drawn < frames); ++drawn) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    glClearColor(0.1f, 0.1f, 0.12f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    // Taken after the swap and counted from the top of main, so process loading before main is not
    // in the figure.
    if (drawn == 0) {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      std::fprintf(stderr, "first interactive frame presented after %.1f ms\n", ms);
    }
    // Without vsync an open-ended run would spin a core, so it sleeps about 16 ms a frame; a
    // counted run goes flat out.
    if (frames < 0) SDL_Delay(16);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
