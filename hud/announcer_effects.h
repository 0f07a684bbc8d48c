#pragma once
// The announcer's sounds that are not speech, made in code rather than shipped: three
// short jingles from a few tones (success, failure, the "loser" trombone), a barrel
// explosion, distant gunfire and a helicopter going down. The same samples on every run:
// noise comes from a fixed-seed generator of its own, never from the game's random.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

inline constexpr int kAnnouncerEffectRate = 22050;

// The announcer field each effect is made for: "success_music", "fail_music", "looser",
// "barrel_blast", "fire_sound", "heli_destroy_sound".
const std::vector<std::string_view>& announcer_effect_fields();
// A new clip named "announcer/<field>"; null for a field without an effect.
engine::audio::ClipPtr make_announcer_effect(std::string_view field);
