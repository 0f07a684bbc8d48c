/*
 * Fills an announcer's clip fields through pointers to members, so one loop serves fields that
 * hold a single clip and fields that hold a list. Effects come first: each is looked up in the
 * shared clip library and made only when it is absent there. Voice lines follow, driven by a table
 * built on first use, and are fetched from the same library.
 */
#include "hud/announcer_clips.h"

#include <filesystem>
#include <string>

#include "engine/audio/baked_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/log.h"
#include "hud/announcer_effects.h"
#include "hud/voice_lines.h"

namespace {

using P = interactive_sound_player;

// Sets clip and leaves list null; many() does the reverse. The loader tells the two shapes apart
// by that alone, so a slot needs exactly one of them set.
AnnouncerVoiceSlot one(std::string_view field, P::Clip P::*clip, std::string_view line) {
  return {field, clip, nullptr, {line}, false};
}
AnnouncerVoiceSlot many(std::string_view field, P::Clips P::*list, std::vector<std::string_view> lines,
                        bool indexed = false) {
  return {field, nullptr, list, std::move(lines), indexed};
}

// Null for an unknown name, which the loader skips without a message, so a new effect needs a line
// here as well as in kEffects.
P::Clip P::*effect_clip(std::string_view field) {
  if (field == "success_music") return &P::success_music;
  if (field == "fail_music") return &P::fail_music;
  if (field == "looser") return &P::looser;
  if (field == "barrel_blast") return &P::barrel_blast;
  if (field == "fire_sound") return &P::fire_sound;
  if (field == "heli_destroy_sound") return &P::heli_destroy_sound;
  return nullptr;
}

// The name matches the one Buffer::finish gives the clip: "looser" is "announcer/looser" in both
// places, so a later announcer finds the clip already added.
engine::audio::ClipPtr effect(std::string_view field) {
  auto& library = engine::audio::ClipLibrary::instance();
  std::string name = "announcer/";
  name += field;
  if (auto clip = library.find(name)) return clip;
  // Synthesising the six costs a start-up tens of milliseconds; they are kept across runs.
  auto clip = engine::audio::baked_clip(name, "", [&] { return make_announcer_effect(field); });
  library.add(clip);
  return clip;
}

}  // namespace

const std::vector<AnnouncerVoiceSlot>& announcer_voice_slots() {
  static const std::vector<AnnouncerVoiceSlot> slots = {
      many("mans_left", &P::mans_left,
           {"", "mans_left_1", "mans_left_2", "mans_left_3", "mans_left_4", "mans_left_5", "mans_left_6",
            "mans_left_7", "mans_left_8", "mans_left_9", "mans_left_10"},
           /*indexed=*/true),
      many("dont_waste_bullet", &P::dont_waste_bullet,
           {"dont_waste_bullet_1", "dont_waste_bullet_2", "dont_waste_bullet_3"}),
      many("golden_bullet", &P::golden_bullet, {"golden_bullet_1", "golden_bullet_2", "golden_bullet_3"}),
      one("head_shot", &P::head_shot, "head_shot"),
      many("kill_them_all", &P::kill_them_all, {"kill_them_all_1", "kill_them_all_2", "kill_them_all_3"}),
      many("mission_accom", &P::mission_accom,
           {"mission_accomplished_1", "mission_accomplished_2", "mission_accomplished_3"}),
      one("open_fire", &P::open_fire, "open_fire"),
      one("random_military_sound", &P::random_military_sound, "random_military_sound"),
      one("request_air_support", &P::request_air_support, "request_air_support"),
      one("shoot_for_head", &P::shoot_for_head, "shoot_for_head"),
      one("try_again", &P::try_again, "try_again"),
      one("try_some_time", &P::try_some_time, "try_some_time"),
      one("under_heavy_fire", &P::under_heavy_fire, "under_heavy_fire"),
      one("you_are_notgood", &P::you_are_notgood, "you_are_notgood"),
      one("you_not_forjob", &P::you_not_forjob, "you_not_forjob"),
      many("you_are_spotted", &P::you_are_spotted, {"you_are_spotted_1", "you_are_spotted_2", "you_are_spotted_3"}),
      many("generic_mission_fail", &P::generic_mission_fail,
           {"generic_mission_fail_1", "generic_mission_fail_2", "generic_mission_fail_3"}),
      one("spotted_sound", &P::spotted_sound, "spotted_sound"),
      many("wave_sounds", &P::wave_sounds, {"wave_1", "wave_2", "wave_3"}),
      many("enemy_die_sound", &P::enemy_die_sound, {"enemy_die_1", "enemy_die_2", "enemy_die_3", "enemy_die_4"}),
  };
  return slots;
}

void load_announcer_clips(interactive_sound_player& player) {
  // Done before the folder check, so the early return there still leaves the effects set.
  for (std::string_view field : announcer_effect_fields())
    if (auto member = effect_clip(field)) player.*member = effect(field);

  auto& library = engine::audio::ClipLibrary::instance();
  const std::string folder = library.root() + "/voice";
  std::error_code ec;
  // With an error code, a failed check yields false instead of throwing and ends in the log
  // message too.
  if (!std::filesystem::is_directory(folder, ec)) {
    engine::log_error("announcer: no voice lines in ", folder,
                      ": build the voice_lines target (tools/make-voice-lines), or set RAVELIN_SOUNDS to the sounds "
                      "folder");
    return;
  }
  for (const AnnouncerVoiceSlot& slot : announcer_voice_slots()) {
    if (slot.clip) {
      player.*slot.clip = library.get(voice_clip_name(slot.lines.front()));
      continue;
    }
    // Built fresh and then moved in, so loading again replaces the old entries instead of
    // appending to them.
    interactive_sound_player::Clips clips;
    clips.reserve(slot.lines.size());
    for (std::string_view line : slot.lines) {
      auto clip = line.empty() ? nullptr : library.get(voice_clip_name(line));
      // If wave_2 fails to load, wave_sounds becomes {wave_1, wave_3}. In the indexed mans_left a
      // null is kept instead: entry 0 is null, and a missing mans_left_3 still leaves mans_left_4
      // at index 4.
      if (clip || slot.indexed) clips.push_back(std::move(clip));
    }
    player.*slot.list = std::move(clips);
  }
}
