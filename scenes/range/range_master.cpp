/*
 * Refills empty soldier posts after a delay and keeps the weapon readout current. Each update()
 * first runs restock() over the posts, then compares the rack's current gun with the values last
 * shown and rewrites the text on a difference. Restocking needs make_soldier to be set; the
 * readout needs both the rack and the text.
 */
#include "scenes/range/range_master.h"

#include <string>

#include "engine/game_object.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "fps/weapons/gun_unit.h"
#include "fps/weapons/weapon_rack.h"

namespace scenes {

void RangeMaster::restock() {
  if (!make_soldier) return;
  float now = static_cast<float>(world().time().time);
  for (Post& p : posts) {
    if (p.soldier) {
      p.empty_since = -1;
      continue;
    }
    // A negative empty_since means no wait is running. With a delay of 3, a post first seen empty
    // at time 10 is refilled in the first pass at 13 or later.
    if (p.empty_since < 0) p.empty_since = now;
    if (now - p.empty_since >= restock_delay) {
      p.soldier = make_soldier(p);
      p.empty_since = -1;
    }
  }
}

void RangeMaster::update() {
  restock();
  fps::WeaponRack* r = rack.get();
  engine::ui::Text* text = readout.get();
  if (!r || !text) return;
  const fps::GunUnit* g = r->current();
  // No gun gives slot -1, which still differs from the initial shown slot of -2, so the first pass
  // writes the text.
  int slot = g ? r->current_weapon : -1;
  int clip = g ? g->bullets_left : 0, ammo = g ? g->ammo : 0;
  bool reloading = g && g->reloading;
  // Rebuild the text only when what it shows changes.
  if (slot == shown_slot_ && clip == shown_clip_ && ammo == shown_ammo_ && reloading == shown_reloading_) return;
  shown_slot_ = slot;
  shown_clip_ = clip;
  shown_ammo_ = ammo;
  shown_reloading_ = reloading;
  if (!g) {
    text->set_text("");
    return;
  }
  std::string s = std::to_string(slot + 1) + "  " + g->display_name + "   ";
  if (g->is_melee()) {
    s += "-";
  } else if (g->is_grenade()) {
    // Grenades show loaded and spare as one number: 1 and 2 read "3 left".
    s += std::to_string(g->ammo + g->bullets_left) + " left";
  } else {
    s += std::to_string(clip) + " / " + std::to_string(ammo);
  }
  if (reloading) s += "   RELOADING";
  text->set_text(s);
}

void RangeMaster::reflect(engine::Reflect<RangeMaster>& r) {
  r.name("RangeMaster");
  r.field("restock_delay", &RangeMaster::restock_delay);
  r.method("restock", &RangeMaster::restock);
}

}  // namespace scenes
