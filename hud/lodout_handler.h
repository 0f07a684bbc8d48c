#pragma once
// The loadout panel shown when the player spawns in team deathmatch: shows the remembered
// loadout, lets the player pick another for TimerForLoadOut seconds, then equips it and
// closes. While it is open the player takes no damage in team deathmatch.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/texture.h"

class InGameGUI;
namespace fps {
class WeaponRack;
}

class LodoutHandler : public engine::Behaviour {
 public:
  bool PlayerCanGetDamage = true;
  float TimerForLoadOut = 3;
  std::vector<engine::ObjectRef> PanelsOfLoadOut;
  std::vector<engine::ObjectRef> LoadOutButtons;  // each carries an Image
  engine::Ref<InGameGUI> InGameGuiScript;
  engine::SpritePtr SelectedImage, DeSelectedImage;
  engine::Ref<fps::WeaponRack> PlayerWeaponScript;

  void on_enable() override;
  void OnLoadOutsPanels(int PrNum);
  void OFFLoadOut();
  // What the player avatar asks before a hit: false while the panel protects him in team
  // deathmatch.
  bool damage_allowed() const;

  static void reflect(engine::Reflect<LodoutHandler>& r);
};
