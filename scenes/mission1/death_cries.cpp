/*
 * Picks the list of cry names that belongs to a soldier's role and turns those names into audio
 * clips through the shared clip library.
 */
#include "scenes/mission1/death_cries.h"

#include "engine/audio/clip_library.h"
#include "hud/voice_lines.h"

namespace scenes::mission1 {

const std::vector<const char*>& death_cry_lines(SoldierRole role) {
  static const std::vector<const char*> enemy{"death_cry_1", "death_cry_2", "death_cry_3", "death_cry_4",
                                              "death_cry_5"};
  static const std::vector<const char*> companion{"companion_death_cry_1", "companion_death_cry_2",
                                                  "companion_death_cry_3"};
  // A role other than Companion gets the enemy list.
  return role == SoldierRole::Companion ? companion : enemy;
}

std::vector<engine::audio::ClipPtr> death_cry_clips(SoldierRole role) {
  std::vector<engine::audio::ClipPtr> clips;
  // Clips keep the order of their lines; the result is empty when none is found.
  for (const char* line : death_cry_lines(role))
    if (auto clip = engine::audio::ClipLibrary::instance().get(::voice_clip_name(line))) clips.push_back(clip);
  return clips;
}

}  // namespace scenes::mission1
