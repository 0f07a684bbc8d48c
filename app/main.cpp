/*
 * Fills the Game callbacks with the scene list, the data file loader and the autoplay functions,
 * then hands control to app::run, whose result is the exit status. The lambdas only repack
 * MissionRequest into autoplay's own request.
 */
#include "app/app.h"
#include "autoplay/autoplay.h"
#include "scenes/data_files.h"
#include "scenes/scene_list.h"

int main(int argc, char** argv) {
  app::Game game;
  game.register_scenes = scenes::register_all;
  game.load_data = scenes::load_data_files;
  game.prepare_mission = [](const app::MissionRequest& r) { autoplay::prepare_mission({r.mode, r.level}); };
  game.autoplay = [](engine::World& world, const std::function<void()>& run_frame, const app::MissionRequest& r,
                     std::ostream& out) { return autoplay::play_mission(world, run_frame, {r.mode, r.level}, out, r.max_frames); };
  return app::run(argc, argv, game);
}
