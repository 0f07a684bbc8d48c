#pragma once
// Shows one of its texts, picked at random before the first frame (loading tips). With
// no texts it leaves the text as it is.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Text;
}

class show_random_texts : public engine::Behaviour {
 public:
  std::vector<std::string> texts;
  engine::Ref<engine::ui::Text> my_text;
  int random_number = 0;

  void start() override;

  static void reflect(engine::Reflect<show_random_texts>& r);
};
