#pragma once
// The stars of a won campaign mission, shown on the result card and kept in the profile
// so that the STARS counter beside them counts them too: three for a mission without a
// death, one fewer for each death, never fewer than one. A level keeps its best result in
// its digit of the star strings ("stars_value1" holds levels 1 to 30 at positions 1 to 30,
// "stars_value2" levels 31 to 60, "stars_value3" 61 to 90); a later level is shown but
// not stored. Sits on the result card and acts each time the card is shown.
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine::prefs {
class ProfileStore;
}
namespace engine::ui {
class Image;
}
class InGameGUI;

class MissionStars : public engine::Behaviour {
 public:
  static constexpr int kMaxStars = 3;
  static constexpr int kLevelsPerString = 30;

  engine::Ref<InGameGUI> gui;
  std::vector<engine::Ref<engine::ui::Image>> stars;  // left to right
  engine::Color earned_color{1, 0.8f, 0.2f, 1};
  engine::Color missing_color{1, 1, 1, 0.16f};
  int earned = 0;  // of the last showing

  static int stars_for(bool won, int deaths);
  // Keeps the better of the stored and the given stars for a level; false when the level
  // has no place in the strings.
  static bool record(engine::prefs::ProfileStore& store, int level, int stars);

  void on_enable() override;
  static void reflect(engine::Reflect<MissionStars>& r);

 private:
  bool recorded_ = false;
};
