#pragma once
// A text shown in the player's language: it keeps its English text as the key and draws
// the current translation, again whenever the language changes (on activation, or at
// once through refresh_all). A text that another behaviour has since written (a count,
// an objective made at run time) is theirs: it is left as they wrote it.
#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace engine::ui {
class Text;
}

class LocalizedText : public engine::Behaviour {
 public:
  std::string key;  // the English text
  engine::Ref<engine::ui::Text> text;

  void awake() override;
  void on_enable() override;
  void refresh();

  // Every LocalizedText of the world, inactive ones included.
  static void refresh_all(engine::World& world);
  // Binds every text under `root` (inactive ones included) whose content is a label of the
  // English catalogue, and lets it shrink to fit a longer translation. Returns how many.
  static int localize_tree(engine::GameObject& root);

  static void reflect(engine::Reflect<LocalizedText>& r);

 private:
  uint64_t shown_version_ = 0;
  std::string shown_;  // what this last drew; empty before the first refresh
};
