#include "hud/hud_hooks.h"

#include "engine/game_object.h"
#include "engine/handle.h"
#include "fps/player/player_avatar.h"
#include "hud/in_game_gui.h"
#include "hud/lodout_handler.h"
#include "view/pain_fade.h"

void connect_hud_hooks(fps::PlayerAvatar& avatar, InGameGUI* gui, PainFade* pain, LodoutHandler* loadout) {
  const engine::Ref<InGameGUI> gui_ref(gui);
  const engine::Ref<PainFade> pain_ref(pain);
  const engine::Ref<LodoutHandler> loadout_ref(loadout);
  // The controller hears of the health from the status feed, which follows every change
  // (heals and respawns too), so the hit itself only shows the blood.
  avatar.on_pain = [pain_ref](engine::Color color, float alpha) {
    // A hidden overlay (the HUD is down for the end panels) has nothing to show.
    if (PainFade* p = pain_ref.get(); p && p->game_object().active_in_hierarchy())
      p->start_routine(p->FadeIn(color, alpha), "FadeIn");
  };
  // The panel is asked only while it exists; without it every hit counts.
  avatar.damage_allowed = [loadout_ref] {
    const LodoutHandler* l = loadout_ref.get();
    return !l || l->damage_allowed();
  };
  avatar.on_head_shot = [gui_ref] {
    if (InGameGUI* g = gui_ref.get()) g->PlayHeadShot();
  };
}
