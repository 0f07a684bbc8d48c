#pragma once
// What a buy button of the store panel sells: its pack size and its price, shown in the
// button's price label before the first frame.
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine::ui {
class Text;
}

class purchase_meta : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> text_label;  // the price label; may be unset
  int number_of_items = 1;                   // pack size
  int price = 0;                             // coins

  void start() override;

  static void reflect(engine::Reflect<purchase_meta>& r);
};
