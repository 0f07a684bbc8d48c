// The ravelin program with the test scenes in place of the game's.
#include "app/app.h"
#include "tests/app/testbed_scene.h"

int main(int argc, char** argv) {
  app::Game game;
  game.register_scenes = testbed::register_testbed_scenes;
  return app::run(argc, argv, game);
}
