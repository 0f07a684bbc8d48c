/*
 * Keeps one text in step with the current language by comparing versions on activation and
 * redrawing through `refresh`. `localize_tree` walks a hierarchy and attaches the component to
 * each text that is an English label, taking the text as its key.
 */
#include "frontend/localized_text.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/localization.h"

using frontend::Localization;

void LocalizedText::awake() {
  if (!text) text = game_object().get<engine::ui::Text>();
  refresh();
}

void LocalizedText::on_enable() {
  // shown_version_ starts at 0 and the language version at 1, so a text not yet refreshed is
  // stale.
  if (shown_version_ != Localization::instance().version()) refresh();
}

void LocalizedText::refresh() {
  Localization& l = Localization::instance();
  shown_version_ = l.version();
  engine::ui::Text* t = text.get();
  if (!t || key.empty()) return;
  const std::string& current = t->text();
  // The text must still be what was last drawn, or the key if nothing was; anything else was
  // written by another behaviour and stays.
  if (current != (shown_.empty() ? key : shown_)) return;
  shown_ = l.tr(key);
  if (current != shown_) t->set_text(shown_);
}

void LocalizedText::refresh_all(engine::World& world) {
  for (LocalizedText* t : world.find_all<LocalizedText>(true)) t->refresh();
}

namespace {
void bind(engine::GameObject& o, int& count) {
  // A text that already has the component is skipped, so a second walk binds nothing twice.
  if (auto* t = o.get<engine::ui::Text>(); t && !o.get<LocalizedText>() && Localization::instance().is_label(t->text())) {
    // A translation may be longer than the English the box was sized for.
    if (!t->best_fit) {
      t->best_fit = true;
      t->max_size = t->font_size;
      // A size of 40 may shrink to 24 (40 * 3 / 5); a size of 15 would give 9 and is held at 10.
      t->min_size = std::max(10, t->font_size * 3 / 5);
    }
    auto& l = o.add<LocalizedText>();
    // The key is copied before refresh replaces the English text with its translation.
    l.key = t->text();
    l.text = *t;
    l.refresh();  // hidden panels read right before they are first shown
    ++count;
  }
  for (engine::GameObject* child : o.children()) bind(*child, count);
}
}  // namespace

int LocalizedText::localize_tree(engine::GameObject& root) {
  int count = 0;
  bind(root, count);
  return count;
}

void LocalizedText::reflect(engine::Reflect<LocalizedText>& r) {
  r.name("LocalizedText");
  r.field("key", &LocalizedText::key);
  r.field("text", &LocalizedText::text);
  r.method("refresh", &LocalizedText::refresh);
}
