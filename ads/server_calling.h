#pragma once
// Retries whatever ad content is still missing when its scene starts. The downloads run
// on this behaviour, so they end with its scene.
#include "engine/behaviour.h"
#include "engine/handle.h"

class Get_Data_From_Server;

class ServerCalling : public engine::Behaviour {
 public:
  engine::Ref<Get_Data_From_Server> server_script;

  void awake() override;
  void on_enable() override;
  void start() override;

  static void reflect(engine::Reflect<ServerCalling>& r);

 private:
  void find_downloader();
};
