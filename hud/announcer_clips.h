#pragma once
// Fills an announcer's clip fields: the spoken lines from <sound root>/voice through the
// clip library (the build speaks them from assets/voice/announcer.json), the effects
// made in code (announcer_effects.h). The mission's scene builder calls it once per
// announcer, from the clip library, which reads them from the sound folder (engine::sound_root()).
#include <string_view>
#include <vector>

#include "hud/interactive_sound_player.h"

// Which voice lines go into which field. For a list, the lines are its entries in order;
// an indexed list keeps every entry in its place, and an empty name leaves that entry
// empty (mans_left is read by the number of men, and has no line for 0).
struct AnnouncerVoiceSlot {
  std::string_view field;
  interactive_sound_player::Clip interactive_sound_player::*clip = nullptr;
  interactive_sound_player::Clips interactive_sound_player::*list = nullptr;
  std::vector<std::string_view> lines;
  bool indexed = false;
};
const std::vector<AnnouncerVoiceSlot>& announcer_voice_slots();

// Voice lines whose sound cannot be loaded are logged; they stay empty in an indexed
// list (mans_left) and are left out of the variant lists, so a random pick never lands
// on a silent entry. Without the voice folder one error line says where it was looked
// for and the voice fields are left as they are. Effects are made once per program and
// kept in the clip library as "announcer/<field>".
void load_announcer_clips(interactive_sound_player& player);
