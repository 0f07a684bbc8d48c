/*
 * Writes the price in plain digits into the label once, at start; a later change of `price` is not
 * shown by this code.
 */
#include "frontend/purchase_meta.h"

#include <string>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"

void purchase_meta::start() {
  if (engine::ui::Text* t = text_label.get()) t->set_text(std::to_string(price));
}

void purchase_meta::reflect(engine::Reflect<purchase_meta>& r) {
  r.name("purchase_meta");
  r.field("text_label", &purchase_meta::text_label);
  r.field("number_of_items", &purchase_meta::number_of_items);
  r.field("price", &purchase_meta::price);
}
