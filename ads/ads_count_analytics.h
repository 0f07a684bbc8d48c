#pragma once
// Counts shown ads per ad source in the profile and reports each show as an analytics event.
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

class Get_Data_From_Server;

class Ads_Count_Analytics : public engine::Behaviour {
 public:
  engine::Ref<Get_Data_From_Server> server_script;

  void start() override;
  void Push_Ad_Data(const std::string& Ad_is);

  static void reflect(engine::Reflect<Ads_Count_Analytics>& r);
};
