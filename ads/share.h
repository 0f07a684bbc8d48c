#pragma once
// Shares the invitation text with this game's store link through the device's share sheet.
#include "engine/behaviour.h"

class Share : public engine::Behaviour {
 public:
  static constexpr const char* kTitle = "Ravelin Games";
  static constexpr const char* kSubject = "Real awesome game";
  static constexpr const char* kText = "Try this game as a challenge ";

  void start() override;
  void share_game();
  static void CallShare_2();

  static void reflect(engine::Reflect<Share>& r);
};
