/*
 * At start picks an index into `texts`, passes that entry through the localization's tr and writes
 * the result into the text component.
 */
#include "frontend/show_random_texts.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "frontend/localization.h"

void show_random_texts::start() {
  // A text component on the own object takes precedence over a configured my_text, which is used
  // only when there is none.
  if (auto* own = game_object().get<engine::ui::Text>()) my_text = *own;
  if (texts.empty()) return;
  random_number = engine::Random::global().range(0, static_cast<int>(texts.size()));
  if (engine::ui::Text* t = my_text.get())
    t->set_text(frontend::Localization::instance().tr(texts[static_cast<size_t>(random_number)]));
}

void show_random_texts::reflect(engine::Reflect<show_random_texts>& r) {
  r.name("show_random_texts");
  r.field("texts", &show_random_texts::texts);
  r.field("my_text", &show_random_texts::my_text);
  r.field("random_number", &show_random_texts::random_number);
}
