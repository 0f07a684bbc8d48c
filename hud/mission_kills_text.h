#pragma once
// The failure panel's kill count: the mission's kills, written each time the panel opens
// (the controller's own kill text belongs to the success panel).
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Text;
}

class MissionKillsText : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> text;
  void on_enable() override;
  static void reflect(engine::Reflect<MissionKillsText>& r);
};
