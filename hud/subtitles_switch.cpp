/*
 * Keeps no copy of the subtitle setting: whenever it is needed, is_on reads it from the profile
 * store. A tap takes the opposite of that reading, stores it, passes it to the announcer, redraws
 * the switch and then sends the camera a "Click" message. Enabling the object only redraws, so a
 * change made elsewhere appears the next time the switch is shown.
 */
#include "hud/subtitles_switch.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "engine/prefs/profile_store.h"
#include "engine/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud/interactive_sound_player.h"

// With no profile store the answer is on, the same as for a key that was never stored.
bool SubtitlesSwitch::is_on() const {
  const engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current();
  return !store || store->get_int(kSubtitlesKey, 1) != 0;
}

void SubtitlesSwitch::toggle() {
  const bool on = !is_on();
  if (engine::prefs::ProfileStore* store = engine::prefs::ProfileStore::current())
    store->set_int(kSubtitlesKey, on ? 1 : 0);
  else
    engine::log_debug("SubtitlesSwitch: no profile store; the choice lasts for this mission");
  if (interactive_sound_player* a = announcer.get()) a->set_subtitles(on);
  show(on);
  if (engine::GameObject* cam = world().find_with_tag("MainCamera"))
    cam->send_message("Click", {}, engine::SendMode::DontRequireReceiver);
}

void SubtitlesSwitch::on_enable() { show(is_on()); }

void SubtitlesSwitch::show(bool on) {
  if (engine::ui::Image* t = track.get()) t->color = on ? on_color : off_color;
  // Only x is written, so the knob keeps its height; with the default travel it sits at 22 or -22.
  if (engine::ui::RectTransform* k = knob.get()) k->anchored_position.x = on ? knob_travel : -knob_travel;
  if (engine::ui::Text* t = state_text.get()) t->set_text(on ? "ON" : "OFF");
}

void SubtitlesSwitch::reflect(engine::Reflect<SubtitlesSwitch>& r) {
  r.name("SubtitlesSwitch");
  r.field("announcer", &SubtitlesSwitch::announcer);
  r.field("track", &SubtitlesSwitch::track);
  r.field("knob", &SubtitlesSwitch::knob);
  r.field("state_text", &SubtitlesSwitch::state_text);
  r.field("knob_travel", &SubtitlesSwitch::knob_travel);
  r.method("toggle", &SubtitlesSwitch::toggle);
  r.method("is_on", &SubtitlesSwitch::is_on);
}
