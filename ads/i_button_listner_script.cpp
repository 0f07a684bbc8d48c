/*
 * Toggles two animator flags on each press, with alter recording which way the next press goes.
 * Since alter starts true, the first press sets move_out and the second move_back.
 */
#include "ads/i_button_listner_script.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"

void i_button_listner_script::i_button_listner() {
  engine::GameObject* button = privacy_policy_button.get();
  engine::anim::Animator* animator = button ? button->get<engine::anim::Animator>() : nullptr;
  if (!alter) {
    if (animator) {
      // The opposite flag is cleared first, so the two are never both true.
      animator->set_bool("move_out", false);
      animator->set_bool("move_back", true);
    }
    // Flips even when the button or its animator is absent.
    alter = true;
  } else {
    if (animator) {
      animator->set_bool("move_back", false);
      animator->set_bool("move_out", true);
    }
    alter = false;
  }
}

void i_button_listner_script::reflect(engine::Reflect<i_button_listner_script>& r) {
  r.name("i_button_listner_script");
  r.field("privacy_policy_button", &i_button_listner_script::privacy_policy_button);
  r.field("alter", &i_button_listner_script::alter);
  r.method("i_button_listner", &i_button_listner_script::i_button_listner);
}
