#pragma once
// A button that opens the store page of one of the promoted games.
#include "engine/behaviour.h"
#include "engine/handle.h"

class Get_Data_From_Server;

class Top_new_games : public engine::Behaviour {
 public:
  engine::Ref<Get_Data_From_Server> server_script;

  void start() override;
  void open_top_new_game();

  static void reflect(engine::Reflect<Top_new_games>& r);
};
